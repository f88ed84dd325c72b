#include "dto/schedule/swapshiftdto.h"

namespace kv {

QString SwapShiftDTO::startDate() const
{
    return shiftDate + QLatin1Char(' ') + shiftStartHour + QLatin1Char(':') + shiftStartMinute + QLatin1Char(' ')
        + shiftStartAmpm;
}

QString SwapShiftDTO::endDate() const
{
    return shiftDate + QLatin1Char(' ') + shiftEndHour + QLatin1Char(':') + shiftEndMinute + QLatin1Char(' ')
        + shiftEndAmpm;
}

const json::Fields<SwapShiftDTO> &SwapShiftDTO::jsonFields()
{
    static const json::Fields<SwapShiftDTO> fields("SwapShiftDTO",
        {
            json::required("tradeId", &SwapShiftDTO::tradeId),
            json::required("swapJob", &SwapShiftDTO::jobName).named("jobName"),
            json::required("swaplocation", &SwapShiftDTO::locationName).named("locationName"),
            json::required("swapShiftPartId", &SwapShiftDTO::partId).named("partId"),
            json::required("swapShiftDate", &SwapShiftDTO::shiftDate).named("shiftDate"),
            json::required("swapShiftStartHour", &SwapShiftDTO::shiftStartHour).named("shiftStartHour"),
            json::required("swapShiftStartMinute", &SwapShiftDTO::shiftStartMinute).named("shiftStartMinute"),
            json::required("swapShiftStartAmpm", &SwapShiftDTO::shiftStartAmpm).named("shiftStartAmpm"),
            json::required("swapShiftEndHour", &SwapShiftDTO::shiftEndHour).named("shiftEndHour"),
            json::required("swapShiftEndMinute", &SwapShiftDTO::shiftEndMinute).named("shiftEndMinute"),
            json::required("swapShiftEndAmpm", &SwapShiftDTO::shiftEndAmpm).named("shiftEndAmpm"),
        });
    return fields;
}

} // namespace kv
