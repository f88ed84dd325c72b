#pragma once

#include "dto/coding/json.h"

#include <QString>

namespace kv {

/** The texts of the other shift of a swap as the older swap screens hold them. A plain value. */
struct SwapShiftDTO {
    QString tradeId{};
    QString jobName{};
    QString locationName{};
    QString partId{};
    QString shiftDate{};
    QString shiftStartHour{}; ///< 12-hour clock
    QString shiftStartMinute{};
    QString shiftStartAmpm{};
    QString shiftEndHour{}; ///< 12-hour clock
    QString shiftEndMinute{};
    QString shiftEndAmpm{};

    /** "<day> <hour>:<minute> <AM/PM>", e.g. "3/5/2024 9:00 AM"; nothing is validated. */
    [[nodiscard]] QString startDate() const;
    /** Like startDate() with the end time, on the same day even past midnight. */
    [[nodiscard]] QString endDate() const;

    static const json::Fields<SwapShiftDTO> &jsonFields();
};

} // namespace kv
