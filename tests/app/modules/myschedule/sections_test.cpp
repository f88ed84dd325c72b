/*
 * Checks how the builder turns a session's work weeks, shifts, day parts, time offs and auto
 * trades into weeks, day rows and hour totals, and how the two caches merge what they are given.
 * Each builder test first fixes the device's clock and then makes a session and a builder that
 * read it. Instants are built and printed in the store's zone while the device sits three hours
 * ahead, so a calculation in the device's calendar shows up as a wrong date. Rows and weeks are
 * flattened to short strings, so one comparison covers content, grouping and order.
 */
#include "myscheduletestsupport.h"

#include "myschedule/myscheduleconstants.h"
#include "myschedule/myschedulesections.h"

#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storedates.h"
#include "dto/calendar/storeformatters.h"
#include "dto/schedule/jobdto.h"
#include "dto/schedule/scheduledto.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;

/** Work weeks start on Monday at the store; week 1 holds today. */
class MondayWeeksSession : public FixedSession {
public:
    // Goes to midnight of the given day in the session's zone, then back to that week's Monday; a
    // Monday gives itself, and no date gives no start.
    std::optional<Instant> workWeekStart(std::optional<Instant> date) override
    {
        if (!date)
            return std::nullopt;
        const Calendar calendar = clientCalendar(zone);
        const Instant day = calendar.startOfDay(*date);
        const int weekday = calendar.component(CalendarComponent::weekday, day); // 1 is Sunday
        // Maps the weekday to days since Monday: Monday 2 gives 0, Wednesday 4 gives 2, Sunday 1
        // gives 6. Without the shift by 5, Sunday would open a week instead of closing one.
        return calendar.adding(CalendarComponent::day, -((weekday + 5) % 7), day);
    }
    // Weeks count from 1 and both ends are included, while the returned interval ends at the
    // midnight after the last week.
    std::optional<Interval> workInterval(int startWeek, int endWeek) override
    {
        const Calendar calendar = clientCalendar(zone);
        const auto start = workWeekStart(calendar.startOfDay(todayAtClient(zone)));
        // Weeks 1 to 2 run from day 0 to day 14 after this week's Monday. A span of 3 to 2 gives
        // day 14 for both ends, an interval without length, which the empty_span case relies on.
        const auto from = calendar.adding(CalendarComponent::day, (startWeek - 1) * 7, *start);
        const auto to = calendar.adding(CalendarComponent::day, endWeek * 7, *start);
        return Interval{*from, *to};
    }
};

/** A store day and time as the store writes it. */
QString atStore(Instant date, const QString &pattern = u"yyyy-MM-dd HH:mm"_s)
{
    // Formatting in scheduleZone, not in the device's zone, is what makes the expected strings
    // store dates.
    return dateFormatter(pattern, scheduleZone).string(date);
}

struct WeekCase {
    const char *name;
    Instant now; ///< the device's clock; the device is in New York, the store in Los Angeles
    // Counted from 1, whereas the ids in the expected strings count from 0: startWeek 3 gives id
    // 2.
    int startWeek;
    int endWeek;
    std::vector<QString> expected; ///< per week: "id startOfWeek first..last (days)"
};

// Both nights the clocks change and a late evening at the store that is already tomorrow on the device.
TEST(ScheduleWeeks, SpansOfWorkWeeksInTheStoresCalendar)
{
    // In the current week startOfWeek stays Monday but the days begin today. On Wednesday 4 March
    // that is 4 to 8 March, 5 days under a start of 2 March; on Sunday 8 March a single day is
    // left. Later weeks have all 7 days.
    const WeekCase cases[] = {
        {"spring_forward_week_late_evening", wallClock(scheduleZone, 2026, 3, 4, 23, 30), 1, 2,
            {u"0 2026-03-02 2026-03-04..2026-03-08 (5)"_s, u"1 2026-03-09 2026-03-09..2026-03-15 (7)"_s}},
        {"fall_back_week", wallClock(scheduleZone, 2026, 10, 28, 9), 1, 2,
            {u"0 2026-10-26 2026-10-28..2026-11-01 (5)"_s, u"1 2026-11-02 2026-11-02..2026-11-08 (7)"_s}},
        {"sunday_is_the_last_day", wallClock(scheduleZone, 2026, 3, 8, 1), 1, 1,
            {u"0 2026-03-02 2026-03-08..2026-03-08 (1)"_s}},
        {"from_week_three", wallClock(scheduleZone, 2026, 10, 20, 12), 3, 3,
            {u"2 2026-11-02 2026-11-02..2026-11-08 (7)"_s}},
        {"empty_span", wallClock(scheduleZone, 2026, 3, 4, 12), 3, 2, {}},
    };
    for (const WeekCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Must be in place before the builder is asked, since the weeks are worked out from the
        // current time; it lasts for one case, so each case has its own clock.
        const ScopedDeviceEnvironment device(deviceAt(c.now));
        auto session = std::make_shared<MondayWeeksSession>();
        const MyScheduleSectionsBuilder builder(session);
        std::vector<QString> got;
        for (const WeekInfo &week : builder.weeksInfo(c.startWeek, c.endWeek)) {
            got.push_back(QString::number(week.id) + u' ' + week.startOfWeek + u' '
                + atStore(week.startDate, u"yyyy-MM-dd"_s) + u".."_s + atStore(week.endDate, u"yyyy-MM-dd"_s) + u" ("_s
                + QString::number(week.days.size()) + u')');
            // Catches days stepped by 24 hours instead of by calendar. Sunday 8 March has only 23
            // hours, so midnight plus 24 hours would be 01:00 on the 9th; after 1 November it
            // would be 23:00 on the same day.
            for (const Instant day : week.days)
                EXPECT_EQ(atStore(day, u"HH:mm"_s), u"00:00"_s) << "every day is a store midnight";
        }
        EXPECT_EQ(got, c.expected);
    }
}

