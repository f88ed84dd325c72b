/*
 * Builds and updates week cards: a loaded card starts as a placeholder and is then filled in, and
 * single days of a loaded card can be put back to loading.
 */
#include "myscheduleweekcard.h"

#include "dto/calendar/storecalendar.h"
#include "foundation/calendar.h"

#include <algorithm>

namespace kv {

MyScheduleWeekCard MyScheduleWeekCard::placeholder(WeekInfo week)
{
    MyScheduleWeekCard card;
    // Read before `week` is moved from just below.
    card.id = week.id;
    card.weekInfo = std::move(week);
    return card;
}

MyScheduleWeekCard MyScheduleWeekCard::loaded(WeekInfo week, std::optional<double> scheduledHours,
    SchedulesInfoModel schedulesInfo, std::vector<MyScheduleDayRow> dayRows)
{
    MyScheduleWeekCard card = placeholder(std::move(week));
    card.isNotLoaded = false;
    card.scheduledHours = scheduledHours;
    card.schedulesInfo = std::move(schedulesInfo);
    card.dayRows = std::move(dayRows);
    return card;
}

void MyScheduleWeekCard::setToNotLoaded(Instant date, const QString &timeZone)
{
    if (isNotLoaded)
        return;
    // Kept as the store's midnight, once per day, because the week card views find a loading day
    // by comparing it for equality with the row's date.
    const Instant midnight = clientCalendar(timeZone).startOfDay(date);
    if (std::ranges::find(loadingDays, midnight) == loadingDays.end())
        loadingDays.push_back(midnight);
}

bool MyScheduleWeekCard::contains(Instant midnight) const
{
    return weekInfo.startDate <= midnight && midnight <= weekInfo.endDate;
}

int MyScheduleWeekCard::shiftCount() const
{
    int count = 0;
    for (const MyScheduleDayRow &day : dayRows)
        count += static_cast<int>(day.shiftRows.size());
    return count;
}

} // namespace kv
