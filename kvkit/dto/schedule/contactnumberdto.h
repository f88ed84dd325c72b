#pragma once

#include "dto/coding/json.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace kv {

/**
 * A phone number in parts and preformatted. Shared and fixed once built (ContactNumberDTOPtr);
 * equal only to itself. A part of 0 counts as missing.
 */
struct ContactNumberDTO {
    bool international{};
    std::optional<QString> countryCode{};
    std::uint64_t areaCode{};
    std::uint64_t prefix{};
    std::uint64_t number{};
    std::optional<QString> formatted{};
    std::optional<QString> type{};

    static const json::Fields<ContactNumberDTO> &jsonFields();
};

using ContactNumberDTOPtr = std::shared_ptr<const ContactNumberDTO>;

} // namespace kv
