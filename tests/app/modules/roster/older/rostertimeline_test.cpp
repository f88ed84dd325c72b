// The tablet chart's scale at a fixed clock: the axis of a day, the hour labels, the shift bars, the
// day parts' bands, the current-time line and the bar's text.
#include "roster/older/rostertimeline.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// The tests read the clock in UTC, so an hour in the input is the same hour on the axis; the
// clock-change test alone brings its own zone.
const QTimeZone timelineUtc = QTimeZone::utc();

/** 2024-03-07 at hh:mm, UTC. */
Instant timelineAt(int hour, int minute, int dayOffset = 0)
{
    // The offset moves the date before the time is joined to it, so (2, 30, 1) is 02:30 on 8
    // March.
    const QDateTime at(QDate(2024, 3, 7).addDays(dayOffset), QTime(hour, minute), timelineUtc);
    return Instant{double(at.toMSecsSinceEpoch()) / 1000.0};
}

// One row of the axis table. An absent earliest or latest stands for a day without a first start
// or a last end.
struct AxisCase {
    const char *name;
    std::optional<Instant> earliest;
    std::optional<Instant> latest;
    // False gives an axis of 0 hours even when both ends are known.
    bool named;
    rostertimeline::Axis expected;
};

TEST(RosterTimeLine, AxisOfADay)
{
    const Instant noon = timelineAt(12, 0);
    // The origin is the full hour before the one in which the first shift starts. The length is
    // the span rounded up to whole hours plus 2: 6:30 to 14:00 is 7.5 hours, taken as 8, so 10.
    // 22:00 to 2:30 is 4.5, taken as 5, so 7. An axis of 0 hours starts at the given current time,
    // here noon.
    const AxisCase cases[] = {
        {"6:30 to 14:00 runs 10 hours from 5:00", timelineAt(6, 30), timelineAt(14, 0), true,
            {10, timelineAt(5, 0), true}},
        {"6:00 to 14:00: 8 whole hours plus 2", timelineAt(6, 0), timelineAt(14, 0), true,
            {10, timelineAt(5, 0), true}},
        {"a first shift at 1:15 starts the axis at midnight", timelineAt(1, 15), timelineAt(3, 0), true,
            {4, timelineAt(0, 0), true}},
        {"past midnight", timelineAt(22, 0), timelineAt(2, 30, 1), true, {7, timelineAt(21, 0), true}},
        {"a role filter hiding every schedule", timelineAt(6, 30), timelineAt(14, 0), false, {0, noon, true}},
        {"no shifts", std::nullopt, std::nullopt, true, {0, noon, false}},
        {"no end", timelineAt(6, 30), std::nullopt, true, {0, noon, false}},
    };
    for (const AxisCase &c : cases)
        EXPECT_EQ(rostertimeline::axisOf(c.earliest, c.latest, c.named, noon, timelineUtc), c.expected) << c.name;
}

TEST(RosterTimeLine, HourLabelsOnATwelveHourClock)
{
    // W = 1165 leaves an axis of 1000 points.
    const auto labels = rostertimeline::hourLabels(1165, 10, timelineAt(5, 0), timelineUtc);
    ASSERT_EQ(labels.size(), 11U) << "one label more than hours";
    QStringList texts;
    for (const auto &label : labels)
        texts << label.text;
    // Labels carry the hour without am or pm, so an axis from 5:00 to 15:00 goes from 12 on to 1.
    EXPECT_EQ(texts,
        (QStringList{u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s, u"10"_s, u"11"_s, u"12"_s, u"1"_s, u"2"_s, u"3"_s}));
    // The axis starts at 150 and an hour takes 1000 / 10 = 100 points, so the last label stands at
    // 150 + 10 * 100 = 1150, 15 points short of the right edge.
    EXPECT_DOUBLE_EQ(labels.front().centerX, 150);
    EXPECT_DOUBLE_EQ(labels[1].centerX, 250);
    EXPECT_DOUBLE_EQ(labels.back().centerX, 1150);
    EXPECT_EQ(rostertimeline::hourLabels(1165, 2, timelineAt(0, 0), timelineUtc).front().text, u"12"_s)
        << "midnight reads 12";
    // An axis without hours has no labels at all, not the single one that "one more than hours"
    // would give.
    EXPECT_TRUE(rostertimeline::hourLabels(1165, 0, timelineAt(5, 0), timelineUtc).empty());
}

