/*
 * Binds the two optional penalty pointers to their JSON keys; either may be absent, which leaves a
 * null pointer.
 */
#include "dto/schedule/hoursrule.h"

#include "dto/coding/fieldrules.h"

namespace kv {

const json::Fields<HoursRule> &HoursRule::jsonFields()
{
    static const json::Fields<HoursRule> fields("HoursRule",
        {
            json::optionalShared("fixedPenalty", &HoursRule::fixedPenalty),
            json::optionalShared("thresholdPenalty", &HoursRule::thresholdPenalty),
        });
    return fields;
}

} // namespace kv
