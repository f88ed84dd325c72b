/*
 * Builds a run of month sections from today's month and maps each section's cells to dates. The
 * constructor works out every section's day and week counts once; the other methods are const and
 * read that result. A cell's date comes from firstDate, which steps back to the start of a week,
 * plus the cell's index in days. The first section starts with today's week, so its cell count and
 * first date differ from those of the later ones.
 */
#include "monthcalendargrid.h"

namespace kv {

namespace {

// Days from the week's first day to the date's weekday, in 0...6.
int monthGridWeekdayOffset(int weekday, int firstWeekday)
{
    // Adding 7 keeps the remainder from going negative: weekday 1 with first weekday 2 gives (1 -
    // 2 + 7) % 7 = 6, not -1.
    return (weekday - firstWeekday + 7) % 7;
}

} // namespace

MonthCalendarGrid::MonthCalendarGrid(Calendar calendar, Instant today, int numberOfWeeks)
    : m_calendar(std::move(calendar)), m_today(today)
{
    const int weekday = m_calendar.component(CalendarComponent::weekday, m_today);
    // With first weekday 2, today on weekday 4 and 4 weeks, this is 2 - 4 + 28 + 6 = 32 days.
    const int days = m_calendar.firstWeekday() - weekday + 7 * numberOfWeeks + 6;
    m_lastDate = m_calendar.adding(CalendarComponent::day, days, m_today).value_or(m_today);
    const int monthsAhead = m_calendar.difference(m_today, m_lastDate, {CalendarComponent::month}).month.value_or(0);
    for (int i = 0; i <= monthsAhead; ++i) {
        Month month;
        month.date = m_calendar.adding(CalendarComponent::month, i, m_today).value_or(m_today);
        const DateComponents parts = m_calendar.components(month.date);
        month.year = parts.year.value_or(0);
        month.month = parts.month.value_or(0);
        DateComponents first;
        first.year = month.year;
        first.month = month.month;
        first.day = 1;
        first.hour = 12;
        const Instant firstDay = m_calendar.date(first).value_or(month.date);
        const Instant nextMonth = m_calendar.adding(CalendarComponent::month, 1, firstDay).value_or(firstDay);
        month.days = m_calendar.difference(firstDay, nextMonth, {CalendarComponent::day}).day.value_or(0);
        const int offset = monthGridWeekdayOffset(
            m_calendar.component(CalendarComponent::weekday, firstDay), m_calendar.firstWeekday());
        // Adding 6 rounds up to whole weeks: 31 days after an offset of 6 give 43 / 7 = 6 rows, 28
        // days after an offset of 0 give 34 / 7 = 4.
        month.weeks = (offset + month.days + 6) / 7;
        m_months.push_back(month);
    }
}

int MonthCalendarGrid::weekOfMonth(Instant date) const
{
    DateComponents first = m_calendar.components(date);
    const int day = first.day.value_or(1);
    first.day = 1;
    // The weekday still belongs to `date` and could contradict day 1, so it is cleared before the
    // date is built.
    first.weekday.reset();
    const Instant firstDay = m_calendar.date(first).value_or(date);
    const int offset
        = monthGridWeekdayOffset(m_calendar.component(CalendarComponent::weekday, firstDay), m_calendar.firstWeekday());
    // Counts from 1: day 15 after an offset of 3 gives 24 / 7 = 3.
    return (offset + day + 6) / 7;
}

Instant MonthCalendarGrid::startOfWeek(Instant date) const
{
    const int back
        = monthGridWeekdayOffset(m_calendar.component(CalendarComponent::weekday, date), m_calendar.firstWeekday());
    return m_calendar.adding(CalendarComponent::day, -back, date).value_or(date);
}

int MonthCalendarGrid::itemCount(int monthIndex) const
{
    if (monthIndex < 0 || monthIndex >= int(m_months.size()))
        return 0;
    const Month &month = m_months[std::size_t(monthIndex)];
    // Weeks before today's are left out: with 5 weeks and today in week 3, (5 - 3 + 1) * 7 = 21
    // cells.
    return monthIndex == 0 ? (month.weeks - weekOfMonth(m_today) + 1) * 7 : month.weeks * 7;
}

Instant MonthCalendarGrid::firstDate(int monthIndex) const
{
    // An index out of range also gets the start of today's week, while itemCount gives it 0 cells.
    if (monthIndex <= 0 || monthIndex >= int(m_months.size()))
        return startOfWeek(m_today);
    const Month &month = m_months[std::size_t(monthIndex)];
    DateComponents first;
    first.year = month.year;
    first.month = month.month;
    first.day = 1;
    const DateComponents time = m_calendar.components(m_today);
    first.hour = time.hour;
    first.minute = time.minute;
    first.second = time.second;
    // The result may lie in the previous month; isActive tells such cells apart.
    return startOfWeek(m_calendar.date(first).value_or(month.date));
}

Instant MonthCalendarGrid::dateForCell(int monthIndex, int item) const
{
    const Instant first = firstDate(monthIndex);
    return m_calendar.adding(CalendarComponent::day, item, first).value_or(first);
}

bool MonthCalendarGrid::isActive(int monthIndex, Instant date) const
{
    if (monthIndex < 0 || monthIndex >= int(m_months.size()))
        return false;
    // Compares the month number without the year, so `date` should come from this section's cells.
    return m_calendar.component(CalendarComponent::month, date) == m_months[std::size_t(monthIndex)].month;
}

bool MonthCalendarGrid::isToday(Instant date) const
{
    return m_calendar.isSameDay(date, m_today);
}

} // namespace kv
