#pragma once

#include "dto/coding/json.h"
#include "dto/timeoff/timeoffrequesttype.h"

#include <QString>

#include <cstdint>

namespace kv {

/** Approved time off of the signed-in employee over a date-time range; the texts stay as the server sent them. */
struct TimeOffByRangeDTO {
    std::int64_t id = 0;
    QString startDate; ///< JSON key "startDateTime", ISO-8601
    QString endDate; ///< JSON key "endDateTime", ISO-8601
    TimeOffRequestType requestType = TimeOffRequestType::unpaid;

    TimeOffByRangeDTO() = default;
    TimeOffByRangeDTO(std::int64_t id, QString startDate, QString endDate, TimeOffRequestType requestType);

    static const json::Fields<TimeOffByRangeDTO> &jsonFields();
};

} // namespace kv