// New York's clocks skip 2 AM on 2027-03-14 and go through 1 AM twice on 2027-11-07: a 9:00 AM shift lies 8 or 10
// elapsed hours after midnight, and the label above it must read 9 all the same.
TEST(RosterTimeLine, HourLabelsFollowTheClockOnTheDaysItChanges)
{
    const QTimeZone newYork("America/New_York");
    const struct {
        const char *name;
        QDate day;
        QStringList texts;
    } cases[] = {
        {"spring", QDate(2027, 3, 14),
            {u"12"_s, u"1"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s, u"10"_s}},
        {"autumn", QDate(2027, 11, 7),
            {u"12"_s, u"1"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s, u"10"_s}},
    };
    for (const auto &c : cases) {
        const QDateTime midnight(c.day, QTime(0, 0), newYork);
        const Instant origin{double(midnight.toMSecsSinceEpoch()) / 1000.0};
        const Instant nine{double(QDateTime(c.day, QTime(9, 0), newYork).toMSecsSinceEpoch()) / 1000.0};
        // Labels stand at both ends of every hour, so the 10 spring texts need 9 hours and the 12
        // autumn texts need 11.
        const int hours = int(c.texts.size()) - 1;
        QStringList texts;
        for (const auto &label : rostertimeline::hourLabels(1165, hours, origin, newYork))
            texts << label.text;
        EXPECT_EQ(texts, c.texts) << c.name;
        // The shift's place on the axis is under its label.
        const int nineAt = rostertimeline::minutesFrom(origin, nine) / 60;
        // The index is 8 in spring and 10 in autumn. value() gives an empty string past the end,
        // so a wrong index fails the check instead of stopping the run.
        EXPECT_EQ(texts.value(nineAt), u"9"_s) << c.name;
    }
}

// One bar: start and end are minutes from the axis' origin, and width is that of the whole view.
struct BarCase {
    const char *name;
    double width;
    int hours;
    int start;
    int end;
    rostertimeline::Bar expected;
};

TEST(RosterTimeLine, ShiftBars)
{
    // At 100 points an hour, minute 90 lies at 150 + 150 = 300 and the 450 minutes to 540 are 750
    // wide. A view of 565 leaves an axis of 400, or 40 points an hour: 150 + 60 = 210, and 7.5 *
    // 40 = 300. The left edge of 150 does not shrink with the view.
    const BarCase cases[] = {
        {"6:30 to 14:00 on 5:00 + 10 h", 1165, 10, 90, 540, {300, 750}},
        {"from the origin", 1165, 10, 0, 60, {150, 100}},
        {"a shift that ends when it starts draws 2 points", 1165, 10, 120, 120, {350, 2}},
        {"a narrower view keeps the proportions", 565, 10, 90, 540, {210, 300}},
    };
    for (const BarCase &c : cases)
        EXPECT_EQ(rostertimeline::barOf(c.width, c.hours, c.start, c.end), c.expected) << c.name;
    EXPECT_EQ(rostertimeline::minutesFrom(timelineAt(5, 0), timelineAt(6, 30).addingSeconds(59)), 90)
        << "seconds are dropped";
}

