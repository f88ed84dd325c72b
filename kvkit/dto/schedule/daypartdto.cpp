#include "dto/schedule/daypartdto.h"

namespace kv {

bool DayPartDTO::isEqual(const DayPartDTO *other) const
{
    return other && clientID == other->clientID && dayPartID == other->dayPartID && name == other->name;
}

const json::Fields<DayPartDTO> &DayPartDTO::jsonFields()
{
    static const json::Fields<DayPartDTO> fields("DayPartDTO",
        {
            json::required("id", &DayPartDTO::dayPartID).named("dayPartID"),
            json::required("name", &DayPartDTO::name),
            json::required("type", &DayPartDTO::type),
            json::required("disabled", &DayPartDTO::disabled),
            json::required("updateable", &DayPartDTO::updateable),
            json::required("visible", &DayPartDTO::visible),
            json::required("errorCode", &DayPartDTO::errorCode),
            json::required("success", &DayPartDTO::success),
            json::required("clientId", &DayPartDTO::clientID).named("clientID"),
            json::required("startTimeHour", &DayPartDTO::startTimeHour),
            json::required("startTimeMinute", &DayPartDTO::startTimeMinute),
            json::required("endTimeHour", &DayPartDTO::endTimeHour),
            json::required("endTimeMinute", &DayPartDTO::endTimeMinute),
            json::required("startTimeNormalized", &DayPartDTO::startTimeNormalized),
            json::required("endTimeNormalized", &DayPartDTO::endTimeNormalized),
            json::optional("errorString", &DayPartDTO::errorString),
        });
    return fields;
}

} // namespace kv
