/*
 * Builds the borrowed-store record and its JSON field table, made on first use and shared
 * afterwards; clientId must be present, while a store without an address keeps a null pointer.
 */
#include "dto/account/borrowedstoredto.h"

#include "dto/coding/fieldrules.h"

#include <utility>

namespace kv {

BorrowedStoreDTO::BorrowedStoreDTO(QString clientId, AddressDTOPtr address)
    : clientId(std::move(clientId)), address(std::move(address))
{
}

const json::Fields<BorrowedStoreDTO> &BorrowedStoreDTO::jsonFields()
{
    static const json::Fields<BorrowedStoreDTO> fields("BorrowedStoreDTO",
        {
            json::required("clientId", &BorrowedStoreDTO::clientId),
            json::optionalShared("address", &BorrowedStoreDTO::address),
        });
    return fields;
}

} // namespace kv