TEST(RosterTimeLine, DayPartBands)
{
    const Instant origin = timelineAt(5, 0);
    const std::vector<rostertimeline::DayPartSpan> parts{
        {timelineAt(5, 0), timelineAt(11, 30), false},
        {timelineAt(11, 30), timelineAt(16, 0), true},
        // Starts after the axis' end (15:00): not drawn.
        {timelineAt(16, 0), timelineAt(23, 0), false},
    };
    // The first band is 6.5 hours, so 650 points. The second starts at 150 + 650 = 800 and takes
    // the remaining 365, running over the 15 points right of the axis' end.
    const auto bands = rostertimeline::dayPartBands(1165, 10, origin, parts);
    ASSERT_EQ(bands.size(), 2U);
    EXPECT_EQ(bands[0], (rostertimeline::Band{150, 650, false}));
    EXPECT_EQ(bands[1], (rostertimeline::Band{800, 365, true})) << "reaches the axis' end: to the right edge";

    // A day part before the origin is cut at the area's left edge; an empty one is not drawn.
    const auto early = rostertimeline::dayPartBands(1165, 10, origin,
        {{timelineAt(3, 0), timelineAt(8, 0), true}, {timelineAt(8, 0), timelineAt(8, 0), false},
            {timelineAt(8, 0), timelineAt(10, 0), false}});
    ASSERT_EQ(early.size(), 2U);
    // 3:00 to 8:00 keeps only its part from 5:00 on: 3 hours, 300 points.
    EXPECT_EQ(early[0], (rostertimeline::Band{150, 300, true}));
    EXPECT_EQ(early[1], (rostertimeline::Band{450, 200, false}));
    EXPECT_TRUE(rostertimeline::dayPartBands(1165, 0, origin, parts).empty()) << "no axis, no bands";

    // A first day part after the origin lies at its own hours, as the bars above it do.
    const auto later = rostertimeline::dayPartBands(1165, 10, origin, {{timelineAt(6, 0), timelineAt(8, 0), false}});
    ASSERT_EQ(later.size(), 1U);
    EXPECT_EQ(later[0], (rostertimeline::Band{250, 200, false}));
    // Minutes 60 and 180 are the same 6:00 and 8:00, so a band and a bar that start together must
    // share their x.
    EXPECT_EQ(later[0].x, rostertimeline::barOf(1165, 10, 60, 180).x);
}

TEST(RosterTimeLine, CurrentTimeLineOnlyWhileTheDayRuns)
{
    const Instant origin = timelineAt(5, 0);
    const Instant first = timelineAt(6, 30);
    const Instant last = timelineAt(14, 0);
    // 9:00 is 4 hours after the origin: 150 + 400 = 550.
    EXPECT_EQ(rostertimeline::currentTimeX(1165, 10, origin, first, last, timelineAt(9, 0)), 550.0);
    EXPECT_EQ(rostertimeline::currentTimeX(1165, 10, origin, first, last, first), 300.0) << "the first start counts";
    EXPECT_EQ(rostertimeline::currentTimeX(1165, 10, origin, first, last, last), 1050.0) << "the last end counts";
    EXPECT_FALSE(rostertimeline::currentTimeX(1165, 10, origin, first, last, timelineAt(14, 1)));
    // 6:00 lies on the axis, which starts at 5:00, yet gets no line: the limits are the first
    // start and the last end, not the axis' ends.
    EXPECT_FALSE(rostertimeline::currentTimeX(1165, 10, origin, first, last, timelineAt(6, 0)));
}

TEST(RosterTimeLine, BarText)
{
    EXPECT_EQ(rostertimeline::barText(u"Cashier"_s, u"Till 1"_s, timelineAt(6, 30), timelineAt(14, 0), timelineUtc),
        u"CASHIER - TILL 1, 6:30am - 2:00pm"_s);
    // An empty second name takes its " - " with it.
    EXPECT_EQ(rostertimeline::barText(u"Cook"_s, QString(), timelineAt(0, 5), timelineAt(12, 0), timelineUtc),
        u"COOK, 12:05am - 12:00pm"_s);
    // The job part is bold, the times regular; a store's names stay text.
    EXPECT_EQ(rostertimeline::barMarkup(u"Cashier"_s, u"Till 1"_s, timelineAt(6, 30), timelineAt(14, 0), timelineUtc),
        u"<b>CASHIER - TILL 1</b>, 6:30am - 2:00pm"_s);
    // The names are upper case but the entities are not, so escaping has to follow the change of
    // case; the other order would spoil the entities.
    EXPECT_EQ(rostertimeline::barMarkup(u"Prep <A>"_s, u"B&C"_s, timelineAt(6, 30), timelineAt(14, 0), timelineUtc),
        u"<b>PREP &lt;A&gt; - B&amp;C</b>, 6:30am - 2:00pm"_s);
}

} // namespace
} // namespace kv
