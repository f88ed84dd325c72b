#pragma once

#include "foundation/calendar.h"
#include "foundation/instant.h"

#include <vector>

namespace kv {

/**
 * The date arithmetic of the month calendars: months from today's on, each a section of seven columns
 * whose rows are the weeks the month touches, the first starting with today's week; reaching a fixed
 * number of weeks past the current one. Every date falls at today's time of day (noon).
 */
class MonthCalendarGrid {
public:
    struct Month {
        Instant date; ///< today plus the month's index in months
        int year = 0;
        int month = 0;
        int days = 0; ///< days of the month
        int weeks = 0; ///< rows: the weeks of the year the month touches
    };

    /** `calendar` gives the first weekday and the days; `today` is noon of the current day in it. */
    MonthCalendarGrid(Calendar calendar, Instant today, int numberOfWeeks);

    [[nodiscard]] const Calendar &calendar() const { return m_calendar; }
    [[nodiscard]] Instant today() const { return m_today; }
    /** firstWeekday − weekday(today) + 7 × weeks + 6 days after today (not wrapped). */
    [[nodiscard]] Instant lastDate() const { return m_lastDate; }
    [[nodiscard]] const std::vector<Month> &months() const { return m_months; }
    /** Cells of a month section: from today's week on for the first, every week it touches for the others. */
    [[nodiscard]] int itemCount(int monthIndex) const;
    /** The first cell's date: the start of today's week, or of the week of the month's first day. */
    [[nodiscard]] Instant firstDate(int monthIndex) const;
    [[nodiscard]] Instant dateForCell(int monthIndex, int item) const;
    /** The cell's day belongs to the section's month (days of the neighbouring months fill its weeks). */
    [[nodiscard]] bool isActive(int monthIndex, Instant date) const;
    [[nodiscard]] bool isToday(Instant date) const;

private:
    [[nodiscard]] Instant startOfWeek(Instant date) const;
    [[nodiscard]] int weekOfMonth(Instant date) const;

    Calendar m_calendar;
    Instant m_today;
    Instant m_lastDate;
    std::vector<Month> m_months;
};

} // namespace kv
