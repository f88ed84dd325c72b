/*
 * Maps one weekday time range to JSON with its five keys required. The table is a local static, so
 * the returned reference stays valid after the call.
 */
#include "dto/availability/availabilityrangeentrydto.h"

namespace kv {

const json::Fields<AvailabilityRangeEntryDTO> &AvailabilityRangeEntryDTO::jsonFields()
{
    using T = AvailabilityRangeEntryDTO;
    static const json::Fields<T> fields("AvailabilityRangeEntryDTO",
        {
            json::required("id", &T::id),
            json::required("availabilityCalendarId", &T::availabilityCalendarId),
            json::required("startTime", &T::startTime),
            json::required("endTime", &T::endTime),
            json::required("weekDay", &T::weekDay),
        });
    return fields;
}

} // namespace kv
