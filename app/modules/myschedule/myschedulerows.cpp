/*
 * Builds a schedule row only if its start can be worked out, so each row made here has a date to
 * sort by; the overloads differ just in what computes it.
 */
#include "myschedulerows.h"

namespace kv {

std::optional<MyScheduleShiftsViewModel> MyScheduleShiftsViewModel::make(
    ShiftItemType shiftType, std::optional<QString> scheduleName, JobDTOPtr job, const QString &timeZone)
{
    const std::optional<Instant> start = shiftType.startDate(timeZone);
    if (!start)
        return std::nullopt;
    // The start has to be computed before this line, because shiftType is moved from here.
    return MyScheduleShiftsViewModel{*start, std::move(shiftType), std::move(job), std::move(scheduleName)};
}

std::optional<MyScheduleShiftsViewModel> MyScheduleShiftsViewModel::make(
    ShiftItemType shiftType, std::optional<QString> scheduleName, JobDTOPtr job, const ShiftTimes &times)
{
    const std::optional<Instant> start = times.startDate(shiftType);
    if (!start)
        return std::nullopt;
    return MyScheduleShiftsViewModel{*start, std::move(shiftType), std::move(job), std::move(scheduleName)};
}

} // namespace kv
