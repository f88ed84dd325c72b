#pragma once

#include "dto/coding/json.h"
#include "dto/timeoff/timeoffrequesttype.h"

#include <QString>

#include <cstdint>

namespace kv {

/** Approved time off of the signed-in employee for one store day part of one day. */
struct TimeOffByDayPartDTO {
    std::int64_t id = 0;
    std::int64_t dayPartId = 0; ///< the id of a DayPartDTO
    QString date; ///< "yyyy-MM-dd" as the server sent it
    TimeOffRequestType requestType = TimeOffRequestType::unpaid;

    TimeOffByDayPartDTO() = default;
    TimeOffByDayPartDTO(std::int64_t id, std::int64_t dayPartId, QString date, TimeOffRequestType requestType);

    static const json::Fields<TimeOffByDayPartDTO> &jsonFields();
};

} // namespace kv
