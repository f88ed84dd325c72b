/*
 * Decides whether a roster filter narrows anything and ties its four optional parts to their JSON
 * keys.
 */
#include "dto/schedule/shiftsfilterdto.h"

#include "dto/coding/fieldrules.h"

namespace kv {

bool ShiftsFilterDTO::isDefault() const
{
    // Generic because the three lists hold different element types. An absent list and an empty
    // one count the same: an empty jobs list alone leaves the filter default, one job in it does
    // not.
    const auto none = [](const auto &list) { return !list || list->empty(); };
    return !dayPart && none(schedules) && none(jobs) && none(wellnessStatuses);
}

const json::Fields<ShiftsFilterDTO> &ShiftsFilterDTO::jsonFields()
{
    static const json::Fields<ShiftsFilterDTO> fields("ShiftsFilterDTO",
        {
            json::optionalShared("dayPart", &ShiftsFilterDTO::dayPart),
            json::optional("schedules", &ShiftsFilterDTO::schedules),
            json::optional("jobs", &ShiftsFilterDTO::jobs),
            json::optional("wellnessStatuses", &ShiftsFilterDTO::wellnessStatuses),
        });
    return fields;
}

} // namespace kv