TEST(ScheduleWeeks, TitlesAndTheCountedForm)
{
    // A Wednesday, so this week starts on 5 January, the next on the 12th and the third on the
    // 19th.
    const ScopedDeviceEnvironment device(deviceAt(wallClock(scheduleZone, 2026, 1, 7, 12)));
    const MyScheduleSectionsBuilder builder(std::make_shared<MondayWeeksSession>());
    // With one argument the builder counts weeks from the current one, so 22 weeks have the ids 0
    // to 21.
    const auto weeks = builder.weeksInfo(22);
    ASSERT_EQ(weeks.size(), 22u);
    EXPECT_EQ(weeks.back().id, 21);
    EXPECT_EQ(builder.weekIntervalTitle(weeks[0], false), MyScheduleTextConstants::thisWeek());
    EXPECT_EQ(builder.weekIntervalTitle(weeks[0], true), MyScheduleTextConstants::thisWeekLowerCase());
    EXPECT_EQ(builder.weekIntervalTitle(weeks[1], false), MyScheduleTextConstants::nextWeek());
    EXPECT_EQ(builder.weekIntervalTitle(weeks[1], true), MyScheduleTextConstants::nextWeekLowerCase());
    // From the third week on the title is a date range, and asking for lower case leaves the month
    // names as they are.
    EXPECT_EQ(builder.weekIntervalTitle(weeks[2], true), u"Jan 19 - Jan 25"_s);

    auto noWeeks = std::make_shared<FixedSession>();
    EXPECT_TRUE(MyScheduleSectionsBuilder(noWeeks).weeksInfo(1, 3).empty()) << "no work interval, no weeks";
}

TEST(ScheduleWeeks, PostedSummaryTakesEachSchedulesFirstStatus)
{
    // Filled through a mutable pointer and handed out as a pointer to const, the element type the
    // summary takes.
    const auto schedule = [](std::int64_t id, const char *name) {
        auto s = std::make_shared<EmployeeScheduleDTO>();
        s->scheduleID = id;
        s->scheduleName = QString::fromLatin1(name);
        return std::shared_ptr<const EmployeeScheduleDTO>(s);
    };
    // The roleId is what ties a status to a schedule: it is compared with the scheduleID, as the
    // expected names show.
    const auto status = [](std::int64_t role, ScheduleStatus value) {
        ScheduleStatusDTO s;
        s.roleId = role;
        s.status = value;
        return s;
    };
    // Schedule 1 has posted and then saved; taking the last status would make it unposted and the
    // posted count 0. Schedule 4 has no status and reads as not started, just like the deleted
    // status of schedule 3.
    const auto info = MyScheduleSectionsBuilder::schedulesInfo(
        {schedule(1, "Floor"), schedule(2, "Kitchen"), schedule(3, "Bar"), schedule(4, "Door")},
        {status(1, ScheduleStatus::posted), status(1, ScheduleStatus::saved), status(2, ScheduleStatus::prePosting),
            status(3, ScheduleStatus::deleted)});
    EXPECT_EQ(info.total, 4);
    EXPECT_EQ(info.posted, 1);
    const std::vector<ScheduleStatusModel> expected{
        {u"Floor"_s, true, MyScheduleTextConstants::schedulePosted()},
        {u"Kitchen"_s, false, MyScheduleTextConstants::scheduleInProgress()},
        {u"Bar"_s, false, MyScheduleTextConstants::scheduleNotStarted()},
        {u"Door"_s, false, MyScheduleTextConstants::scheduleNotStarted()},
    };
    EXPECT_EQ(info.statuses, expected);
}

