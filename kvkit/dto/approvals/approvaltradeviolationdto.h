#pragma once

#include "dto/coding/json.h"

#include <cstdint>
#include <optional>

namespace kv {

/** The rule-violation figure of a trade. */
struct ApprovalTradeViolationDTO {
    /** Minimum hours between shifts, as the server reports it for a broken rest rule. */
    std::optional<std::int64_t> hoursBetweenShiftMin;

    static const json::Fields<ApprovalTradeViolationDTO> &jsonFields();
};

} // namespace kv
