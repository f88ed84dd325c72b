// The shift form's rules without a server: the shift's times (past midnight, across clock changes), the
// added shift's start, the minor rule of an age, the day's overlaps, the warning pages and their order,
// the wizard's run, the violation and consent texts, and the note's character count.
#include "app/roster/rostertestsupport.h"

#include "shifteditor/employeechooser.h"
#include "shifteditor/notetext.h"
#include "shifteditor/savewarnings.h"
#include "shifteditor/shiftformrules.h"
#include "roster/configlookups.h"
#include "shifteditor/warningswizard.h"

#include "roster/daypartmatching.h"

#include "dto/calendar/storecalendar.h"
#include "dto/schedule/edittopostedscheduledto.h"
#include "dto/schedule/righttorest.h"
#include "dto/schedule/specialpayrulesdto.h"
#include "foundation/calendar.h"
#include "foundation/dateformatter.h"
#include "foundation/deviceenvironment.h"
#include "foundation/timezone.h"

#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace kv::test {
namespace {

// The zone is the store's, not the device's, so day steps and clock changes in these tests come
// out the same on a machine set to another zone.
Calendar storeCal()
{
    return clientCalendar(storeZone);
}

// Formats instants as the store's wall time. Without the zone in the options the text would depend
// on the zone the formatter falls back to.
DateFormatter storeFormat(const QString &pattern)
{
    DateFormatOptions options;
    options.timeZone = TimeZone::named(storeZone);
    return DateFormatter::withPattern(pattern, options);
}

/** A row of Eli's (502) of a day, from `start` for `minutes`. */
RosterShiftViewModel row(std::int64_t id, const QString &day, const QString &start, std::int64_t minutes,
    bool house = false, std::int64_t owner = 502)
{
    // A house row gets owner 0 whatever `owner` says, so a call with `house` set need not pass
    // one. The shift goes through `rowsOf` so that the row's start and end instants are worked out
    // by the same code that builds the roster's rows.
    return rowsOf({makeShift(id, house ? 0 : owner, day, start, minutes, 31, 1, 0, 0, house)}).front();
}

// Feeds `endAfter` a start instant and a wall-clock end, then measures the result with
// `durationMinutes`. The end moves to the next day only when its time is earlier than the start's,
// and the minutes are those that really pass.
TEST(ShiftTimes, EndsPastMidnightAndAcrossClockChanges)
{
    struct Case {
        const char *name;
        int month, day, startHour, endHour, endMinute;
        std::int64_t minutes;
    };
    // 22:00 to 06:00 is 480 minutes on a plain night, 420 when the clocks go forward on 8 March
    // and 540 when they go back on 1 November. Equal start and end times give 0, not a full day of
    // 1440.
    for (const Case &c : {Case{"overnight", 3, 3, 22, 6, 0, 480}, Case{"same_time_is_zero", 3, 3, 9, 9, 0, 0},
             Case{"into_summer_time", 3, 7, 22, 6, 0, 420}, Case{"into_winter_time", 10, 31, 22, 6, 0, 540},
             Case{"same_day", 3, 3, 9, 17, 30, 510}}) {
        SCOPED_TRACE(c.name);
        const Instant start = at(storeZone, 2026, c.month, c.day, c.startHour);
        const auto end = shiftform::endAfter(start, c.endHour, c.endMinute, storeCal());
        ASSERT_TRUE(end);
        EXPECT_EQ(shiftform::durationMinutes(start, *end), c.minutes);
    }
}

TEST(ShiftTimes, AnAddedShiftStartsAtTheLastEndOrNowRoundedToTheStep)
{
    // Ties go to the even multiple of the step.
    struct Case {
        int step, minute, hour, expectedHour, expectedMinute;
    };
    // With a step of 10, minute 5 is 0.5 steps and goes to 0, 15 is 1.5 steps and goes to 2, and
    // 25 is 2.5 steps and goes to 2 as well. 10:56 rounds up into the next hour. With a step of 15
    // there is no whole-minute tie: 7 falls to 0 and 8 rises to 15.
    for (const Case &c : {Case{10, 5, 10, 10, 0}, Case{10, 15, 10, 10, 20}, Case{10, 25, 10, 10, 20},
             Case{10, 56, 10, 11, 0}, Case{15, 7, 10, 10, 0}, Case{15, 8, 10, 10, 15}}) {
        SCOPED_TRACE(testing::Message() << c.step << " " << c.hour << ":" << c.minute);
        // The 20 seconds must be dropped before rounding. Counted in, 10:05:20 would lie past the
        // tie and go to 10:10 instead of 10:00.
        const Instant now = at(storeZone, 2026, 3, 9, c.hour, c.minute, 20);
        EXPECT_EQ(shiftform::addedShiftStart(std::nullopt, now, c.step, storeZone),
            at(storeZone, 2026, 3, 9, c.expectedHour, c.expectedMinute));
    }
    // The last shift runs from 09:00 for 240 minutes, so its end at 13:00 is the start of the
    // added one. The current time of 07:00 plays no part once there is a last end.
    EXPECT_EQ(shiftform::addedShiftStart(
                  row(1, u"2026-03-09"_s, u"09:00"_s, 240).shiftEnd, at(storeZone, 2026, 3, 9, 7), 15, storeZone),
        at(storeZone, 2026, 3, 9, 13));
}

TEST(ShiftTimes, AShiftAddedAfterMidnightKeepsTheFormsDay)
{
    // 20:00 plus 300 minutes ends at 01:00 on 10 March, so the day of the added start differs from
    // the day being edited.
    const RosterShiftViewModel late = row(1, u"2026-03-09"_s, u"20:00"_s, 300);
    // The real clock is harmless here, because the last end is given and takes precedence over
    // now.
    const Instant start = shiftform::addedShiftStart(late.shiftEnd, Instant::now(), 15, storeZone);
    // The date comes from the shift that is copied and only the time of day from `start`. Taking
    // both from `start` would put the new shift on 10 March.
    const ShiftDTOPtr added = shiftform::generateNewShift(*late.shiftDTO, start, storeFormat(u"HH:mm"_s));
    EXPECT_EQ(added->startDate, u"2026-03-09"_s) << "the form edits one day";
    EXPECT_EQ(added->startTime, u"01:00"_s);
    // The length is not copied: the source lasts 300 minutes, the new shift 60.
    EXPECT_EQ(added->duration, 60);
    // The source's id is 1. Carrying it over would make the new shift pass for the saved one,
    // since the overlap check and `fullState` match rows by id.
    EXPECT_EQ(added->shiftID, 0);
    EXPECT_EQ(added->ownerID, 502);
}

// The rules are searched in list order. A rule is taken when the age lies in its band, both ends
// included, and strict enforcement is explicitly on; the daily hours serve as a tag that tells
// which rule was found.
TEST(MinorRules, TheFirstStrictRuleOfTheAgeBandApplies)
{
    const auto rule = [](std::int64_t from, std::int64_t to, std::optional<bool> strict, double dailyHours) {
        MinorRuleConfigDTO config;
        config.strictEnforcementEnabled = strict;
        config.nonSessionDailyMaxHours = dailyHours;
        return MinorRuleDTO(0, 0, from, to, config);
    };
    // The bands overlap on purpose. Age 14 fits the first and third rules and gets the first, 3
    // hours; age 16 fits the second and third, skips the second as not strict, and gets 8 hours.
    const std::vector<MinorRuleDTO> rules{rule(14, 15, true, 3), rule(16, 17, false, 6), rule(14, 17, true, 8)};
    struct Case {
        std::optional<int> age;
        std::optional<double> hours;
    };
    // 13 and 18 lie just outside the outermost bands. An unknown age matches no rule rather than
    // falling back to the strictest one.
    for (const Case &c : {Case{14, 3.0}, Case{15, 3.0}, Case{16, 8.0}, Case{17, 8.0}, Case{18, std::nullopt},
             Case{13, std::nullopt}, Case{std::nullopt, std::nullopt}}) {
        SCOPED_TRACE(c.age.value_or(-1));
        const auto found = shiftform::enabledMinorRule(c.age, rules);
        EXPECT_EQ(found ? found->nonSessionDailyMaxHours : std::nullopt, c.hours);
    }
    EXPECT_FALSE(shiftform::enabledMinorRule(16, {rule(14, 17, std::nullopt, 8)})) << "absent counts as not strict";
}

// Spans are compared as half-open, so a shift may start at the minute another ends. House rows and
// the saved version of the edited shift itself are left out of the comparison.
TEST(DayOverlaps, TouchingIsFineInsideOrAcrossIsNot)
{
    const QString day = u"2026-03-09"_s;
    const auto morning = row(9101, day, u"09:00"_s, 240);
    struct Case {
        const char *name;
        RosterShiftViewModel value;
        bool overlaps;
    };
    // The saved shift runs 09:00 to 13:00. The last case has the same hours overlap as a real
    // conflict, 10:00 to 14:00, but carries id 9101 too: it replaces the saved row, and comparing
    // the two would stop a shift from being moved by an hour.
    for (const Case &c :
        {Case{"touching", row(0, day, u"13:00"_s, 60), false}, Case{"inside", row(0, day, u"10:00"_s, 60), true},
            Case{"starts_inside", row(0, day, u"12:00"_s, 120), true},
            Case{"ends_inside", row(0, day, u"08:00"_s, 120), true}, Case{"around", row(0, day, u"08:00"_s, 360), true},
            Case{"house_over_it", row(0, day, u"10:00"_s, 60, true), false},
            Case{"moved_saved_shift", row(9101, day, u"10:00"_s, 240), false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shiftform::overlapsWithin({c.value}, {morning}), c.overlaps);
    }
    // The state handed to the save: kept saved rows first, then the values; a replaced row is not kept.
    const auto afternoon = row(9102, day, u"13:00"_s, 240);
    const auto house = row(9105, day, u"11:00"_s, 300, true);
    // 9101 is edited, so its saved row gives way to the new value, which comes after the kept
    // 9102. The saved house row 9105 is left out of the state as well.
    const auto state = shiftform::fullState({row(9101, day, u"08:00"_s, 240)}, {morning, afternoon, house});
    EXPECT_EQ(idsOf(state), (std::vector<std::int64_t>{9102, 9101}));
}

// `newOwners` works on the result of `reassignedRows`, so it is not given rows that stayed with
// the employee or went to the house.
TEST(DayOverlaps, ReassignedRowsAndTheirOwners)
{
    const QString day = u"2026-03-09"_s;
    // 503 owns two of the rows, to show that an owner with several moved rows is named once.
    const std::vector<RosterShiftViewModel> state{row(1, day, u"09:00"_s, 60, false, 502),
        row(2, day, u"10:00"_s, 60, false, 503), row(3, day, u"11:00"_s, 60, true),
        row(4, day, u"12:00"_s, 60, false, 504), row(5, day, u"13:00"_s, 60, false, 503)};
    const auto moved = shiftform::reassignedRows(state, 502);
    EXPECT_EQ(idsOf(moved), (std::vector<std::int64_t>{2, 4, 5})) << "a row moved to the house is a plain save";
    EXPECT_EQ(shiftform::newOwners(moved), (std::vector<std::int64_t>{503, 504}));
}

// Rows hold their shift record through a pointer. Writing the reason into that record would change
// it for each holder of the row, even if the save is later cancelled, so `withReason` has to give
// the row a record of its own.
TEST(Reasons, AreStampedOnCopiesOnly)
{
    const auto original = row(9101, u"2026-03-09"_s, u"09:00"_s, 240);
    const auto stamped = shiftform::withReason({original}, u"Cover"_s, EditReasonType::voluntary, u"SICK"_s);
    EXPECT_EQ(stamped.front().shiftDTO->reasonCode, u"SICK"_s);
    EXPECT_FALSE(original.shiftDTO->reason) << "the roster's own record keeps no reason";
}

// A violation needs at least one cost record that is the employee's own, on the edited day and not
// a house shift, and no such record may be inside the estimate.
TEST(GoodFaithEstimate, OnlyWhenEveryOwnRecordOfTheDayIsOutside)
{
    const QString day = u"2026-03-09"_s;
    // The id and hours are the same in each record, so the outcome can turn only on owner, day,
    // house and the outside flag.
    const auto record = [&](std::int64_t owner, bool outside, bool house = false, const QString &on = u"2026-03-09"_s) {
        auto s = makeShift(1, owner, on, u"09:00"_s, 60, 31, 1, 0, 0, house);
        s->outsideGoodFaithEstimates = outside;
        return s;
    };
    // The edited row carries the day, 9 March, that the cost records are matched against.
    const std::vector edited{row(1, day, u"09:00"_s, 60)};
    struct Case {
        const char *name;
        std::optional<std::vector<ShiftDTOPtr>> cost;
        bool violation;
    };
    // After the house, other-employee and other-day records are filtered out, three of the cases
    // have nothing left. A plain "all are outside" test is true for an empty list, so emptiness
    // must be ruled out separately. Absent costs likewise give no violation.
    for (const Case &c : {Case{"all_outside", std::vector{record(502, true), record(502, true)}, true},
             Case{"one_inside", std::vector{record(502, true), record(502, false)}, false},
             Case{"only_house", std::vector{record(0, true, true)}, false},
             Case{"another_employee", std::vector{record(503, true)}, false},
             Case{"another_day", std::vector{record(502, true, false, u"2026-03-10"_s)}, false},
             Case{"no_costs", std::nullopt, false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shiftform::gfeViolation(c.cost, edited, 502), c.violation);
    }
}

// A part that holds the whole shift is chosen first; failing that, the one with the greatest
// overlap, and the earlier in the list on a tie.
TEST(DayParts, TheFormGivesAShiftTheDayPartThatHoldsItOrMeetsItMost)
{
    const std::vector<DayPartDTOPtr> meals{
        makeDayPart(1, u"Breakfast"_s, 6, 11), makeDayPart(2, u"Lunch"_s, 11, 15), makeDayPart(3, u"Dinner"_s, 15, 22)};
    struct Case {
        const char *name;
        std::vector<DayPartDTOPtr> parts;
        int fromHour, toHour;
        std::int64_t expected;
    };
    // The shift of 10 to 16 lies within Day, 9 to 17, so Day wins although Rush stands before it
    // in the list.
    const std::vector<DayPartDTOPtr> narrowFirst{makeDayPart(1, u"Rush"_s, 12, 13), makeDayPart(2, u"Day"_s, 9, 17)};
    const std::vector<DayPartDTOPtr> creditedFromStart{
        makeDayPart(1, u"Early"_s, 9, 10), makeDayPart(2, u"Late"_s, 14, 22)};
    // 10 to 14 meets Breakfast for one hour and Lunch for three, so Lunch is chosen. 9 to 13 meets
    // each for two, and Breakfast comes first. 22 to 23 only touches Dinner, so no part has any
    // overlap and the first in the list is given rather than none.
    for (const Case &c : {Case{"contained_ends_included", meals, 11, 15, 2}, Case{"overlaps_most", meals, 10, 14, 2},
             Case{"tie_goes_first", meals, 9, 13, 1}, Case{"touching_only", meals, 22, 23, 1},
             Case{"a_containing_part_wins_over_order", narrowFirst, 10, 16, 2},
             Case{"inside_part_credited_from_the_shifts_start", creditedFromStart, 8, 20, 2}}) {
        SCOPED_TRACE(c.name);
        const DayPartDTOPtr part = dayPartFor(
            c.parts, TimeSpan{at(storeZone, 2026, 3, 9, c.fromHour), at(storeZone, 2026, 3, 9, c.toHour)}, storeZone);
        ASSERT_TRUE(part);
        EXPECT_EQ(part->dayPartID, c.expected);
    }
}

// ---- warnings

SaveWarningInput warningInput(double dayOvertime, double weekOvertime, std::int64_t minPay, std::int64_t rtrPay)
{
    const QString day = u"2026-03-09"_s;
    SaveWarningInput input;
    input.employeeId = 502;
    input.clientTimeZoneName = storeZone;
    // The edited row and the cost record `today` share id 9101 and the day, as they stand for the
    // same shift before and after costing.
    input.justEdited = {row(9101, day, u"09:00"_s, 240)};
    auto today = makeShift(9101, 502, day, u"09:00"_s, 240, 31, 1, 4, dayOvertime);
    today->minPay = minPay;
    today->rtrPay = rtrPay;
    // The weekly overtime sits on another day's record than the edited shift. This tells the two
    // checks apart: the daily one looks at the edited day, the weekly one at the whole week's
    // records.
    auto other = makeShift(9108, 502, u"2026-03-10"_s, u"09:00"_s, 480, 31, 1, 8, weekOvertime);
    input.updatedCostWeekState = std::vector{today, other};
    // Two months before the shift. Tests of the notice period set their own period and move `now`
    // close to it.
    input.now = at(storeZone, 2026, 1, 5, 10);
    return input;
}

// Lets a test compare which pages came out and in what order in one step, with their texts left
// aside.
std::vector<WarningPage::Kind> kindsOf(const std::vector<WarningPage> &pages)
{
    std::vector<WarningPage::Kind> kinds;
    for (const auto &page : pages)
        kinds.push_back(page.kind);
    return kinds;
}

// The employees a shift may be given to: visible ones without an inactive certificate, by last name (ties
// in list order); a job or schedule id keeps those that hold it, and drops those without such a list at all.
TEST(EligibleEmployees, VisibleCertifiedHoldersByLastName)
{
    const auto employee = [](std::int64_t id, const QString &last) { return makeEmployee(id, last); };
    auto young = employee(1, u"Young"_s);
    young->assignedJobs = std::vector<JobDTOPtr>{makeJob(71, 31)};
    young->assignedSchedules = std::vector<ScheduleDTOPtr>{makeSchedule(31, u"Front"_s)};
    // This employee has neither a job list nor a schedule list, unlike the one further down whose
    // schedule list is present but empty. Both must drop out when a schedule is asked for.
    auto adams = employee(2, u"Adams"_s);
    auto hidden = employee(3, u"Baker"_s);
    hidden->visible = false;
    auto inactive = employee(4, u"Cole"_s);
    inactive->isScheduleInactiveCertificate = true;
    auto adamsToo = employee(5, u"Adams"_s);
    adamsToo->assignedJobs = std::vector<JobDTOPtr>{makeJob(72, 32)};
    adamsToo->assignedSchedules = std::vector<ScheduleDTOPtr>{};
    const std::vector<EmployeeDTOPtr> all{young, adams, hidden, inactive, adamsToo};
    const auto ids = [](const std::vector<EmployeeDTOPtr> &list) {
        std::vector<std::int64_t> out;
        for (const auto &e : list)
            out.push_back(e->id);
        return out;
    };
    // The two named Adams keep their list order, 2 before 5, which needs a stable sort or an
    // equivalent tie-break.
    EXPECT_EQ(ids(eligibleEmployees(all, std::nullopt, std::nullopt)), (std::vector<std::int64_t>{2, 5, 1}));
    EXPECT_EQ(ids(eligibleEmployees(all, 71, std::nullopt)), (std::vector<std::int64_t>{1}));
    EXPECT_EQ(ids(eligibleEmployees(all, std::nullopt, 31)), (std::vector<std::int64_t>{1}));
    // Job 72 is held by employee 5 and schedule 31 by employee 1. Nobody holds both, so the two
    // filters must apply together and not as alternatives.
    EXPECT_TRUE(eligibleEmployees(all, 72, 31).empty());
}

// `holdsJobFrom` compares the assignment's start date with the instant's day in the store. It
// answers only whether a known start date stands in the way: a job with no dated entry, or one
// whose date can't be read, passes.
TEST(EligibleEmployees, TheEditFormOffersAJobFromItsFirstStoreDayWhateverTheDevicesCalendar)
{
    auto eli = makeEmployee(502, u"Eli"_s);
    eli->assignedJobsEffectiveDates = std::vector<UserJobEffectiveDatesDTOPtr>{
        std::make_shared<const UserJobEffectiveDatesDTO>(
            UserJobEffectiveDatesDTO{.employeeId = 502, .jobId = 72, .startDate = u"2026-03-10"_s}),
        std::make_shared<const UserJobEffectiveDatesDTO>(
            UserJobEffectiveDatesDTO{.employeeId = 502, .jobId = 71, .startDate = u"soon"_s})};
    const auto undated = makeEmployee(503, u"Fay"_s);
    // These locales bring other calendars and digits; in the Buddhist calendar, for example, 2026
    // is written 2569. If the dates were read or written with the device's locale, the comparison
    // with 2026-03-10 would fail.
    for (const char *locale : {"en_US", "th_TH@calendar=buddhist", "ar_EG", "ja_JP@calendar=japanese"}) {
        SCOPED_TRACE(locale);
        // Each pass copies the current environment and changes the locale alone. The guard lives
        // for one pass, so the locales don't pile up.
        DeviceEnvironment device = *DeviceEnvironment::current();
        device.localeId = QLatin1String(locale);
        ScopedDeviceEnvironment env(device);
        // The last minute of 9 March and the first of 10 March, both in the store's zone, pin the
        // change to the store's midnight.
        EXPECT_FALSE(holdsJobFrom(*eli, 72, at(storeZone, 2026, 3, 9, 23, 59), storeZone)) << "the day before";
        EXPECT_TRUE(holdsJobFrom(*eli, 72, at(storeZone, 2026, 3, 10), storeZone)) << "the first day";
        EXPECT_TRUE(holdsJobFrom(*eli, 71, at(storeZone, 2026, 3, 9), storeZone)) << "an unreadable start";
        EXPECT_TRUE(holdsJobFrom(*eli, 74, at(storeZone, 2026, 3, 9), storeZone)) << "an undated job";
        EXPECT_TRUE(holdsJobFrom(*undated, 72, at(storeZone, 2026, 3, 9), storeZone)) << "no dated assignments";
    }
}

TEST(EmployeeChooserLines, WellnessMarksMinorBadgesAndRangeTimesAsTheUserReadsThem)
{
    auto lena = makeEmployee(507, QStringLiteral("Hoffmann"));
    lena->isMinor = true;
    lena->assignedWellnessStatus = WellnessStatusAggregator::safeToWork;
    auto sam = makeEmployee(508, QStringLiteral("Whitfield"));
    sam->assignedWellnessStatus = WellnessStatusAggregator::noData;
    AvailabilityEntryDTO partial;
    partial.employeeId = 507;
    partial.approvalStatus = EffectiveDayStatus::approved;
    // The times are stored as 24-hour text, while the chooser's line shows them as 9:00 AM and
    // 1:30 PM.
    partial.ranges = {AvailabilityRangeEntryDTO{1, 0, QStringLiteral("09:00"), QStringLiteral("13:30"), WeekDay::mon}};
    const EmployeeChooser::Availability availability{{507, {partial}}};
    // An employee can have several rows under one id, here the employee line and the range line
    // below it, so the search needs the kind as well.
    const auto lineOf = [](const EmployeeChooser &chooser, int kind, double id) {
        const auto &items = chooser.items();
        const auto found = std::find_if(items.begin(), items.end(),
            [&](const EmployeeChooserRow &r) { return r.kind == kind && r.employeeId == id; });
        return found == items.end() ? std::optional<EmployeeChooserRow>() : std::optional(*found);
    };

    // The last argument turns the wellness marks on. The second chooser below has it off for the
    // same employee, so the missing mark there comes from that flag and not from her status.
    const EmployeeChooser shown({lena, sam}, QStringLiteral("Select an employee"), 1, availability, std::nullopt, true);
    const auto lenaLine = lineOf(shown, EmployeeChooserRow::Employee, 507);
    ASSERT_TRUE(lenaLine);
    EXPECT_EQ(lenaLine->wellness, QStringLiteral("wellness-green"));
    EXPECT_TRUE(lenaLine->minor) << "the badge stays beside the wellness mark";
    EXPECT_EQ(lineOf(shown, EmployeeChooserRow::Employee, 508)->wellness, QString()) << "no data, no mark";
    const auto range = lineOf(shown, EmployeeChooserRow::Range, 507);
    ASSERT_TRUE(range);
    EXPECT_EQ(range->text, QStringLiteral("available 9:00 AM - 1:30 PM"));

    const EmployeeChooser hidden({lena}, QStringLiteral("Select an employee"), 1, availability, std::nullopt, false);
    EXPECT_EQ(lineOf(hidden, EmployeeChooserRow::Employee, 507)->wellness, QString())
        << "without permission 400 or the store's survey";
}

TEST(SaveWarnings, OvertimeIsDailyBeforeWeeklyWithItsHours)
{
    using K = WarningPage::Kind;
    // The input has weekly overtime too, yet only the daily page appears: the weekly page is a
    // fallback, not a second warning.
    const auto daily = savewarnings::pages(warningInput(1.5, 6, 0, 0));
    ASSERT_EQ(kindsOf(daily), std::vector{K::dailyOvertime});
    EXPECT_EQ(daily.front().title, u"Overtime Warning"_s);
    EXPECT_EQ(daily.front().message,
        u"Scheduling this shift will result in Daily OT of 1.50 hours for this employee. Are you sure you want to continue?"_s);
    const auto weekly = savewarnings::pages(warningInput(0, 1.0, 0, 0));
    ASSERT_EQ(kindsOf(weekly), std::vector{K::weeklyOvertime});
    // Exactly 1.00 takes the singular "hour", where 1.50 above takes "hours".
    EXPECT_TRUE(weekly.front().message.contains(u"Weekly OT of 1.00 hour for"_s));
    EXPECT_TRUE(savewarnings::pages(warningInput(0, 0, 0, 0)).empty()) << "nothing applies: no wizard";
}

TEST(SaveWarnings, PenaltiesNeedACostAndTheirConditions)
{
    using K = WarningPage::Kind;
    // One cent is enough for the page; there is no lower threshold above zero.
    const auto minimum = savewarnings::pages(warningInput(0, 0, 1, 0));
    ASSERT_EQ(kindsOf(minimum), std::vector{K::minimumShift});
    EXPECT_EQ(minimum.front().message,
        u"This has the potential to incur a pay exception cost of "_s + savewarnings::centsText(1)
            + u" due to Minimum Shift penalty pay"_s);
    EXPECT_TRUE(savewarnings::centsText(1250).startsWith(u'$') && savewarnings::centsText(1250).endsWith(u"12.50"_s));

    // The cost is well above zero, so the page is missing because of the deleted row alone.
    auto deleted = warningInput(0, 0, 1500, 0);
    deleted.deleted = {row(9102, u"2026-03-09"_s, u"13:00"_s, 240)};
    EXPECT_TRUE(savewarnings::pages(deleted).empty()) << "no minimum-shift page beside deletions";

    // Two hours of overtime and a minimum-shift cost are both present, and the edited row being a
    // house shift suppresses both.
    auto house = warningInput(2, 0, 1500, 0);
    house.justEdited = {row(9105, u"2026-03-09"_s, u"11:00"_s, 300, true)};
    EXPECT_TRUE(savewarnings::pages(house).empty()) << "a house shift has no overtime or penalties";

    // Right to rest: 10 hours between shifts; the day before ended at 23:00.
    const auto restInput = [](int betweenHours, int previousEndHour) {
        auto input = warningInput(0, 0, 0, 2500);
        auto rest = std::make_shared<RightToRest>();
        rest->betweenHours = betweenHours;
        auto rules = std::make_shared<SpecialPayRulesDTO>();
        rules->rightToRest = rest;
        auto pay = std::make_shared<SpecialPayTemplateDTO>();
        pay->rules = rules;
        input.specialPay = pay;
        // The previous shift starts at 15:00, so an end at 23:00 makes it (23 - 15) * 60 = 480
        // minutes long.
        const int minutes = (previousEndHour - 15) * 60;
        input.previousDayShifts = std::vector{row(9000, u"2026-03-08"_s, u"15:00"_s, minutes)};
        return input;
    };
    // From 23:00 to the edited shift's 09:00 is 10 hours. That is short of 12, so the page
    // appears; a requirement of 10 is met exactly. The penalty of 2500 cents is present in each of
    // these inputs, so a cost alone does not bring up the page.
    EXPECT_EQ(kindsOf(savewarnings::pages(restInput(12, 23))), std::vector{K::rightToRest});
    EXPECT_TRUE(savewarnings::pages(restInput(10, 23)).empty()) << "exactly the rest required is enough";
    EXPECT_TRUE(savewarnings::pages(restInput(0, 23)).empty()) << "no rest rule";
}

TEST(SaveWarnings, EveryPageInItsOrderAndTheReasonInsideTheNoticePeriod)
{
    using K = WarningPage::Kind;
    auto input = warningInput(2, 0, 1500, 2500);
    auto rest = std::make_shared<RightToRest>();
    rest->betweenHours = 12;
    auto posted = std::make_shared<EditToPostedScheduleDTO>();
    posted->startTimeStrategy = StartTimeStrategy::shiftStartDate;
    auto rules = std::make_shared<SpecialPayRulesDTO>();
    rules->rightToRest = rest;
    rules->editToPostedSchedule = posted;
    auto pay = std::make_shared<SpecialPayTemplateDTO>();
    pay->rules = rules;
    input.specialPay = pay;
    // 480 minutes from 15:00 end at 23:00, which leaves 10 of the 12 hours of rest required.
    input.previousDayShifts = std::vector{row(9000, u"2026-03-08"_s, u"15:00"_s, 480)};
    input.noticePeriod = 7;
    // The shift starts 2026-03-09 09:00; seven days before that instant's hour is the last "now" inside.
    input.now = at(storeZone, 2026, 3, 2, 9, 40);
    // Present but empty, which is not the same as absent: it makes the amount on the reason page 0
    // instead of leaving it unset.
    input.predictabilityPay = std::vector<PredictabilityPayDTO>{};
    EXPECT_EQ(kindsOf(savewarnings::pages(input)),
        (std::vector{K::dailyOvertime, K::minimumShift, K::rightToRest, K::editReason}));
    EXPECT_EQ(savewarnings::pages(input).back().predictabilityPayAmount, 0.0) << "records present but none: 0";
    // Seven days later is 08:59 on 9 March, a minute short of the start. The clocks go forward on
    // 8 March, so the days must be counted on the calendar: 168 elapsed hours would end at 09:59
    // and wrongly count as inside. The other three pages don't depend on the period and remain.
    input.now = at(storeZone, 2026, 3, 2, 8, 59);
    EXPECT_EQ(savewarnings::pages(input).size(), 3u) << "outside the notice period";

    input.now = at(storeZone, 2026, 3, 5, 9);
    // With codes to offer, the reason page changes its kind but keeps its place at the end.
    input.reasonCodes = std::vector<ShiftEditReasonCodePtr>{
        std::make_shared<const ShiftEditReasonCode>(ShiftEditReasonCode{1, 1, u"SICK"_s, EditReasonType::involuntary})};
    EXPECT_EQ(savewarnings::pages(input).back().kind, K::editReasonCodes);
}

// The work-week strategy: inside the notice period while the start of the shift's work week, less a minute,
// is within it; no work week known, no page.
TEST(SaveWarnings, TheWorkWeekStrategyCountsFromTheWeeksStart)
{
    // No overtime and no penalties, so the reason page is the only one that can come up.
    auto input = warningInput(0, 0, 0, 0);
    auto posted = std::make_shared<EditToPostedScheduleDTO>();
    posted->startTimeStrategy = StartTimeStrategy::workWeekStart;
    auto rules = std::make_shared<SpecialPayRulesDTO>();
    rules->editToPostedSchedule = posted;
    auto pay = std::make_shared<SpecialPayTemplateDTO>();
    pay->rules = rules;
    input.specialPay = pay;
    input.noticePeriod = 7;
    std::optional<Instant> asked;
    // Records the day it is asked about, so the test can check that the lookup gets the store's
    // midnight of 9 March and not the shift's 09:00 start.
    input.workWeekStart = [&asked](Instant day) {
        asked = day;
        return std::optional(at(storeZone, 2026, 3, 8, 0));
    };
    const Instant start = at(storeZone, 2026, 3, 9, 9);
    // The week's start less a minute is 7 March 23:59. Seven days from now is 8 March 00:10, which
    // reaches it.
    input.now = at(storeZone, 2026, 3, 1, 0, 10);
    EXPECT_TRUE(savewarnings::shouldShowSpecialPayModal(start, input));
    EXPECT_EQ(asked, at(storeZone, 2026, 3, 9, 0)) << "the week of the shift's day in the store";
    EXPECT_EQ(savewarnings::pages(input).back().kind, WarningPage::Kind::editReason);
    // Seven days from here is 7 March 23:50, nine minutes short of 23:59.
    input.now = at(storeZone, 2026, 2, 28, 23, 50);
    EXPECT_FALSE(savewarnings::shouldShowSpecialPayModal(start, input)) << "the week starts past the notice period";
    // Back to a time that was inside, so that only the unknown work week can turn the answer to
    // false.
    input.now = at(storeZone, 2026, 3, 1, 0, 10);
    input.workWeekStart = [](Instant) { return std::optional<Instant>(); };
    EXPECT_FALSE(savewarnings::shouldShowSpecialPayModal(start, input));
    input.noticePeriod = std::nullopt;
    // The week is known again, which leaves the absent notice period as the sole reason for the
    // answer.
    input.workWeekStart = [](Instant) { return std::optional(at(storeZone, 2026, 3, 8, 0)); };
    EXPECT_FALSE(savewarnings::shouldShowSpecialPayModal(start, input)) << "no notice period";
}

// ---- the wizard

std::vector<WarningPage> infoPages(int count)
{
    // Information pages need no input, so `done` can move on from them at once. Each title carries
    // the page's index, which shows which page the wizard stands on.
    std::vector<WarningPage> pages;
    for (int i = 0; i < count; ++i)
        pages.push_back(WarningPage{WarningPage::Kind::minimumShift, u"Page %1"_s.arg(i), {}, {}, std::nullopt});
    return pages;
}

// The wizard ends once, by completion or by cancelling, and whatever is called after that has no
// effect. A second `completed` would hand the result to its receiver twice.
TEST(WarningsWizardRun, DoneWalksThePagesAndCompletesOnce)
{
    WarningsWizard wizard(infoPages(3), {});
    QSignalSpy completed(&wizard, &WarningsWizard::completed);
    QSignalSpy cancelled(&wizard, &WarningsWizard::cancelled);
    // Index and title are read before each `done`, so the third call, made on the last page, is
    // the one that completes.
    for (int page = 0; page < 3; ++page) {
        EXPECT_EQ(wizard.pageIndex(), page);
        EXPECT_EQ(wizard.title(), u"Page %1"_s.arg(page));
        wizard.done();
    }
    // Both calls come after completion and must emit nothing: `completed` stays at one and
    // `cancelled` at none.
    wizard.done();
    wizard.cancel();
    ASSERT_EQ(completed.size(), 1);
    EXPECT_FALSE(completed.front().front().value<std::optional<ShiftEditReasonDTO>>())
        << "an information page gives no reason";
    EXPECT_TRUE(cancelled.isEmpty());

    WarningsWizard other(infoPages(2), {});
    QSignalSpy otherCompleted(&other, &WarningsWizard::completed);
    QSignalSpy otherCancelled(&other, &WarningsWizard::cancelled);
    // Moves to the last page first, where a further `done` would complete if the cancel had not
    // already ended the run.
    other.done();
    other.cancel();
    other.done();
    EXPECT_EQ(otherCancelled.size(), 1);
    EXPECT_TRUE(otherCompleted.isEmpty()) << "cancel on the last page never completes";
}

TEST(WarningsWizardRun, TheReasonPagesWaitForAKindOrCodeAndAComment)
{
    // The page holds the amount in whole currency units, 12.5, while `centsText` takes cents,
    // hence the 1250 below.
    WarningPage reason{WarningPage::Kind::editReason, u"Edit Reason"_s, {}, {}, 12.5};
    WarningsWizard plain({reason}, {});
    // The kind is already set to voluntary, so it is the empty comment that holds Done back.
    EXPECT_FALSE(plain.doneEnabled());
    EXPECT_EQ(plain.commentError(), u"Field required!"_s) << "the comment is asked for";
    EXPECT_TRUE(plain.costWarning().isEmpty()) << "voluntary from the start";
    // True means involuntary. The cost warning belongs to that kind alone and goes away again when
    // the choice returns to voluntary.
    plain.chooseKind(true);
    EXPECT_TRUE(plain.costWarning().contains(savewarnings::centsText(1250)));
    plain.chooseKind(false);
    EXPECT_TRUE(plain.costWarning().isEmpty());
    // 160 characters is the most a comment may have. The refused text is not stored in part
    // either: Done stays disabled afterwards.
    EXPECT_FALSE(plain.setComment(QString(161, u'x')));
    EXPECT_FALSE(plain.doneEnabled());
    EXPECT_TRUE(plain.setComment(QString(160, u'x')));
    EXPECT_TRUE(plain.doneEnabled());
    EXPECT_TRUE(plain.commentError().isEmpty());
    QSignalSpy completed(&plain, &WarningsWizard::completed);
    plain.done();
    ASSERT_EQ(completed.size(), 1);
    // The signal carries the reason as an optional. It holds voluntary, the last kind chosen, and
    // no code, since this page offers none.
    const auto given = completed.front().front().value<std::optional<ShiftEditReasonDTO>>();
    ASSERT_TRUE(given);
    EXPECT_EQ(given->reasonType, EditReasonType::voluntary);
    EXPECT_FALSE(given->reasonCode);

    const auto code = [](std::int64_t id, const char *text, EditReasonType type) {
        return std::make_shared<const ShiftEditReasonCode>(ShiftEditReasonCode{id, 1, QString::fromLatin1(text), type});
    };
    WarningPage codesPage{WarningPage::Kind::editReasonCodes, u"Edit Reason"_s, {}, {}, std::nullopt};
    // The wizard splits the codes by type into two lists, each with its own indexes from 0.
    WarningsWizard codes(
        {codesPage}, {code(1, "SICK", EditReasonType::involuntary), code(2, "SWAP", EditReasonType::voluntary)});
    EXPECT_EQ(codes.voluntaryCodes(), QStringList{u"SWAP"_s});
    EXPECT_EQ(codes.involuntaryCodes(), QStringList{u"SICK"_s});
    ASSERT_TRUE(codes.setComment(u"Called in"_s));
    EXPECT_FALSE(codes.doneEnabled()) << "a code must be chosen";
    // Index 0 of the voluntary list is SWAP and index 0 of the involuntary list is SICK. The
    // second choice replaces the first, so the reason below holds SICK and its type, not both
    // codes.
    codes.chooseCode(false, 0);
    codes.chooseCode(true, 0);
    EXPECT_TRUE(codes.selectedCodeInvoluntary()) << "one choice across both lists";
    EXPECT_TRUE(codes.costWarning().isEmpty()) << "no amount: no cost section";
    const auto chosen = codes.reason();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->reasonCode, u"SICK"_s);
    EXPECT_EQ(chosen->reasonType, EditReasonType::involuntary);
}

// ---- texts

TEST(ViolationMessages, OncePerKindInDisplayOrderWithTheLimit)
{
    // Three limits are set and the weekly hours are left out, so the last rule of the second
    // record has no number to show.
    MinorRuleConfigDTO config;
    config.sessionWeeklyMaxDays = 5;
    config.sessionSchoolDayEarliestStart = u"07:00"_s;
    config.nonSessionDailyMaxHours = 8;
    using R = ViolatedRulesDTO::RuleType;
    // The daily hours are broken in both records but give one message. The weekly days come first
    // here and last in the result, so the order is a fixed one and not that of the records.
    const std::vector<ViolatedRulesDTO> records{
        ViolatedRulesDTO{1, {R::sessionWeeklyMaxDays, R::nonSessionDailyMaxHours}},
        ViolatedRulesDTO{
            2, {R::nonSessionDailyMaxHours, R::sessionSchoolDayEarliestStart, R::nonSessionWeeklyMaxHours}}};
    // Hours are written with a decimal, 8.0, and days as a whole number, 5.
    EXPECT_EQ(savewarnings::violationMessages(records, config),
        (QStringList{u"Shift can't start before 07:00."_s, u"Max hours for the day can only be 8.0."_s,
            u"Max days per week can only be 5 days."_s}))
        << "a kind without a configured limit gives no message";
}

// `consentText` picks singular or plural by the count and adds paragraphs for the amounts;
// `consentEmphasis` returns the sentences to be set in bold. Those must match the text letter for
// letter, or they could not be found in it.
TEST(ConsentTexts, WordingByCountAndTheAmountsInBold)
{
    const ShiftConsentType variance{ShiftConsentType::WorkWeekVariance{}};
    EXPECT_TRUE(savewarnings::consentText(variance, 1).startsWith(u"This shift exceeds the allowed variance"_s));
    // A count of 0 takes the singular wording, so only counts above one read "These shifts".
    EXPECT_TRUE(savewarnings::consentText(variance, 0).startsWith(u"This shift exceeds"_s));
    EXPECT_TRUE(savewarnings::consentText(variance, 3).startsWith(u"These shifts exceed the allowed variance"_s));
    EXPECT_TRUE(savewarnings::consentEmphasis(variance, 3).isEmpty());

    const ShiftConsentType premium{ShiftConsentType::PredictabilityPay{12.5}};
    const QString text = savewarnings::consentText(premium, 2);
    EXPECT_TRUE(text.startsWith(u"These shifts violate Fair Workweek and require employee consent"_s));
    // The consent amounts show the cents they have, at most two digits of them: 12.5, not 12.50.
    const QString premiumSentence = u"The employee will also be paid a "_s + savewarnings::centsText(1250).chopped(1)
        + u" premium upon consent."_s;
    // Checks the expected sentence itself, so that a change in `centsText` shows up here and not
    // as a puzzling mismatch below.
    EXPECT_TRUE(premiumSentence.contains(u"12.5 premium"_s));
    EXPECT_TRUE(text.contains(premiumSentence)) << text.toStdString();
    EXPECT_EQ(savewarnings::consentEmphasis(premium, 2), QStringList{premiumSentence});
    // A third decimal is rounded, not cut: 12.346 becomes 12.35.
    EXPECT_TRUE(savewarnings::consentText(ShiftConsentType{ShiftConsentType::PredictabilityPay{12.346}}, 1)
                    .contains(u"12.35 premium"_s));
    EXPECT_FALSE(text.contains(u"Right to Rest"_s));
    EXPECT_EQ(savewarnings::consentEmphasis(premium, 2).size(), 1);
    // An amount of zero drops the premium sentence altogether instead of announcing a payment of
    // 0.
    EXPECT_FALSE(savewarnings::consentText(ShiftConsentType{ShiftConsentType::PredictabilityPay{0.0}}, 1)
                     .contains(u"premium"_s));

    // The first value is the premium, absent here, and the second the penalty. Each brings its own
    // sentence, so this text has the penalty without a premium.
    const ShiftConsentType rest{ShiftConsentType::Rtr{std::nullopt, 40}};
    const QString restText = savewarnings::consentText(rest, 1);
    // `centsText` of 4000 ends in 40.00; cutting three characters removes the point and both
    // zeros.
    EXPECT_TRUE(restText.contains(u"In addition, this shift violates the employee's Right to Rest. If no consent is "
                                  u"granted by the employee and the shift is worked, there will be a "_s
        + savewarnings::centsText(4000).chopped(3) + u" penalty"_s))
        << restText.toStdString();
    EXPECT_FALSE(restText.contains(u"premium"_s));
    // 40, not 40.00.
    EXPECT_EQ(savewarnings::consentEmphasis(rest, 1),
        QStringList{u"If no consent is granted by the employee and the shift is worked, there will be a "_s
            + savewarnings::centsText(4000).chopped(3) + u" penalty payable to the employee."_s});
    // The opposite case: a premium of 5 and a penalty of 0.
    EXPECT_FALSE(
        savewarnings::consentText(ShiftConsentType{ShiftConsentType::Rtr{5.0, 0}}, 1).contains(u"Right to Rest"_s))
        << "no penalty: no Right-to-Rest paragraph";
}

TEST(NoteText, CountsWhatTheUserSeesAndRefusesPastTheLimit)
{
    // The letter and its combining accent are two code units but one visible character. The note's
    // limit is counted in the latter.
    EXPECT_EQ(graphemeCount(u"e\u0301"_s), 1);
    // Several code points joined into one symbol also count once, where `QString::size` would give
    // a much higher number.
    EXPECT_EQ(
        graphemeCount(QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7")),
        1);
    EXPECT_EQ(graphemeCount(u"note"_s), 4);

    ShiftNoteEditor editor(QString(), u"Eli Brook"_s);
    // A text of exactly the limit is accepted and one more is refused. The refused text leaves the
    // accepted one in place, as the size check shows.
    EXPECT_TRUE(editor.proposeText(QString(ShiftNoteEditor::limit, u'a')));
    EXPECT_FALSE(editor.proposeText(QString(ShiftNoteEditor::limit + 1, u'a')));
    EXPECT_EQ(editor.text().size(), ShiftNoteEditor::limit);
    // One code unit longer than the limit but exactly at it in visible characters. A check on
    // `size()` would refuse it.
    const QString accented = QString(ShiftNoteEditor::limit - 1, u'a') + u"e\u0301"_s;
    EXPECT_TRUE(editor.proposeText(accented)) << "a letter with its accent counts once";

    // The editor is opened on a note five characters too long. Taking one off still leaves it past
    // the limit and is refused, so a proposal is judged by its own length and not by whether it is
    // shorter than the current text.
    ShiftNoteEditor over(QString(ShiftNoteEditor::limit + 5, u'a'), QString());
    EXPECT_FALSE(over.proposeText(QString(ShiftNoteEditor::limit + 4, u'a'))) << "still past the limit";
    EXPECT_TRUE(over.proposeText(QString())) << "clearing is always allowed";
}

} // namespace
} // namespace kv::test
