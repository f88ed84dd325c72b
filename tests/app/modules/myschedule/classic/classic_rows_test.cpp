/*
 * Checks how ClassicScheduleRows turns schedule models into what the classic list displays: shift
 * rows, day rows, week headers and the week details. Nothing is loaded; the tests build the models
 * by hand, and a fixed session supplies the zone and the permissions. The session is shared with
 * the converter, so a permission changed in the middle of a test counts for the next row. A map
 * named seen is passed by the caller through the day and week conversions, and rows that would
 * otherwise look alike come out with different keys.
 */
#include "myscheduletestsupport.h"

#include "myschedule/classic/classicschedulerows.h"
#include "myschedule/myschedulerows.h"
#include "myschedule/myschedulesections.h"
#include "myschedule/shiftitemtype.h"

#include "dto/account/kvperm.h"
#include "dto/schedule/jobdto.h"
#include "dto/schedule/joblocationdto.h"

#include "foundation/deviceenvironment.h"

#include "support/scopeddevicezone.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;

class ClassicRowsTest : public testing::Test {
protected:
    // Granted from the start, so the expected texts show a start and an end; one test takes the
    // right away again.
    ClassicRowsTest() { auth->employeePermissions = {static_cast<std::int64_t>(KV_PERM::showShiftEndTimes)}; }

    [[nodiscard]] MyScheduleShiftsViewModel row(
        ShiftItemType type, JobDTOPtr job = nullptr, std::optional<QString> scheduleName = std::nullopt) const
    {
        // Uses the session's zone, so the times in the texts are those of the store.
        auto made
            = MyScheduleShiftsViewModel::make(std::move(type), std::move(scheduleName), std::move(job), auth->zone);
        EXPECT_TRUE(made);
        return *made;
    }

    static ShiftDTOPtr traded(ShiftDTOPtr shift, ShiftTradeType type)
    {
        // Changes the shift it is given and returns the same one. Its former trades are replaced
        // by a single one of which only the type is set.
        shift->trades = {ShiftTradeDTO{std::nullopt, std::nullopt, type, std::nullopt}};
        return shift;
    }

    static JobDTOPtr cook()
    {
        auto job = std::make_shared<JobDTO>();
        job->jobID = 71;
        job->name = u"Cook"_s;
        auto kitchen = std::make_shared<JobLocationDTO>();
        // Location 11 is the one the shift named located carries, so its row can show Kitchen.
        kitchen->locationID = 11;
        kitchen->name = u"Kitchen"_s;
        job->locationListDTO = {kitchen};
        return job;
    }

    // Declared before the converter, which is built from it.
    std::shared_ptr<FixedSession> auth = std::make_shared<FixedSession>();
    ClassicScheduleRows rows{auth};
    DayPartDTOPtr morning = scheduleDayPart(1, 6);
};

