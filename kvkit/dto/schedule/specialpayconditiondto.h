#pragma once

#include "dto/coding/json.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace kv {

/** One notice condition of a posted-schedule change. Shared and fixed once built. */
struct SpecialPayConditionDTO {
    std::int64_t noticeDays{};

    static const json::Fields<SpecialPayConditionDTO> &jsonFields();
};

using SpecialPayConditionDTOPtr = std::shared_ptr<const SpecialPayConditionDTO>;

} // namespace kv
