#pragma once

#include "dto/coding/json.h"
#include "dto/schedule/addressdto.h"

#include <QString>

#include <memory>

namespace kv {

/** Another store the signed-in user may work in. Shared and fixed (BorrowedStoreDTOPtr). */
struct BorrowedStoreDTO {
    QString clientId; ///< the store's id, as text
    AddressDTOPtr address; ///< null when the server sent none

    BorrowedStoreDTO() = default;
    BorrowedStoreDTO(QString clientId, AddressDTOPtr address);

    static const json::Fields<BorrowedStoreDTO> &jsonFields();
};

using BorrowedStoreDTOPtr = std::shared_ptr<const BorrowedStoreDTO>;

} // namespace kv