/** A store with an early (06:00) and a late (12:00) day part, job 71 and schedule 31. */
std::shared_ptr<const ScheduleConfigDTO> twoPartStore()
{
    auto config = std::make_shared<ScheduleConfigDTO>();
    // The ids 1 and 2 are what the fixture's shifts refer to in dayPartID; an id outside these two
    // gets no row.
    config->dayParts = {scheduleDayPart(1, 6), scheduleDayPart(2, 12)};
    auto job = std::make_shared<JobDTO>();
    job->jobID = 71;
    config->jobs = {job};
    auto schedule = std::make_shared<ScheduleDTO>();
    schedule->scheduleID = 31;
    schedule->name = u"Floor"_s;
    config->schedules = {schedule};
    return config;
}

/** A day's rows as "kind:shift ids" (kinds: R regular, O other store, F offered, A open block, E empty). */
std::vector<QString> rowNames(const MyScheduleDayRow &day)
{
    std::vector<QString> names;
    for (const auto &row : day.shiftRows) {
        // Indexed by the numeric value of the kind, so the letters must keep the order of the
        // enum: empty is 0, regular 1, available 2, other store 3 and offered 5. Reordering the
        // enum without this string would mislabel rows.
        static const char *const letters = "ERAOXF";
        QString name = QString(QLatin1Char(letters[static_cast<int>(row.shiftType.kind())]));
        // An empty row has no shift to name, so its day part stands in: day part 2 reads E:p2.
        if (row.shiftType.kind() == ShiftItemType::Kind::empty)
            name += u":p"_s + QString::number(row.shiftType.dayPart().dayPartID);
        // An open block lists all its shifts; any other kind is wrapped in a vector of one so that
        // a single loop serves both. The null check in the loop skips the missing shift of an
        // empty row.
        for (const auto &shift : row.shiftType.kind() == ShiftItemType::Kind::available
                ? row.shiftType.shifts()
                : std::vector<ShiftDTOPtr>{row.shiftType.shift()})
            if (shift)
                name += u':' + QString::number(shift->shiftID);
        names.push_back(name);
    }
    return names;
}

class ScheduleDayRows : public testing::Test {
protected:
    ScheduleDayRows()
    {
        // Runs after the members below are initialized, so the shifts exist by now. Day part 9 is
        // not in twoPartStore, which leaves that shift without a row.
        own14->dayPartID = 2;
        open06->dayPartID = 1;
        offeredOpen->dayPartID = 2;
        otherStore->dayPartID = 2;
        otherStore->scheduledInOtherStore = true;
        unmatched->dayPartID = 9;
    }

    // Declared first because members are initialized in this order: the clock has to stand before
    // the session and the builder are made.
    const ScopedDeviceEnvironment device{deviceAt(wallClock(scheduleZone, 2026, 3, 1, 12))};
    std::shared_ptr<MondayWeeksSession> session = std::make_shared<MondayWeeksSession>();
    MyScheduleSectionsBuilder builder{session};
    Instant day = wallClock(scheduleZone, 2026, 3, 10);
    ShiftDTOPtr own14 = scheduleShift(1, u"2026-03-10"_s, u"14:00"_s, 240);
    ShiftDTOPtr own08 = scheduleShift(2, u"2026-03-10"_s, u"08:00"_s, 240);
    ShiftDTOPtr open06 = scheduleShift(3, u"2026-03-10"_s, u"06:00"_s, 120, true);
    ShiftDTOPtr offeredOpen = scheduleShift(4, u"2026-03-10"_s, u"13:00"_s, 120, true, true);
    ShiftDTOPtr otherStore = scheduleShift(5, u"2026-03-10"_s, u"12:30"_s, 60);
    ShiftDTOPtr unmatched = scheduleShift(6, u"2026-03-10"_s, u"07:00"_s, 60);
    ShiftDTOPtr nextDay = scheduleShift(7, u"2026-03-11"_s, u"00:00"_s, 60);
};

