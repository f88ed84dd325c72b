#include "dto/schedule/hoursrule.h"

#include "dto/schedule/schedulecoding.h"

namespace kv {

const json::Fields<HoursRule> &HoursRule::jsonFields()
{
    static const json::Fields<HoursRule> fields("HoursRule",
        {
            schedulecoding::optionalShared("fixedPenalty", &HoursRule::fixedPenalty),
            schedulecoding::optionalShared("thresholdPenalty", &HoursRule::thresholdPenalty),
        });
    return fields;
}

} // namespace kv
