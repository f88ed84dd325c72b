// The month calendar's arithmetic in a Sunday-first calendar: how far it reaches, how many cells each
// month section holds and which of them belong to the month; and the day keys its cells are looked up by,
// whatever the device's locale writes.

#include "timeoff/monthcalendargrid.h"
#include "timeoff/requestsdelegateimpl.h"

#include "foundation/calendar.h"
#include "foundation/dateformatter.h"
#include "foundation/deviceenvironment.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;

Calendar sundayFirst()
{
    return Calendar::gregorian(u"en_US"_s, *TimeZone::named(u"America/Chicago"_s));
}

Instant noonOf(int year, int month, int day)
{
    DateComponents c;
    c.year = year;
    c.month = month;
    c.day = day;
    c.hour = 12;
    return *sundayFirst().date(c);
}

struct GridCase {
    const char *name;
    Instant today;
    int weeks;
    Instant lastDate;
    std::vector<int> cells; ///< per month section
};

class MonthCalendarGridCounts : public testing::TestWithParam<GridCase> {};

TEST_P(MonthCalendarGridCounts, ReachAndCellsPerSection)
{
    const GridCase &c = GetParam();
    const MonthCalendarGrid grid(sundayFirst(), c.today, c.weeks);
    EXPECT_EQ(grid.lastDate(), c.lastDate);
    std::vector<int> cells;
    for (int i = 0; i < int(grid.months().size()); ++i)
        cells.push_back(grid.itemCount(i));
    EXPECT_EQ(cells, c.cells);
    EXPECT_EQ(grid.firstDate(0),
        grid.calendar().adding(
            CalendarComponent::day, 1 - grid.calendar().component(CalendarComponent::weekday, c.today), c.today))
        << "the first section starts with today's week";
}

INSTANTIATE_TEST_SUITE_P(SundayFirst, MonthCalendarGridCounts,
    testing::Values(
        // A Sunday with ten weeks: the Saturday 76 days ahead (1 − 1 + 70 + 6).
        GridCase{"sunday_ten_weeks", noonOf(2026, 6, 7), 10, noonOf(2026, 8, 22), {28, 35, 42}},
        // A Wednesday: the last day of the week ten weeks on; June 2026 from its second week.
        GridCase{"wednesday_ten_weeks", noonOf(2026, 6, 10), 10, noonOf(2026, 8, 22), {28, 35, 42}},
        // The requests calendar's 26 weeks from the last day of a month.
        GridCase{"twenty_six_weeks", noonOf(2026, 1, 31), 26, noonOf(2026, 8, 1), {7, 28, 35, 35, 42, 35, 35}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MonthCalendarGrid, AThirtyOneDayMonthFromSaturdayHasFortyTwoCellsThirtyOneActive)
{
    // August 2026 starts on a Saturday.
    const MonthCalendarGrid grid(sundayFirst(), noonOf(2026, 7, 15), 10);
    ASSERT_GE(grid.months().size(), 2u);
    EXPECT_EQ(grid.months()[1].month, 8);
    EXPECT_EQ(grid.months()[1].days, 31);
    EXPECT_EQ(grid.months()[1].weeks, 6);
    EXPECT_EQ(grid.itemCount(1), 42);
    int active = 0;
    for (int item = 0; item < grid.itemCount(1); ++item)
        active += grid.isActive(1, grid.dateForCell(1, item)) ? 1 : 0;
    EXPECT_EQ(active, 31);
    EXPECT_EQ(grid.dateForCell(1, 0), noonOf(2026, 7, 26)) << "the row starts with July's last Sunday";
    EXPECT_TRUE(grid.isToday(grid.dateForCell(0, 3)));
    EXPECT_FALSE(grid.isToday(grid.dateForCell(0, 4)));
}

TEST(RequestsCalendarDayKeys, AreWrittenInPosixDigitsUnderEveryDeviceLocale)
{
    const Instant june7 = noonOf(2026, 6, 7);
    for (const char16_t *locale : {u"en_US", u"ar_EG", u"fa_IR", u"th_TH@calendar=buddhist", u"de_DE"}) {
        const QString id = QString::fromUtf16(locale);
        const ScopedDeviceEnvironment device({u"America/Chicago"_s, id, 0, {}});
        const QString own = DateFormatter::withPattern(u"M/d/yyyy"_s, {}).string(june7);
        EXPECT_EQ(RequestsDelegateImpl::dayKey(june7, *TimeZone::named(u"America/Chicago"_s)), u"6/7/2026"_s)
            << id.toStdString() << " writes " << own.toStdString();
        if (id != u"en_US"_s && id != u"de_DE"_s) {
            EXPECT_NE(own, u"6/7/2026"_s) << id.toStdString() << ": the device's own digits or years differ";
        }
    }
}

} // namespace
} // namespace kv::test
