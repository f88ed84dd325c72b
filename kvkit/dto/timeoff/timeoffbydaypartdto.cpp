/*
 * Builds a day-part entry of approved time off and lists its four required JSON keys, which match
 * the member names. The date is stored as text and is not parsed or checked here.
 */
#include "dto/timeoff/timeoffbydaypartdto.h"

#include <utility>

namespace kv {

TimeOffByDayPartDTO::TimeOffByDayPartDTO(
    std::int64_t id, std::int64_t dayPartId, QString date, TimeOffRequestType requestType)
    : id(id), dayPartId(dayPartId), date(std::move(date)), requestType(requestType)
{
}

const json::Fields<TimeOffByDayPartDTO> &TimeOffByDayPartDTO::jsonFields()
{
    using T = TimeOffByDayPartDTO;
    static const json::Fields<T> fields("TimeOffByDayPartDTO",
        {
            json::required("id", &T::id),
            json::required("dayPartId", &T::dayPartId),
            json::required("date", &T::date),
            json::required("requestType", &T::requestType),
        });
    return fields;
}

} // namespace kv
