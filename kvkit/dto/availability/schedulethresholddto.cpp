/*
 * Maps the schedule limits to JSON. The two ids are required because they tie the limits to an
 * availability entry, while the six limits are optional, so a limit that is not set stays distinct
 * from one of zero.
 */
#include "dto/availability/schedulethresholddto.h"

namespace kv {

const json::Fields<ScheduleThresholdDTO> &ScheduleThresholdDTO::jsonFields()
{
    using T = ScheduleThresholdDTO;
    static const json::Fields<T> fields("ScheduleThresholdDTO",
        {
            json::required("id", &T::id),
            json::required("availabilityCalendarId", &T::availabilityCalendarId),
            json::optional("daysInWeekMin", &T::daysInWeekMin),
            json::optional("daysInWeekMax", &T::daysInWeekMax),
            json::optional("hoursInWeekMin", &T::hoursInWeekMin),
            json::optional("hoursInWeekMax", &T::hoursInWeekMax),
            json::optional("hoursInDayMax", &T::hoursInDayMax),
            json::optional("hoursBetweenShiftMin", &T::hoursBetweenShiftMin),
        });
    return fields;
}

} // namespace kv
