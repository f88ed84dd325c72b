#pragma once

#include "dto/coding/json.h"
#include "dto/schedule/hoursrule.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace kv {

/** The minimum-rest rule between two shifts of one employee. Shared and fixed once built. */
struct RightToRest {
    std::int64_t betweenHours{}; ///< 0 or less: no rest rule
    HoursRulePtr additionalPaymentRule{}; ///< null when absent
    QString earningCode{};

    static const json::Fields<RightToRest> &jsonFields();
};

using RightToRestPtr = std::shared_ptr<const RightToRest>;

} // namespace kv
