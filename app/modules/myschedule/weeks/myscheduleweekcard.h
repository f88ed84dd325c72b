#pragma once

#include "myschedule/myschedulerows.h"
#include "myschedule/myschedulesections.h"

#include "foundation/instant.h"

#include <optional>
#include <vector>

namespace kv {

/** One week card of the new schedule list: a placeholder until its week has loaded. */
struct MyScheduleWeekCard {
    int id = 0; ///< position in the list: 0 is the current work week
    WeekInfo weekInfo;
    bool isNotLoaded = true;
    std::optional<double> scheduledHours;
    SchedulesInfoModel schedulesInfo;
    std::vector<MyScheduleDayRow> dayRows;
    /** Days of a loaded week that show as loading while a single shift of theirs reloads. */
    std::vector<Instant> loadingDays;

    [[nodiscard]] static MyScheduleWeekCard placeholder(WeekInfo week);
    [[nodiscard]] static MyScheduleWeekCard loaded(WeekInfo week, std::optional<double> scheduledHours,
        SchedulesInfoModel schedulesInfo, std::vector<MyScheduleDayRow> dayRows);

    /** Marks the day of `date` (store midnight) as loading; a placeholder week is left as it is. */
    void setToNotLoaded(Instant date, const QString &timeZone);
    /** True when the week holds the store day of `midnight`. */
    [[nodiscard]] bool contains(Instant midnight) const;
    [[nodiscard]] int shiftCount() const;
};

} // namespace kv