// Goes through the kinds of shift item and compares each text, the badge and the note mark of the
// resulting row.
TEST_F(ClassicRowsTest, EachKindShowsItsTextsAndBadge)
{
    const QString day = u"2026-03-10"_s;
    auto located = scheduleShift(1, day, u"09:00"_s, 240);
    located->locationID = 11;
    auto noJobWithLocation = scheduleShift(2, day, u"09:00"_s, 240);
    // Comes without a job: with a schedule name and a location id present, the job and the
    // location are each written as No Name instead of being left out.
    noJobWithLocation->locationID = 12;
    auto anywhere = scheduleShift(3, day, u"13:00"_s, 60);
    // With -1 the row names no location at all, so the text ends after the job.
    anywhere->locationID = -1;
    auto noted = scheduleShift(4, day, u"14:00"_s, 60);
    noted->locationID = -1;
    noted->shiftNote = u"Bring keys"_s;
    auto notedTrade = traded(scheduleShift(5, day, u"15:00"_s, 60), ShiftTradeType::release);
    notedTrade->shiftNote = u"Bring keys"_s;
    notedTrade->locationID = -1;
    // This trade type gives no badge, yet it still hides the note mark, just as a trade with a
    // badge does.
    auto possible = traded(scheduleShift(6, day, u"16:00"_s, 60), ShiftTradeType::possiblePickup);
    possible->shiftNote = u"Bring keys"_s;
    possible->locationID = -1;
    auto elsewhere = scheduleShift(7, day, u"18:00"_s, 120);
    elsewhere->locationID = -1;

    struct Case {
        const char *name;
        MyScheduleShiftsViewModel row;
        QString title, info, jobInfo, buttonTitle, badge;
        bool isNotes;
    };
    // The count of open shifts is followed by two spaces in the info; the button title leaves the
    // count out and keeps both spaces. Among several open shifts the badge isn't simply that of
    // the first trade: with a pending approval listed before a pick-up, the pick-up's is shown.
    const std::vector<Case> cases{
        {"regular with schedule, job and location", row(ShiftItemType::regular(morning, located), cook(), u"Weekday"_s),
            u"Part 1"_s, u"9:00 AM - 1:00 PM"_s, u"Weekday | Cook | Kitchen"_s, u"Part 1: 9:00 AM - 1:00 PM"_s, {},
            false},
        {"no job, a location id", row(ShiftItemType::regular(morning, noJobWithLocation), nullptr, u"Weekday"_s),
            u"Part 1"_s, u"9:00 AM - 1:00 PM"_s, u"Weekday | No Name | No Name"_s, u"Part 1: 9:00 AM - 1:00 PM"_s, {},
            false},
        {"no schedule, no location", row(ShiftItemType::regular(morning, anywhere), cook()), u"Part 1"_s,
            u"1:00 PM - 2:00 PM"_s, u"Cook"_s, u"Part 1: 1:00 PM - 2:00 PM"_s, {}, false},
        {"a note", row(ShiftItemType::regular(morning, noted), cook()), u"Part 1"_s, u"2:00 PM - 3:00 PM"_s, u"Cook"_s,
            u"Part 1: 2:00 PM - 3:00 PM"_s, {}, true},
        {"a trade and a note: the trade badge only", row(ShiftItemType::regular(morning, notedTrade), cook()),
            u"Part 1"_s, u"3:00 PM - 4:00 PM"_s, u"Cook"_s, u"Part 1: 3:00 PM - 4:00 PM"_s,
            u"ios7-icon-release-gray-small"_s, false},
        {"a possible pick-up: no badge at all", row(ShiftItemType::regular(morning, possible), cook()), u"Part 1"_s,
            u"4:00 PM - 5:00 PM"_s, u"Cook"_s, u"Part 1: 4:00 PM - 5:00 PM"_s, {}, false},
        {"another store", row(ShiftItemType::scheduledInOtherStore(morning, elsewhere), cook()), u"Part 1"_s,
            u"6:00 PM - 8:00 PM"_s, u"Cook"_s, u"Part 1: 6:00 PM - 8:00 PM"_s, {}, false},
        {"one open shift", row(ShiftItemType::available(morning, {scheduleShift(8, day, u"07:00"_s, 60)})), u"Part 1"_s,
            u"1  Shift Available"_s, {}, u"Part 1:  Shift Available"_s, {}, false},
        {"three open shifts, a pick-up among pending ones",
            row(ShiftItemType::available(morning,
                {traded(scheduleShift(9, day, u"07:00"_s, 60), ShiftTradeType::pendingApproval),
                    traded(scheduleShift(10, day, u"07:00"_s, 60), ShiftTradeType::pickup),
                    scheduleShift(11, day, u"07:00"_s, 60)})),
            u"Part 1"_s, u"3  Shifts Available"_s, {}, u"Part 1:  Shifts Available"_s, u"ios7-icon-pickup-gray-small"_s,
            false},
        {"open shifts whose only trade is a swap",
            row(ShiftItemType::available(morning,
                {scheduleShift(12, day, u"07:00"_s, 60),
                    traded(scheduleShift(13, day, u"07:00"_s, 60), ShiftTradeType::swapAcceptor)})),
            u"Part 1"_s, u"2  Shifts Available"_s, {}, u"Part 1:  Shifts Available"_s, u"ios7-icon-swap-gray-small"_s,
            false},
        {"an empty day part", row(ShiftItemType::empty(wallClock(auth->zone, 2026, 3, 10), morning)), u"Part 1"_s, {},
            {}, u"Part 1"_s, {}, false},
    };
    for (const Case &c : cases) {
        // Names the case in every failure below, as the cases share the same checks.
        SCOPED_TRACE(c.name);
        const ClassicShiftRow shown = rows.shiftRow(c.row, 0);
        EXPECT_EQ(shown.title, c.title);
        EXPECT_EQ(shown.info, c.info);
        EXPECT_EQ(shown.jobInfo, c.jobInfo);
        EXPECT_EQ(shown.buttonTitle, c.buttonTitle);
        EXPECT_EQ(shown.tradeBadge, c.badge);
        EXPECT_EQ(shown.isNotes, c.isNotes);
        // Derived from the kind instead of listed per case: an empty day part is the one kind that
        // isn't shown.
        EXPECT_EQ(shown.isShowed, c.row.shiftType.kind() != ShiftItemType::Kind::empty);
    }

    // Without the end-time right, a shift shows its start only.
    auth->employeePermissions.clear();
    // The same shift gave 9:00 AM - 1:00 PM above. The converter has to ask the session again for
    // each row; a right remembered from its construction would still show the end.
    EXPECT_EQ(rows.shiftRow(row(ShiftItemType::regular(morning, located), cook()), 0).info, u"9:00 AM"_s);
}

