/*
 * Builds a date-time range of approved time off and maps it to JSON. Both ends are plain texts, so
 * nothing here checks that the start precedes the end.
 */
#include "dto/timeoff/timeoffbyrangedto.h"

#include <utility>

namespace kv {

TimeOffByRangeDTO::TimeOffByRangeDTO(
    std::int64_t id, QString startDate, QString endDate, TimeOffRequestType requestType)
    : id(id), startDate(std::move(startDate)), endDate(std::move(endDate)), requestType(requestType)
{
}

const json::Fields<TimeOffByRangeDTO> &TimeOffByRangeDTO::jsonFields()
{
    using T = TimeOffByRangeDTO;
    // The server's keys are "startDateTime" and "endDateTime", while the members are shorter;
    // named() carries the member's name beside the key.
    static const json::Fields<T> fields("TimeOffByRangeDTO",
        {
            json::required("id", &T::id),
            json::required("startDateTime", &T::startDate).named("startDate"),
            json::required("endDateTime", &T::endDate).named("endDate"),
            json::required("requestType", &T::requestType),
        });
    return fields;
}

} // namespace kv