TEST_F(ScheduleDayRows, OwnThenOtherStoresThenOfferedThenOpenThenEmptyInBothDesigns)
{
    // Deliberately out of order in start time and kind, so the expected order can only come from
    // the builder.
    const std::vector<ShiftDTOPtr> shifts{own14, open06, offeredOpen, otherStore, unmatched, own08, nextDay};
    const auto classic = builder.dayRows({day}, shifts, twoPartStore(), {}, {});
    ASSERT_EQ(classic.size(), 1u);
    // Kinds come first and start times second: own 08:00 before own 14:00, then the other store's
    // 12:30 although it is earlier than 14:00. The two open shifts belong to different day parts,
    // so each has a block of its own.
    EXPECT_EQ(rowNames(classic[0]), (std::vector<QString>{u"R:2"_s, u"R:1"_s, u"O:5"_s, u"A:3"_s, u"A:4"_s}));
    EXPECT_EQ(classic[0].dayShifts.size(), 6u) << "a shift of no configured day part is the day's, without a row";
    // The row's id is the store midnight in whole seconds, so it stays the same when the rows are
    // built again for that day.
    EXPECT_EQ(classic[0].id, static_cast<std::int64_t>(day.secondsSince1970));
    ASSERT_NE(classic[0].shiftRows[0].job, nullptr);
    EXPECT_EQ(classic[0].shiftRows[0].scheduleName, u"Floor"_s);

    const auto fresh = builder.dayRowsNewDesign({day}, shifts, twoPartStore(), {}, {});
    EXPECT_EQ(rowNames(fresh[0]), (std::vector<QString>{u"R:2"_s, u"R:1"_s, u"O:5"_s, u"F:4"_s, u"A:3"_s}))
        << "the offered open shift is a row of its own, not part of the open block";

    // A day part without shifts: an empty row in the classic design only; no day parts, no rows at all.
    const auto quiet = builder.dayRows({day}, {own08}, twoPartStore(), {}, {});
    // The 08:00 shift fills day part 1, so only day part 2 is left to show as empty.
    EXPECT_EQ(rowNames(quiet[0]), (std::vector<QString>{u"R:2"_s, u"E:p2"_s}));
    EXPECT_EQ(rowNames(builder.dayRowsNewDesign({day}, {own08}, twoPartStore(), {}, {})[0]),
        (std::vector<QString>{u"R:2"_s}));
    EXPECT_TRUE(builder.dayRows({day}, shifts, std::make_shared<ScheduleConfigDTO>(), {}, {})[0].shiftRows.empty());
    EXPECT_TRUE(builder.dayRows({day}, shifts, nullptr, {}, {})[0].shiftRows.empty());
}

TEST_F(ScheduleDayRows, TimeOffIsMatchedInTheStoresCalendarAndAutoTradesOncePerKind)
{
    // 22:00 at the store on the 10th is already the 11th on the device in New York.
    const ScheduleApprovedTimeoffs lateEvening{wallClock(scheduleZone, 2026, 3, 10, 22), true, {u"Vacation"_s}};
    const ScheduleApprovedTimeoffs nextMorning{wallClock(scheduleZone, 2026, 3, 11, 1), false, {u"Doctor"_s}};
    // The date goes in as a list of year, month and day; the flag chooses between a pickup and a
    // release rule.
    const auto rule = [](std::int64_t d, bool pickup) {
        return AutoTradeDTO(1, {}, {}, {}, {}, {}, {}, std::vector<std::int64_t>{2026, 3, d}, pickup, {});
    };
    const Instant next = wallClock(scheduleZone, 2026, 3, 11);
    // The time offs are passed with the later one first, so taking them by position would swap the
    // two days. The doubled pickup rule for the 10th must count once, and the last rule has no
    // date and must match neither day.
    const auto rows = builder.dayRows({day, next}, {}, twoPartStore(), {nextMorning, lateEvening},
        {rule(10, true), rule(10, true), rule(10, false), rule(11, true),
            AutoTradeDTO(2, {}, {}, {}, {}, {}, {}, {}, false, {})});
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_TRUE(rows[0].timeOffs.has_value());
    EXPECT_EQ(rows[0].timeOffs->timeOffs, QStringList{u"Vacation"_s});
    ASSERT_TRUE(rows[1].timeOffs.has_value());
    EXPECT_EQ(rows[1].timeOffs->timeOffs, QStringList{u"Doctor"_s});
    // Compared as a set because the order of the kinds is left open; the size check before it is
    // what notices a duplicate, which the set would hide.
    std::set<AutoTradeDTO::TradeType> kinds(rows[0].autoTradeTypes.begin(), rows[0].autoTradeTypes.end());
    EXPECT_EQ(rows[0].autoTradeTypes.size(), 2u);
    EXPECT_EQ(kinds, (std::set{AutoTradeDTO::TradeType::pickup, AutoTradeDTO::TradeType::release}));
    EXPECT_EQ(rows[1].autoTradeTypes, std::vector{AutoTradeDTO::TradeType::pickup});
}