TEST_F(ClassicRowsTest, ADayKeepsRowsOfOneKindStartingInTheSameSecondApart)
{
    const QString date = u"2026-03-11"_s;
    MyScheduleDayRow day;
    day.date = wallClock(auth->zone, 2026, 3, 11);
    day.id = static_cast<std::int64_t>(day.date.secondsSince1970);
    day.timeZone = auth->zone;
    // Shifts 21 and 22 agree in kind, day part, start and length and differ in their id alone, so
    // a key made from kind and start would be the same for both.
    day.shiftRows = {row(ShiftItemType::regular(morning, scheduleShift(21, date, u"09:00"_s, 60))),
        row(ShiftItemType::regular(morning, scheduleShift(22, date, u"09:00"_s, 60))),
        row(ShiftItemType::empty(day.date, scheduleDayPart(2, 14)))};
    day.timeOffs = ScheduleApprovedTimeoffs{day.date, false, {u"Approved Off"_s, u"Approved Off"_s, u"Approved Off"_s}};
    // The day has an automatic release and no pick-up, so the two marks checked below must differ.
    day.autoTradeTypes = {AutoTradeDTO::TradeType::release};

    // Filled in by the conversion and passed on by the caller, so it can carry what was met from
    // one day to the next.
    std::map<QString, int> seen;
    const ClassicDayRow shown = rows.dayRow(day, seen);
    EXPECT_EQ(shown.title, u"Wed, Mar 11"_s);
    EXPECT_EQ(shown.timeOffs, QStringList{u"Approved Off"_s}) << "the same text is listed once";
    EXPECT_FALSE(shown.isFullDayTimeOff);
    EXPECT_TRUE(shown.hasAutoRelease);
    EXPECT_FALSE(shown.hasAutoPickup);
    EXPECT_TRUE(shown.isShowShifts);
    // Three rows went in and the empty one is dropped. The test has to stop on another count,
    // since the first two are read by index next.
    ASSERT_EQ(shown.shiftRows.size(), 2) << "an empty day part shows no row";
    const auto first = shown.shiftRows[0].value<ClassicShiftRow>();
    const auto second = shown.shiftRows[1].value<ClassicShiftRow>();
    EXPECT_NE(first.key, second.key);
    // The segment id needs the same distinction as the key; equal ids would make a selection mark
    // both rows.
    EXPECT_NE(first.segmentId, second.segmentId);

    // A day of empty day parts only, under a full-day time off.
    MyScheduleDayRow off = day;
    off.shiftRows = {row(ShiftItemType::empty(day.date, morning))};
    // Changes the copy alone; the day converted above keeps its partial time off.
    off.timeOffs->isFullDay = true;
    const ClassicDayRow offShown = rows.dayRow(off, seen);
    // With nothing but empty day parts there is no row left to show, and the time off is displayed
    // without a list of shifts.
    EXPECT_FALSE(offShown.isShowShifts);
    EXPECT_TRUE(offShown.isFullDayTimeOff);
}

// Near midnight the device's date and the store's differ: the day's title and its today mark are the store's.
TEST_F(ClassicRowsTest, TodayIsTheStoresDayNotTheDevicesNearMidnight)
{
    // 23:30 of Wednesday at the store; already Thursday on a device in Tokyo.
    const Instant storeLateEvening = wallClock(auth->zone, 2026, 3, 11, 23, 30);
    // Starts from the current environment and replaces just the zone and the clock, so the other
    // settings stay as they are.
    DeviceEnvironment device = *DeviceEnvironment::current();
    device.timeZoneId = u"Asia/Tokyo"_s;
    device.clock = [storeLateEvening] { return storeLateEvening; };
    // The changed device holds for as long as this object lives, which is the rest of the test.
    const ScopedDeviceZone inTokyo(device);

    // Sets only the date, the id and the zone, which is enough for a title and a today mark; every
    // call starts with an empty map.
    const auto dayAt = [&](int dayOfMonth) {
        MyScheduleDayRow day;
        day.date = wallClock(auth->zone, 2026, 3, dayOfMonth);
        day.id = static_cast<std::int64_t>(day.date.secondsSince1970);
        day.timeZone = auth->zone;
        std::map<QString, int> seen;
        return rows.dayRow(day, seen);
    };
    const ClassicDayRow wednesday = dayAt(11);
    EXPECT_EQ(wednesday.title, u"Wed, Mar 11"_s);
    // Taken from the Tokyo date, this would be false and Thursday's mark true, so the two checks
    // together tell the zones apart.
    EXPECT_TRUE(wednesday.isToday);
    const ClassicDayRow thursday = dayAt(12);
    EXPECT_EQ(thursday.title, u"Thu, Mar 12"_s);
    EXPECT_FALSE(thursday.isToday) << "the device's date is not the store's";
}

