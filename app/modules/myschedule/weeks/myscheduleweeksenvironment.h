#pragma once

#include "foundation/instant.h"

#include <QString>

#include <optional>

namespace kv {

class ShiftItemType;
struct MyScheduleDayRow;
struct SchedulesInfoModel;
struct MyScheduleShiftsViewModel;

/** Where the week list sends the user, and what it starts after a load from the server. */
class MyScheduleWeeksEnvironment {
public:
    virtual ~MyScheduleWeeksEnvironment();

    /** Starts a device-calendar sync; called after every load of the list that succeeded. */
    virtual void calendarSync() = 0;
    /** Opens a day's details for a tapped card (its row and kind) or for the day as a whole. */
    virtual void showDayDetails(
        MyScheduleDayRow day, std::optional<MyScheduleShiftsViewModel> shiftRow, std::optional<ShiftItemType> shiftType)
        = 0;
    /** Opens the estimated pay of the week that starts at the date. */
    virtual void showMyPay(Instant weekStart) = 0;
    /** Opens the posting states of a week's schedules, under the week's heading. */
    virtual void showWeekDetails(QString intervalTitle, const SchedulesInfoModel &schedulesInfo) = 0;
};

} // namespace kv