TEST(ScheduleTotals, OwnHoursOfTheWholeWorkWeek)
{
    // Today is Wednesday of the week the clocks spring forward: Monday still counts.
    const ScopedDeviceEnvironment device(deviceAt(wallClock(scheduleZone, 2026, 3, 4, 12)));
    const MyScheduleSectionsBuilder builder(std::make_shared<MondayWeeksSession>());
    // The days of this week start on Wednesday, yet the total must reach back to Monday, so it
    // cannot be taken from the days alone.
    const WeekInfo week = builder.weeksInfo(1, 1).at(0);
    // Changes the given shift itself and returns the same pointer, so each case needs a shift of
    // its own.
    const auto hours = [](ShiftDTOPtr shift, double reg, double ovt) {
        shift->regHours = reg;
        shift->ovtHours = ovt;
        return shift;
    };
    struct Case {
        const char *name;
        std::vector<ShiftDTOPtr> shifts;
        std::optional<double> total;
    };
    auto house = hours(scheduleShift(3, u"2026-03-05"_s, u"09:00"_s, 60, true), 1, 0);
    auto elsewhere = hours(scheduleShift(4, u"2026-03-05"_s, u"09:00"_s, 60), 1, 0);
    elsewhere->scheduledInOtherStore = true;
    // The week is bounded by store midnights. Monday 2 March plus 168 hours would end at 01:00 on
    // the 9th because of the clock change, and the shift at next Monday's midnight would slip in.
    // When no shift counts the total is absent, not zero.
    const Case cases[] = {
        {"regular_and_overtime", {hours(scheduleShift(1, u"2026-03-05"_s, u"09:00"_s, 480), 7.5, 1.25)}, 8.75},
        {"monday_before_today", {hours(scheduleShift(1, u"2026-03-02"_s, u"09:00"_s, 60), 1, 0)}, 1.0},
        {"last_day_late_after_the_clock_change", {hours(scheduleShift(1, u"2026-03-08"_s, u"23:00"_s, 60), 1, 0)}, 1.0},
        {"next_mondays_midnight", {hours(scheduleShift(1, u"2026-03-09"_s, u"00:00"_s, 60), 1, 0)}, std::nullopt},
        {"previous_sundays_evening", {hours(scheduleShift(1, u"2026-03-01"_s, u"23:00"_s, 60), 1, 0)}, std::nullopt},
        {"only_open_and_other_store", {house, elsewhere}, std::nullopt},
        {"unreadable_start", {hours(scheduleShift(1, u"2026-03-05"_s, u"9 am"_s, 60), 1, 0)}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(builder.calculateTotalHours(week, c.shifts), c.total);
    }
}

struct CachedWeek {
    int id = 0;
    QString title;
};

TEST(ScheduleCaches, WeeksAreReplacedInPlaceAndLoadingFlagsSetPerWeek)
{
    MyScheduleWeeksCache<CachedWeek> cache;
    cache.weekModels = {{0, u"a"_s}, {1, u"b"_s}, {2, u"c"_s}};
    // Weeks are matched by id and keep their place: id 1 is replaced twice and ends as B2, while
    // id 7 is not appended.
    cache.update({{1, u"B"_s}, {7, u"x"_s}, {1, u"B2"_s}});
    std::vector<QString> titles;
    for (const auto &week : cache.weekModels)
        titles.push_back(week.title);
    EXPECT_EQ(titles, (std::vector<QString>{u"a"_s, u"B2"_s, u"c"_s})) << "unknown weeks ignored, the last wins";

    cache.loadingWeeks[1] = true;
    // Both ends are included, so weeks 4, 5 and 6 are set; the next call then changes week 5
    // alone, and the entry for week 1 survives both.
    cache.updateLoadingStatus(4, 6, true);
    cache.updateLoadingStatus(5, 5, false);
    EXPECT_EQ(cache.loadingWeeks, (std::map<int, bool>{{1, true}, {4, true}, {5, false}, {6, true}}));

    MyScheduleCache side;
    // The first save exists only to leave values behind; the second must overwrite them with
    // nothing rather than keep them.
    side.save({}, {}, {}, std::make_shared<ScheduleConfigDTO>(), {}, std::vector<std::int64_t>{7});
    side.save({}, {}, {}, nullptr, {}, std::nullopt);
    EXPECT_EQ(side.config, nullptr) << "an absent configuration clears the earlier one";
    EXPECT_FALSE(side.jobIds.has_value());
}

} // namespace
} // namespace kv::test
