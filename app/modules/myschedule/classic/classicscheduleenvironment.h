#pragma once

#include "foundation/instant.h"

#include <QString>

#include <exception>
#include <optional>

namespace kv {

struct MyScheduleDayRow;
struct MyScheduleShiftsViewModel;
struct SchedulesInfoModel;

/** Where the classic list sends the user, and how it shows a failed load. */
class ClassicScheduleEnvironment {
public:
    virtual ~ClassicScheduleEnvironment();

    virtual void showFailure(const std::exception_ptr &error) = 0;
    /** Refreshes the device-calendar copy after a load that went through. */
    virtual void calendarSync() = 0;
    /** Phone: pushes the day's details for the chosen row. */
    virtual void showDayDetailsPhone(MyScheduleDayRow day, MyScheduleShiftsViewModel row) = 0;
    /** Tablet: puts the day details into the details column (again). */
    virtual void loadDayDetailsPad() = 0;
    virtual void showWeekDetails(QString intervalTitle, std::optional<SchedulesInfoModel> schedulesInfo) = 0;
    virtual void showMyPay(Instant weekStart) = 0;
};

} // namespace kv
