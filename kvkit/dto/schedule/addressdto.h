#pragma once

#include "dto/coding/json.h"

#include <QString>

#include <memory>
#include <optional>

namespace kv {

/** A postal address. Shared and fixed once built (AddressDTOPtr); equal only to itself. */
struct AddressDTO {
    std::optional<QString> streetAddr1{};
    std::optional<QString> streetAddr2{};
    std::optional<QString> city{};
    std::optional<QString> state{};
    std::optional<QString> zipCode{};
    std::optional<QString> country{};

    static const json::Fields<AddressDTO> &jsonFields();
};

using AddressDTOPtr = std::shared_ptr<const AddressDTO>;

} // namespace kv