TEST_F(ClassicRowsTest, AWeekHeaderCountsPostedSchedulesAndItsHours)
{
    MyScheduleWeekSection section;
    section.weekInfo.id = 0;
    section.intervalTitle = u"THIS WEEK"_s;
    // Two schedules, one of them posted and no details: the header reads 1 of 2 and isn't
    // complete.
    section.schedulesInfo = SchedulesInfoModel{2, 1, {}};
    section.totalHours = 38.5;
    std::map<QString, int> seen;
    ClassicWeekSection shown = rows.weekSection(section, seen);
    EXPECT_EQ(shown.title, u"THIS WEEK, 1 of 2 posted"_s);
    EXPECT_FALSE(shown.isAllPosted);
    EXPECT_TRUE(shown.isShowMyPayPanel);
    // The hours are written with two decimals, so 38.5 becomes 38.50.
    EXPECT_EQ(shown.myPayTitle, u"Scheduled Hours: 38.50"_s);
    // The panel and its button are decided separately: a total of hours brings up the panel but
    // not the button.
    EXPECT_FALSE(shown.isShowMyPayButton);

    section.schedulesInfo = {};
    section.totalHours.reset();
    shown = rows.weekSection(section, seen);
    EXPECT_EQ(shown.title, u"THIS WEEK, 0 of 0 posted"_s);
    // No schedules count as all posted, since 0 of 0 leaves none open.
    EXPECT_TRUE(shown.isAllPosted);
    EXPECT_FALSE(shown.isShowMyPayPanel);
    // The title is still made when there is no total, with zero hours, although the panel that
    // would show it is hidden.
    EXPECT_EQ(shown.myPayTitle, u"Scheduled Hours: 0.00"_s);
}

TEST(ClassicWeekDetails, SummarisesAndSortsTheStatuses)
{
    // Flattens the rows to texts and appends (last) to each row without the normal divider, so one
    // list comparison checks order, wording and dividers.
    const auto titles = [](const ClassicWeekDetails &details) {
        QStringList out;
        for (const QVariant &row : details.rows) {
            const auto status = row.value<ClassicStatusRow>();
            out.append(status.title + (status.isShowedDivider ? u""_s : u" (last)"_s));
        }
        return out;
    };
    const ScheduleStatusModel a{u"A"_s, true, u"Schedule Status: Posted"_s};
    const ScheduleStatusModel b{u"B"_s, false, u"Schedule Status: In Progress"_s};
    const ScheduleStatusModel c{u"C"_s, false, u"Schedule Status: <Not Started>"_s};
    const ScheduleStatusModel lowerA{u"a"_s, true, u"Schedule Status: Posted"_s};

    // The statuses go in as B, A, C and have to come out sorted by name, whatever their posted
    // state.
    ClassicWeekDetails details = ClassicScheduleRows::weekDetails(u"THIS WEEK"_s, SchedulesInfoModel{3, 1, {b, a, c}});
    EXPECT_EQ(details.title, u"THIS WEEK, Schedules: 1 of 3 posted"_s);
    EXPECT_FALSE(details.isAllPosted);
    EXPECT_EQ(titles(details),
        (QStringList{u"A - Schedule Status: Posted"_s, u"B - Schedule Status: In Progress"_s,
            u"C - Schedule Status: <Not Started> (last)"_s}));

    // Upper case before lower; two entries named as the last both lose the normal divider.
    details = ClassicScheduleRows::weekDetails(u"NEXT WEEK"_s, SchedulesInfoModel{3, 3, {lowerA, a, lowerA}});
    // Three of three are posted, so the header is complete here, unlike the one of three above.
    EXPECT_TRUE(details.isAllPosted);
    // The names are compared with case, so A comes before a. The divider goes by the name of the
    // last entry and not by position, which is why the second row loses it as well.
    EXPECT_EQ(titles(details),
        (QStringList{u"A - Schedule Status: Posted"_s, u"a - Schedule Status: Posted (last)"_s,
            u"a - Schedule Status: Posted (last)"_s}));

    // A week without any information is written like one with no schedules: 0 of 0, complete and
    // without rows.
    details = ClassicScheduleRows::weekDetails(u"Mar 16 - Mar 22"_s, std::nullopt);
    EXPECT_EQ(details.title, u"Mar 16 - Mar 22, Schedules: 0 of 0 posted"_s);
    EXPECT_TRUE(details.isAllPosted);
    EXPECT_TRUE(details.rows.isEmpty());
}

} // namespace
} // namespace kv::test
