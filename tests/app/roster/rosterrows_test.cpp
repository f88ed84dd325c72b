// How loaded records become the roster: employees' assignments and minor marks, rows, the stored
// filter, the list's sections, day parts and availability, and the assembly of one load.

#include "rostertestsupport.h"

#include "dto/preconsent/preconsentdto.h"
#include "dto/rules/breakrule.h"
#include "dto/rules/breakruleconfig.h"
#include "dto/rules/breakruleemployeemapping.h"
#include "dto/rules/breakruleset.h"
#include "dto/schedule/schedulestatusdto.h"
#include "dto/schedule/shiftsfilterdto.h"
#include "dto/schedule/userjobeffectivedatesdto.h"
#include "foundation/deviceenvironment.h"
#include "foundation/timezone.h"
#include "roster/availabilityinversion.h"
#include "roster/daypartmatching.h"
#include "roster/employeeassignment.h"
#include "roster/rosterassembly.h"
#include "roster/rosterfilter.h"
#include "roster/rostersections.h"
#include "roster/overlappolicy.h"
#include "roster/schedulepostingrules.h"
#include "roster/weekhours.h"

#include <map>

namespace kv::test {
namespace {

// GoogleTest builds the listed test's name from this text, so a case's name must be unique within
// its suite and hold nothing but letters, digits and underscores. It works for any case type with
// a name member.
template <class Case> std::string caseName(const testing::TestParamInfo<Case> &info)
{
    return info.param.name;
}

// Births below are made at wall-clock times in this zone, and the same zone is handed to
// ageAtWorkWeekStart to read them back. Changing one without the other would shift births by hours
// and move the cases that sit on a boundary.
const QString chicago = QStringLiteral("America/Chicago");

// This text must name the same day as the instants built with at(storeZone, 2026, 3, 9): the
// assembly tests pass both the text and the instant for one day.
QString monday()
{
    return QStringLiteral("2026-03-09");
}

// Instants count seconds while births are kept in milliseconds, hence the factor of 1000. Leaving
// out the clock time gives midnight in the zone, the exact moment the boundary cases rely on.
double birthMillis(const QString &zone, int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return at(zone, year, month, day, hour, minute, second).secondsSince1970 * 1000.0;
}

// ---- ages at the start of the work week

struct AgeCase {
    const char *name;
    double birth; ///< milliseconds, as the server keeps them
    Instant weekStart;
    QString storeZone;
    // Empty means that no age can be worked out, which is different from 0, the age expected for
    // someone born after the week.
    std::optional<int> age;
};

class AgeAtWeekStart : public testing::TestWithParam<AgeCase> {};

// Each case runs under three device zones, so a calculation that slipped back to the device's
// local time would give a different age in at least one of the boundary cases.
TEST_P(AgeAtWeekStart, CountsWholeYearsOfWallClocks)
{
    const auto &c = GetParam();
    // The device's own zone plays no part: try it on either side of the date line.
    for (const char *device : {"Pacific/Kiritimati", "Pacific/Pago_Pago", "America/New_York"}) {
        DeviceEnvironment env = DeviceEnvironment::system();
        env.timeZoneId = QString::fromLatin1(device);
        // The override needs a named object: an unnamed temporary would be destroyed at the end of
        // this statement, before the age is computed.
        const ScopedDeviceEnvironment scoped(env);
        const auto age = ageAtWorkWeekStart(c.birth, c.weekStart, c.storeZone, *TimeZone::named(chicago));
        EXPECT_EQ(age, c.age) << device;
        // The age is tested for presence before it is read. An unknown age is expected to give no
        // minor mark, just as 18 does.
        EXPECT_EQ(isMinorAt(age), c.age && *c.age < 18) << device;
    }
}

// The ages turn on exact boundaries. A birth on 9 March 2008 at 00:00 has completed 18 years when
// the week starts on 9 March 2026 at 00:00; one second later leaves 17. A birth on 29 February
// 2008 is still 17 on 28 February 2026.
INSTANTIATE_TEST_SUITE_P(Cases, AgeAtWeekStart,
    testing::Values(
        AgeCase{"eighteen_at_week_start", birthMillis(chicago, 2008, 3, 9), at(storeZone, 2026, 3, 9), storeZone, 18},
        AgeCase{"a_second_later_is_a_minor", birthMillis(chicago, 2008, 3, 9, 0, 0, 1), at(storeZone, 2026, 3, 9),
            storeZone, 17},
        AgeCase{"eighteen_the_next_day", birthMillis(chicago, 2008, 3, 10), at(storeZone, 2026, 3, 9), storeZone, 17},
        // The week start carries the time of the day it was asked for; the week starts at the day's midnight.
        AgeCase{"week_start_with_clock_time", birthMillis(chicago, 2008, 3, 9, 12), at(storeZone, 2026, 3, 9, 15),
            storeZone, 17},
        // The week starting on the day summer time begins (no 02:00 that night).
        AgeCase{"week_of_spring_forward", birthMillis(chicago, 2008, 3, 8), at(storeZone, 2026, 3, 8), storeZone, 18},
        // A store east of the date line: its Monday midnight is Sunday in Chicago, yet its own day counts.
        AgeCase{"store_ahead_of_the_server", birthMillis(chicago, 2008, 3, 9),
            at(QStringLiteral("Pacific/Auckland"), 2026, 3, 9), QStringLiteral("Pacific/Auckland"), 18},
        AgeCase{"leap_day_birthday", birthMillis(chicago, 2008, 2, 29), at(storeZone, 2026, 2, 28), storeZone, 17},
        AgeCase{"born_after_the_week", birthMillis(chicago, 2027, 1, 1), at(storeZone, 2026, 3, 9), storeZone, 0},
        AgeCase{"unknown_store_zone", birthMillis(chicago, 2000, 1, 1), at(storeZone, 2026, 3, 9),
            QStringLiteral("Mars/Olympus"), std::nullopt}),
    caseName<AgeCase>);

// A birth of 0 is a readable moment, the start of 1970, so the missing age here can come from
// nothing but the missing week start.
TEST(AgeAtWeekStartEdges, NoWeekStartGivesNoAgeAndNoMinorMark)
{
    EXPECT_FALSE(ageAtWorkWeekStart(0, std::nullopt, storeZone, *TimeZone::named(chicago)));
    EXPECT_FALSE(isMinorAt(std::nullopt));
}

// ---- the minor rule of a state's age bands

struct MinorRuleCase {
    const char *name;
    double birth;
    Instant weekStart;
    // Empty when no rule applies, whether because no band holds the age or because the band that
    // does is not enforced.
    std::optional<std::int64_t> rule; ///< the id of the rule that applies
};

class MinorRuleByAge : public testing::TestWithParam<MinorRuleCase> {};

// The order of the list matters: bands 3 and 4 cover the same ages and are both enforced, so the
// result for a 16- or 17-year-old shows that the first listed one wins. Band 5 has no enforcement
// value at all, which must count the same as false.
std::vector<MinorRuleDTO> stateBands()
{
    // One number fills both leading arguments, and it is the number rule->id() returns, so the
    // expected results can name a band by it.
    const auto band = [](std::int64_t id, std::int64_t from, std::int64_t to, std::optional<bool> strict) {
        MinorRuleConfigDTO config;
        config.strictEnforcementEnabled = strict;
        return MinorRuleDTO(id, id, from, to, config);
    };
    // Under-14s are listed but not enforced; 14-15 and 16-17 each have their limits.
    return {band(1, 12, 13, false), band(2, 14, 15, true), band(3, 16, 17, true), band(4, 16, 17, true),
        band(5, 0, 11, std::nullopt)};
}

TEST_P(MinorRuleByAge, TheAgeAtTheWeekStartPicksTheBand)
{
    const auto &c = GetParam();
    const auto age = ageAtWorkWeekStart(c.birth, c.weekStart, storeZone, *TimeZone::named(chicago));
    // The list is kept in a local because the lookup returns a pointer that is read on a later
    // line; a pointer into a temporary list would dangle by then.
    const std::vector<MinorRuleDTO> rules = stateBands();
    const MinorRuleDTO *rule = enabledMinorRule(age, rules);
    // The null pointer is turned into an empty optional, so a missing rule and a wrong rule both
    // fail as a readable comparison instead of a crash.
    EXPECT_EQ(rule ? std::optional(rule->id()) : std::nullopt, c.rule);
}

// Ages follow from the births: 10 March 2010 is still 15 on 9 March 2026 and gets band 2, while 9
// March 2010 is 16 and gets band 3. The birth in 2013 gives 13, inside band 1, and the one in 2016
// gives 10, inside band 5; neither band is enforced, so no rule comes back.
INSTANTIATE_TEST_SUITE_P(Cases, MinorRuleByAge,
    testing::Values(MinorRuleCase{"fourteen", birthMillis(chicago, 2012, 1, 5), at(storeZone, 2026, 3, 9), 2},
        MinorRuleCase{"fifteen_until_the_week_start", birthMillis(chicago, 2010, 3, 10), at(storeZone, 2026, 3, 9), 2},
        MinorRuleCase{"sixteen_from_the_week_start", birthMillis(chicago, 2010, 3, 9), at(storeZone, 2026, 3, 9), 3},
        MinorRuleCase{"seventeen_first_listed_band", birthMillis(chicago, 2008, 6, 1), at(storeZone, 2026, 3, 9), 3},
        MinorRuleCase{
            "eighteen_is_no_minor", birthMillis(chicago, 2008, 3, 9), at(storeZone, 2026, 3, 9), std::nullopt},
        MinorRuleCase{"band_not_enforced", birthMillis(chicago, 2013, 1, 1), at(storeZone, 2026, 3, 9), std::nullopt},
        MinorRuleCase{"enforcement_absent", birthMillis(chicago, 2016, 1, 1), at(storeZone, 2026, 3, 9), std::nullopt}),
    caseName<MinorRuleCase>);

TEST(MinorRuleByAgeEdges, NoAgeNoRule)
{
    // The temporary list is enough here, since the result is tested for null within the same
    // expression and never read.
    EXPECT_FALSE(enabledMinorRule(std::nullopt, stateBands()));
}

// ---- employee assignment

ScheduleStatusDTO posted(std::int64_t role, std::optional<QString> pending = std::nullopt)
{
    ScheduleStatusDTO s;
    s.roleId = role;
    s.status = ScheduleStatus::posted;
    // A date here marks a repost that is still waiting. The status itself stays posted, so code
    // that looks at the status alone would wrongly accept the schedule.
    s.pendingRepostSince = std::move(pending);
    return s;
}

// The shared starting point for the assignment tests. Each unusable record fails for a single
// reason, so a test can tell which check dropped it: schedule 33 is posted but disabled, schedule
// 34 is enabled but waits for a repost, and job 73 is disabled although its schedule 31 is fine.
EmployeeAssignmentInputs baseInputs()
{
    EmployeeAssignmentInputs in;
    in.schedules = {makeSchedule(31, QStringLiteral("Front")), makeSchedule(32, QStringLiteral("Kitchen")),
        makeSchedule(33, QStringLiteral("Archive"), true), makeSchedule(34, QStringLiteral("Bar"))};
    in.jobs = {makeJob(71, 31), makeJob(72, 32), makeJob(73, 31, true), makeJob(74, 34)};
    in.statuses = {posted(31), posted(32), posted(33), posted(34, QStringLiteral("2026-03-01"))};
    // Employee 7 is linked to all four jobs, the disabled one included, so a job missing from a
    // result was dropped by a rule and not for want of a link.
    in.userJobs = {{7, 71, std::nullopt, 0, true}, {7, 72, std::nullopt, 0, false}, {7, 73, std::nullopt, 0, false},
        {7, 74, std::nullopt, 0, false}};
    // The list is present but empty. That differs from an absent one: with no list at all, no jobs
    // are assigned, while an empty list sets no start dates and lets the linked jobs through.
    in.userJobsEffectiveDates = std::vector<UserJobEffectiveDatesDTOPtr>{};
    // This is the store the standby entries are compared with in the marks tests.
    in.clientId = 7310;
    // The selected day carries a clock time of 09:00, whereas the week start below is midnight.
    // Start dates of jobs are judged by the day, so one that begins on 9 March already counts.
    in.day = at(storeZone, 2026, 3, 9, 9);
    in.workWeekStart = at(storeZone, 2026, 3, 9);
    in.timeZoneName = storeZone;
    return in;
}

// An absent list and an empty one both come out as no ids. Tests that care about the difference
// check the optional field itself.
std::vector<std::int64_t> scheduleIds(const EmployeeDTO &e)
{
    std::vector<std::int64_t> ids;
    // value_or returns a new vector, and the range-for keeps that temporary alive for the whole
    // loop.
    for (const auto &s : e.assignedSchedules.value_or(std::vector<ScheduleDTOPtr>()))
        ids.push_back(s->scheduleID);
    return ids;
}

std::vector<std::int64_t> jobIds(const EmployeeDTO &e)
{
    std::vector<std::int64_t> ids;
    for (const auto &j : e.assignedJobs.value_or(std::vector<JobDTOPtr>()))
        ids.push_back(j->jobID);
    return ids;
}

// Of the employee's five ids, 34 waits for a repost, 33 is disabled and 99 is in no list, which
// leaves 32 and 31. Job 74 stays although its schedule 34 was dropped, because the inputs do not
// ask for jobs to be limited by schedule.
TEST(EmployeeAssignment, SchedulesArePostedEnabledAndWithoutPendingRepost)
{
    const auto employee = makeEmployee(7, QStringLiteral("Ng"), {34, 33, 32, 31, 99});
    assignEmployees({employee}, baseInputs());
    EXPECT_EQ(scheduleIds(*employee), (std::vector<std::int64_t>{32, 31})) << "in the employee's order";
    EXPECT_EQ(jobIds(*employee), (std::vector<std::int64_t>{71, 72, 74})) << "enabled jobs of the links";
}

TEST(EmployeeAssignment, NothingAssignableLeavesTheFieldsAsTheyWere)
{
    // Schedule 33 is disabled, 34 waits for a repost: nothing of the employee's is assignable.
    const auto earlier = makeEmployee(7, QStringLiteral("Ng"), {33, 34});
    // These values stand for an earlier assignment. The schedule must survive a run that finds
    // nothing to assign, and the job must be replaced, since 72 belongs to schedule 32, which this
    // employee does not hold.
    earlier->assignedSchedules = std::vector{makeSchedule(31, QStringLiteral("Front"))};
    earlier->assignedJobs = std::vector{makeJob(72, 32)};
    // The same ids as above but with no earlier lists, so the two employees differ in nothing but
    // what was there before the call.
    const auto fresh = makeEmployee(7, QStringLiteral("Ng"), {33, 34});
    EmployeeAssignmentInputs in = baseInputs();
    // With this switch on, a job is kept only if its schedule is among those assigned. For the
    // first employee that is 31, whose enabled job is 71.
    in.isJobScheduleMappingAllowed = true;
    assignEmployees({earlier, fresh}, in);
    EXPECT_EQ(scheduleIds(*earlier), (std::vector<std::int64_t>{31}));
    EXPECT_EQ(jobIds(*earlier), (std::vector<std::int64_t>{71})) << "the jobs follow the schedules it kept";
    EXPECT_FALSE(fresh->assignedSchedules) << "no list, so the new-shift chooser leaves it out";
    EXPECT_FALSE(fresh->assignedJobs) << "jobs limited to no schedule leave the field alone";
    EXPECT_FALSE(fresh->assignedJobsEffectiveDates);

    // Without the dated assignments the jobs are not assigned at all.
    const auto undated = makeEmployee(7, QStringLiteral("Ng"), {31});
    // Resetting gives the absent list rather than the empty one. The schedules are still assigned,
    // which shows that the two halves of the work do not depend on each other here.
    in.userJobsEffectiveDates.reset();
    assignEmployees({undated}, in);
    EXPECT_EQ(scheduleIds(*undated), (std::vector<std::int64_t>{31}));
    EXPECT_FALSE(undated->assignedJobs);
}

// Covers start dates before, on and after the selected day and one that cannot be read, first with
// jobs limited to the assigned schedules and then without that limit.
TEST(EmployeeAssignment, JobsHeldOnTheSelectedDay)
{
    const auto employee = makeEmployee(7, QStringLiteral("Ng"), {31, 32});
    EmployeeAssignmentInputs in = baseInputs();
    const auto dated = [](std::int64_t job, const char *start) {
        auto d = std::make_shared<UserJobEffectiveDatesDTO>();
        d->employeeId = 7;
        d->jobId = job;
        d->startDate = QString::fromLatin1(start);
        return UserJobEffectiveDatesDTOPtr(d);
    };
    // Job 71 has two entries, one from tomorrow and one from 2020 listed after it. The
    // later-listed past date does not rescue the job: it is dropped in both runs below. Job 72
    // starts on the selected day itself and is held.
    in.userJobsEffectiveDates
        = std::vector{dated(71, "2026-03-10"), dated(72, "2026-03-09"), dated(74, "soon"), dated(71, "2020-01-01")};
    in.isJobScheduleMappingAllowed = true;
    assignEmployees({employee}, in);
    EXPECT_EQ(jobIds(*employee), (std::vector<std::int64_t>{72}))
        << "71 starts tomorrow, 74 is not a posted schedule's";
    ASSERT_TRUE(employee->assignedJobsEffectiveDates);
    // The three are both entries of job 71 and the one of job 72. Job 71 counts here although its
    // start date then removes it from the jobs, while the entry of 74 was already left out with
    // its schedule.
    EXPECT_EQ(employee->assignedJobsEffectiveDates->size(), 3u) << "the dated entries of the kept jobs, before the cut";

    // The second run works on the same employee, so it also shows that lists from an earlier run
    // are replaced and not added to. Job 74 comes back because its schedule no longer matters.
    in.isJobScheduleMappingAllowed = false;
    assignEmployees({employee}, in);
    EXPECT_EQ(jobIds(*employee), (std::vector<std::int64_t>{72, 74})) << "an unreadable start keeps the job";
}

struct MarkCase {
    const char *name;
    // Changes the shared inputs before the assignment; whatever it leaves alone keeps the value
    // from baseInputs.
    std::function<void(EmployeeAssignmentInputs &)> arrange;
    std::function<void(const EmployeeDTO &)> check;
};

class EmployeeMarks : public testing::TestWithParam<MarkCase> {};

// One employee goes through one assignment for each case. The inputs are copied afresh from
// baseInputs, so no case sees what another one arranged.
TEST_P(EmployeeMarks, AreSetFromTheLoadedLists)
{
    const auto employee = makeEmployee(7, QStringLiteral("Ng"), {31});
    // The birth date serves both age cases: in March 2026 the employee is 36, and for a week
    // starting on 31 December 2007 still 17, one day short of 18.
    employee->birthDate = birthMillis(chicago, 1990, 1, 1);
    EmployeeAssignmentInputs in = baseInputs();
    GetParam().arrange(in);
    assignEmployees({employee}, in);
    GetParam().check(*employee);
}

// The rule passed in is the set's default. The set lists no rules of its own, so the mark must be
// taken from the default's id without looking the rule up in the list.
std::shared_ptr<const BreakRuleSet> ruleSetWithDefault(std::int64_t rule)
{
    return std::make_shared<const BreakRuleSet>(1, 1, 1, QStringLiteral("S"), rule, QString(), false,
        std::vector<std::shared_ptr<const BreakRule>>{}, std::vector<std::int64_t>{});
}

// The status and the user are what the cases vary; the answer's time is fixed on the morning of
// the selected day.
std::shared_ptr<const WellnessAssessmentDTO> answer(std::int64_t user, WellnessAssessmentStatus status)
{
    return std::make_shared<const WellnessAssessmentDTO>(status, QStringLiteral("2026-03-09T07:00:00"), user);
}

INSTANTIATE_TEST_SUITE_P(Cases, EmployeeMarks,
    testing::Values(MarkCase{"default_rule", [](auto &in) { in.mbpRuleSet = ruleSetWithDefault(41); },
                        [](const EmployeeDTO &e) { EXPECT_EQ(e.defaultMbpRuleId, 41); }},
        MarkCase{"mapped_rule",
            [](auto &in) {
                in.mbpRuleSet = ruleSetWithDefault(41);
                // The first mapping belongs to employee 8 and must be skipped. Employee 7 then has
                // two, 42 and 44, and the first listed one wins, also over the set's default of
                // 41.
                in.mbpRuleSetEmpMapping = std::vector{std::make_shared<const BreakRuleEmployeeMapping>(1, 1, 8, 43),
                    std::make_shared<const BreakRuleEmployeeMapping>(2, 1, 7, 42),
                    std::make_shared<const BreakRuleEmployeeMapping>(3, 1, 7, 44)};
            },
            [](const EmployeeDTO &e) { EXPECT_EQ(e.defaultMbpRuleId, 42); }},
        MarkCase{"standby_of_this_store",
            [](auto &in) {
                // The entry of the other store comes first, so a search that stopped at the
                // employee's first entry would miss the one for 7310.
                in.voluntaryStandbyList = std::vector{VoluntaryStandbyListDTO{1, 7, 4021, true, std::nullopt},
                    VoluntaryStandbyListDTO{2, 7, 7310, true, std::nullopt}};
            },
            [](const EmployeeDTO &e) { EXPECT_TRUE(e.isVSLOptIn); }},
        MarkCase{"standby_elsewhere_only",
            [](auto &in) {
                // The employee has opted in, but for store 4021, which must not mark them in 7310.
                in.voluntaryStandbyList = std::vector{VoluntaryStandbyListDTO{1, 7, 4021, true, std::nullopt}};
            },
            [](const EmployeeDTO &e) { EXPECT_FALSE(e.isVSLOptIn); }},
        MarkCase{"answer_beats_no_consent",
            [](auto &in) {
                // Wellness results are read only when this is set; the case further down leaves it
                // out and gets no data in spite of a red answer.
                in.assignsWellness = true;
                in.wellnessAssessment = std::vector{answer(7, WellnessAssessmentStatus::red)};
                in.noConsentForWellnessAssessment = std::vector<std::int64_t>{7};
            },
            [](const EmployeeDTO &e) { EXPECT_EQ(e.assignedWellnessStatus, WellnessStatusAggregator::notSafeToWork); }},
        MarkCase{"no_consent",
            [](auto &in) {
                in.assignsWellness = true;
                // The loaded answer is employee 8's. Employee 7 therefore has none, and the
                // missing consent decides the status.
                in.wellnessAssessment = std::vector{answer(8, WellnessAssessmentStatus::green)};
                in.noConsentForWellnessAssessment = std::vector<std::int64_t>{7};
            },
            [](const EmployeeDTO &e) { EXPECT_EQ(e.assignedWellnessStatus, WellnessStatusAggregator::noConsent); }},
        MarkCase{"wellness_not_for_this_user",
            [](auto &in) { in.wellnessAssessment = std::vector{answer(7, WellnessAssessmentStatus::red)}; },
            [](const EmployeeDTO &e) { EXPECT_EQ(e.assignedWellnessStatus, WellnessStatusAggregator::noData); }},
        MarkCase{"inactive",
            [](auto &in) {
                // Another id stands in front, so the employee has to be searched for in the whole
                // list.
                in.scheduleInactivationEmployees = std::vector<std::int64_t>{3, 7};
            },
            [](const EmployeeDTO &e) { EXPECT_TRUE(e.isScheduleInactiveCertificate); }},
        MarkCase{"adult", [](auto &) {}, [](const EmployeeDTO &e) { EXPECT_FALSE(e.isMinor); }},
        MarkCase{"minor_by_week_start", [](auto &in) { in.workWeekStart = at(storeZone, 2007, 12, 31); },
            [](const EmployeeDTO &e) { EXPECT_TRUE(e.isMinor); }}),
    caseName<MarkCase>);

// ---- rows

TEST(RosterRows, JoinEachShiftWithWhatTheRosterShows)
{
    // Neither this employee nor the next owns a shift below; the owners are 0, 7, 99 and 8. They
    // are there so that a row must find its employee by id and not by place in the list.
    auto hidden = makeEmployee(1, QStringLiteral("Invisible"));
    hidden->visible = false;
    // The trailing underscore is needed because template is a reserved word.
    auto template_ = makeEmployee(2, QStringLiteral("Visible"));
    auto owner = makeEmployee(7, QStringLiteral("Ng"));
    auto number = std::make_shared<ContactNumberDTO>();
    number->formatted = QStringLiteral("(212) 555-0171");
    owner->contactNumber = number;
    auto unformatted = makeEmployee(8, QStringLiteral("Oh"));
    // The contact record exists but its formatted text was never set. Such a row must show the
    // same placeholder as one with no contact at all.
    unformatted->contactNumber = std::make_shared<ContactNumberDTO>();
    const std::vector<EmployeeDTOPtr> employees{hidden, template_, owner, unformatted};

    // Owner 0 with the last flag set makes a house shift. 480 minutes from 09:00 end at 17:00,
    // while the same length from 22:00 in the next shift passes midnight and ends at 06:00.
    auto house = makeShift(1, 0, monday(), QStringLiteral("09:00"), 480, 31, 1, 0, 0, true);
    auto own = makeShift(2, 7, monday(), QStringLiteral("22:00"), 480, 31, 4);
    // Neither owner 99 nor schedule 77 is known, so this row tests what is shown when the lookups
    // fail: the row stays and carries placeholders.
    auto stranger = makeShift(3, 99, monday(), QStringLiteral("09:00"), 60, 77);
    auto noPhone = makeShift(4, 8, QStringLiteral("bad date"), QStringLiteral("09:00"));
    // Id 1 is a day part this store has. Together with the client set on the next line it shows
    // that a day part is matched by store as well as by id.
    stranger->dayPartID = 1;
    stranger->clientID = 1234; // the day part of another store
    stranger->jobID = 99;
    const auto rows = rowsOf({house, own, stranger, noPhone}, employees);
    // Rows come back in the order of the shifts, which is what lets the checks below address them
    // by index. The count is asserted first, since a missing row would make those reads run past
    // the end.
    ASSERT_EQ(rows.size(), 4u);

    EXPECT_EQ(rows[0].employeeName(), QStringLiteral("House Shift"));
    EXPECT_EQ(rows[0].phoneNumber, QStringLiteral("No Number"));
    ASSERT_TRUE(rows[0].employee);
    // The house row has an employee of its own with id 0, which is not among the four passed in,
    // and it carries schedules 31 and 32.
    EXPECT_EQ(rows[0].employee->id, 0);
    EXPECT_EQ(scheduleIds(*rows[0].employee), (std::vector<std::int64_t>{31, 32}));
    EXPECT_EQ(rows[0].shiftDuration(), QStringLiteral("9:00 AM - 5:00 PM"));

    EXPECT_EQ(rows[1].employeeName(), QStringLiteral("F7 Ng"));
    EXPECT_EQ(rows[1].phoneNumber, QStringLiteral("(212) 555-0171"));
    EXPECT_EQ(rows[1].shiftDuration(), QStringLiteral("10:00 PM - 6:00 AM"));
    EXPECT_EQ(rows[1].dayPartName, QStringLiteral("Overnight"));
    EXPECT_EQ(rows[1].jobName, QStringLiteral("Job 71"));

    EXPECT_FALSE(rows[2].employee);
    // It starts with the house shift but is shorter: the shared start must not bring the other end.
    EXPECT_EQ(rows[2].shiftDuration(), QStringLiteral("9:00 AM - 10:00 AM"));
    EXPECT_EQ(rows[2].employeeName(), QStringLiteral("No Name"));
    EXPECT_EQ(rows[2].scheduleName, QStringLiteral("No Name"));
    EXPECT_EQ(rows[2].dayPartName, QStringLiteral("No Name"));
    EXPECT_FALSE(rows[2].dayPartStart);
    EXPECT_EQ(rows[2].jobName, QStringLiteral("No Name"));
    EXPECT_EQ(rows[2].locationName, QStringLiteral("No Name"));

    EXPECT_EQ(rows[3].phoneNumber, QStringLiteral("No Number"));
    EXPECT_FALSE(rows[3].shiftStart) << "a date that does not read gives no times";
    // Without a start there is no text for the duration either, and the optional stays empty
    // instead of holding a placeholder.
    EXPECT_FALSE(rows[3].shiftDuration());
}

TEST(RosterRows, StartKeysNumberEachDayAndTimeOnceAndGiveTheTextsTimes)
{
    // Equal pairs in separate texts (as records decoded one by one hold them), a pair sharing only its
    // day or only its time with another, texts that do not read, and one start with two lengths.
    const std::vector<ShiftDTOPtr> shifts{makeShift(1, 7, monday(), QStringLiteral("09:00"), 480),
        makeShift(2, 7, QStringLiteral("2026-03-10"), QStringLiteral("09:00"), 60),
        makeShift(
            3, 7, QStringLiteral("2026-03-") + QStringLiteral("09"), QStringLiteral("09:") + QStringLiteral("00"), 60),
        makeShift(4, 7, monday(), QStringLiteral("22:30"), 480),
        makeShift(5, 7, QStringLiteral("bad date"), QStringLiteral("09:00"), 60),
        makeShift(6, 7, monday(), QStringLiteral("nine"), 60),
        makeShift(7, 7, QStringLiteral("bad date"), QStringLiteral("09:00"), 30)};
    // The object must outlive the rows built from it, because the context below stores a pointer
    // to its vector.
    RosterStartKeys keys;
    for (const ShiftDTOPtr &shift : shifts)
        keys.add(*shift);
    // Numbers are given in order of first appearance. Shifts 1 and 3 share Monday 09:00 and get 0;
    // Tuesday 09:00 gets 1, since the day differs. Texts that cannot be read are numbered like the
    // others, so the two with the bad date share 3. The length plays no part.
    EXPECT_EQ(keys.keys(), (std::vector<std::uint32_t>{0, 1, 0, 2, 3, 4, 3}));

    const auto config = storeConfig();
    const RosterShiftViewModel::Context plain{*config, {}, std::nullopt, std::nullopt, std::nullopt, storeZone, true};
    // The keyed context starts as a copy of the plain one, so any difference between the two
    // results can come only from the keys.
    RosterShiftViewModel::Context keyed = plain;
    keyed.startKeys = &keys.keys();
    const auto expected = RosterShiftViewModel::instance(plain, shifts);
    const auto rows = RosterShiftViewModel::instance(keyed, shifts);
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].shiftStart, expected[i].shiftStart) << i;
        EXPECT_EQ(rows[i].shiftEnd, expected[i].shiftEnd) << i;
    }
    // Both ends are checked before they are dereferenced further down; reading an empty optional
    // is undefined behaviour.
    ASSERT_TRUE(rows[2].shiftEnd && rows[0].shiftEnd);
    EXPECT_EQ(rows[2].shiftStart, rows[0].shiftStart);
    // Rows 0 and 2 both start at 09:00, but 480 minutes end at 17:00 and 60 minutes at 10:00. What
    // may be shared through a key is the start, never the end.
    EXPECT_NE(*rows[2].shiftEnd, *rows[0].shiftEnd) << "a shared start keeps each shift's own length";
    EXPECT_FALSE(rows[4].shiftStart);
    EXPECT_FALSE(rows[5].shiftStart);

    // Read by position, these keys would give the Monday shift the Tuesday one's start.
    const auto unmatched = RosterShiftViewModel::instance(keyed, {shifts[1], shifts[2], shifts[0]});
    // Seven keys were given for three shifts. By position the third shift would take key 0, the
    // same as the first in this list, which is the Tuesday one; the mismatch in number must make
    // the rows read their own texts instead.
    ASSERT_EQ(unmatched.size(), 3u);
    EXPECT_EQ(unmatched[2].shiftStart, expected[0].shiftStart) << "keys that are not one per shift are not read";
}

// The rows are Baker at 09:00, Adams at 09:00 and Adams at 08:00, so the first check turns on the
// name and the second on the start. The last one matters because the standard sorts need an order
// in which nothing comes before itself.
TEST(RosterRows, OrderByStartThenLastNameOrShownName)
{
    const auto adams = makeEmployee(1, QStringLiteral("Adams"));
    const auto baker = makeEmployee(2, QStringLiteral("Baker"));
    auto rows = rowsOf(
        {makeShift(1, 2, monday(), QStringLiteral("09:00"), 60), makeShift(2, 1, monday(), QStringLiteral("09:00"), 60),
            makeShift(3, 1, monday(), QStringLiteral("08:00"), 60)},
        {adams, baker});
    EXPECT_TRUE(rows[1].precedes(rows[0])) << "Adams before Baker at the same start";
    EXPECT_TRUE(rows[2].precedes(rows[1])) << "the earlier start first";
    EXPECT_FALSE(rows[1].precedes(rows[1]));
}

TEST(RosterRows, PostingPreConsentAndTheEndTimeFollowTheirInputs)
{
    const auto owner = makeEmployee(7, QStringLiteral("Ng"));
    // This hides the function of the same name above, which can make nothing but a posted status;
    // here the status has to vary too.
    const auto posted = [](std::int64_t role, ScheduleStatus status, std::optional<QString> pending = std::nullopt) {
        ScheduleStatusDTO out;
        out.roleId = role;
        out.status = status;
        out.pendingRepostSince = std::move(pending);
        return out;
    };
    // Three schedules get a status and 34 gets none. A shift on a schedule without a status must
    // be treated as not editable, just like one that is not posted yet.
    const std::optional<std::vector<ScheduleStatusDTO>> statuses{{posted(31, ScheduleStatus::posted),
        posted(32, ScheduleStatus::posted, QStringLiteral("2026-12-20")), posted(33, ScheduleStatus::prePosting)}};
    const std::optional<PreConsentDTO> consent{PreConsentDTO(monday(), {PreConsentRecordDTO(7)})};
    const ScheduleConfigDTOPtr config = storeConfig();
    // Builds the same four shifts with a different roster day or end-time switch. They differ only
    // in id and schedule, so the editing results can be traced to the schedule's status.
    const auto build = [&](const std::optional<QString> &day, bool endTime) {
        return RosterShiftViewModel::instance(
            RosterShiftViewModel::Context{*config, {owner}, statuses, consent, day, storeZone, endTime},
            {makeShift(1, 7, monday(), QStringLiteral("09:00"), 480, 31),
                makeShift(2, 7, monday(), QStringLiteral("09:00"), 480, 32),
                makeShift(3, 7, monday(), QStringLiteral("09:00"), 480, 33),
                makeShift(4, 7, monday(), QStringLiteral("09:00"), 480, 34)});
    };

    const auto rows = build(monday(), false);
    EXPECT_EQ((std::vector<bool>{rows[0].canEdit(), rows[1].canEdit(), rows[2].canEdit(), rows[3].canEdit()}),
        (std::vector<bool>{true, false, false, false}))
        << "posted; posted with a repost pending; pre-posting; no status";
    EXPECT_TRUE(rows[0].hasPreConsent);
    EXPECT_EQ(rows[0].shiftDuration(), QStringLiteral("9:00 AM")) << "without 152 or 400 the start alone";
    // The two shifts have the same owner, day, time and length, yet the list must still be able to
    // tell their rows apart.
    EXPECT_NE(rows[0].diffIdentifier(), rows[1].diffIdentifier());

    // The pre-consent list is made for Monday. It counts only when the roster's day is present and
    // equal to the list's day.
    EXPECT_FALSE(build(QStringLiteral("2099-01-01"), true)[0].hasPreConsent) << "the list of another day";
    EXPECT_FALSE(build(std::nullopt, true)[0].hasPreConsent) << "no roster day to match the list's";
    EXPECT_EQ(build(monday(), true)[0].shiftDuration(), QStringLiteral("9:00 AM - 5:00 PM"));
}

// ---- stored filter

struct FilterCase {
    const char *name;
    std::function<ShiftsFilterDTO()> filter;
    // The ids expected to stay, in the order of the rows: filtering drops rows but does not
    // reorder them.
    std::vector<std::int64_t> kept;
};

class StoredFilter : public testing::TestWithParam<FilterCase> {};

// The three rows differ in what the filters read. Row 1 is on schedule 31 in day part 1 with a red
// status; row 2 is on schedule 32 in day part 1 with job 72 and a green status; row 3 is on
// schedule 31 in day part 2 and has no employee.
TEST_P(StoredFilter, KeepsTheRowsThatPass)
{
    auto red = makeEmployee(7, QStringLiteral("Ng"));
    red->assignedWellnessStatus = WellnessStatusAggregator::notSafeToWork;
    auto green = makeEmployee(8, QStringLiteral("Oh"));
    green->assignedWellnessStatus = WellnessStatusAggregator::safeToWork;
    auto a = makeShift(1, 7, monday());
    auto b = makeShift(2, 8, monday(), QString(), 0, 32);
    auto c = makeShift(3, 99, monday(), QString(), 0, 31, 2);
    b->jobID = 72;
    const auto rows = rowsOf({a, b, c}, {red, green});
    EXPECT_EQ(idsOf(filtered(rows, GetParam().filter())), GetParam().kept);
}

// A condition left empty lets all rows pass, so each case sets a single one and its result shows
// the effect of that condition alone.
INSTANTIATE_TEST_SUITE_P(Cases, StoredFilter,
    testing::Values(FilterCase{"default_passes_all", [] { return ShiftsFilterDTO{}; }, {1, 2, 3}},
        FilterCase{"day_part",
            [] {
                return ShiftsFilterDTO{makeDayPart(1, QStringLiteral("B"), 6, 11), {}, {}, {}};
            },
            {1, 2}},
        FilterCase{"schedules",
            [] {
                return ShiftsFilterDTO{nullptr, std::vector{makeSchedule(31, QStringLiteral("F"))}, {}, {}};
            },
            {1, 3}},
        FilterCase{"jobs",
            [] {
                return ShiftsFilterDTO{nullptr, {}, std::vector{makeJob(72, 32)}, {}};
            },
            {2}},
        FilterCase{"wellness_drops_rows_without_employee",
            [] {
                // The filter also asks for employees with no data. Row 3 has no employee at all,
                // and that must not be taken for an employee whose status is missing, so row 1
                // alone remains.
                return ShiftsFilterDTO{nullptr, {}, {},
                    std::vector{WellnessStatusAggregator::notSafeToWork, WellnessStatusAggregator::noData}};
            },
            {1}}),
    caseName<FilterCase>);

// ---- sections

ClientDayNotePtr note(std::uint64_t id, const char *created)
{
    // The note goes through the JSON decoder, so its creation time is parsed from text. The id
    // fills %1 and the time %2; the time must be valid for the decoder, since the order of the
    // notes depends on it.
    return std::make_shared<const ClientDayNote>(json::decode<ClientDayNote>(QStringLiteral(
        R"({"id": %1, "clientId": 7310, "employeeId": 501, "createDateTime": "%2", "editDateTime": null,
            "noteDate": "2026-03-09", "message": "m", "employeeFirstName": null, "employeeLastName": null})")
                                                                                 .arg(id)
                                                                                 .arg(QLatin1String(created))
                                                                                 .toUtf8()));
}

// Reduces a list to its items' identifiers, so one comparison checks the headings, the rows and
// their order together.
QStringList identifiersOf(const std::vector<RosterListItem> &items)
{
    QStringList out;
    for (const auto &item : items)
        out.append(item.identifier());
    return out;
}

TEST(RosterSections, NotesThenEmptyStateOrDayPartsSchedulesAndRows)
{
    const auto empty = EmptyListViewModel::roster();
    const std::optional<std::vector<ClientDayNotePtr>> noNotes;
    EXPECT_EQ(
        identifiersOf(createDataSource({}, *storeConfig(), noNotes, empty)), QStringList{QStringLiteral("empty")});

    // Both notes are from the same day and two hours apart, and the older one is given first, so
    // the order has to come from the time and not from the input.
    const std::optional<std::vector<ClientDayNotePtr>> notes
        = std::vector{note(1, "2026-03-08T09:00:00.000-07:00"), note(2, "2026-03-08T11:00:00.000-07:00")};
    const auto withNotes = createDataSource({}, *storeConfig(), notes, empty);
    // The notes come on top of the empty state and do not replace it: one item for the box of
    // notes and one for the empty list.
    ASSERT_EQ(withNotes.size(), 2u);
    const auto &box = std::get<RosterDayNotesViewModel>(withNotes[0].value);
    EXPECT_EQ(box.dayNotes.front()->dayNoteId, 2u) << "newest first";

    const auto adams = makeEmployee(1, QStringLiteral("Adams"));
    const auto baker = makeEmployee(2, QStringLiteral("Baker"));
    // The shifts are given against the expected order: lunch before breakfast, Kitchen before
    // Front and the later breakfast before the earlier one. Day part 9 is not in the
    // configuration.
    auto lunchKitchen = makeShift(11, 1, monday(), QStringLiteral("12:00"), 60, 32, 2);
    auto lunchFront = makeShift(12, 2, monday(), QStringLiteral("12:00"), 60, 31, 2);
    auto breakfastLate = makeShift(13, 2, monday(), QStringLiteral("07:00"), 60);
    auto breakfastEarly = makeShift(14, 1, monday(), QStringLiteral("06:00"), 60);
    auto unknownPart = makeShift(15, 1, monday(), QStringLiteral("08:00"), 60, 31, 9);
    const auto rows = rowsOf({lunchKitchen, lunchFront, breakfastLate, breakfastEarly, unknownPart}, {adams, baker});
    const auto items = createDataSource(rows, *storeConfig(), noNotes, empty);
    // The heading texts join ids: 17310 is day part 1 with store 7310, and 3117310 is schedule 31
    // in that part. The unknown part 9 gets 0 in place of the store, hence 90, and it leads the
    // list. Under lunch, Front with row 1 comes before Kitchen with row 0.
    EXPECT_EQ(identifiersOf(items),
        (QStringList{QStringLiteral("90"), QStringLiteral("3197310"), rows[4].diffIdentifier(), QStringLiteral("17310"),
            QStringLiteral("3117310"), rows[3].diffIdentifier(), rows[2].diffIdentifier(), QStringLiteral("27310"),
            QStringLiteral("3127310"), rows[1].diffIdentifier(), QStringLiteral("3227310"), rows[0].diffIdentifier()}))
        << "day parts by start, one without a start by its (empty) name; schedules by name; rows by start";
}

TEST(RosterSections, DayPartsThatStartTogetherKeepTheRowsOrder)
{
    // Two parts start at six; the one the day's rows name first leads, whatever the names say.
    ScheduleConfigDTO config = *storeConfig();
    // The part is added to a copy of the configuration. Its name sorts before Breakfast, so an
    // order that fell back on names for equal starts would put it first and fail the test.
    config.dayParts.push_back(makeDayPart(5, QStringLiteral("Bakery"), 6, 11));
    const std::vector<ShiftDTOPtr> shifts{makeShift(21, 1, monday(), QStringLiteral("07:00"), 60, 31, 1),
        makeShift(22, 1, monday(), QStringLiteral("08:00"), 60, 31, 5)};
    const auto rows = RosterShiftViewModel::instance(
        RosterShiftViewModel::Context{config, {}, std::nullopt, std::nullopt, std::nullopt, storeZone, true}, shifts);
    // These two checks make sure the case is the one meant: both rows have a start for their day
    // part and the starts are equal. Otherwise the order below would prove nothing about ties.
    ASSERT_TRUE(rows[0].dayPartStart && rows[1].dayPartStart);
    ASSERT_EQ(*rows[0].dayPartStart, *rows[1].dayPartStart);
    const std::optional<std::vector<ClientDayNotePtr>> noNotes;
    const auto items = createDataSource(rows, config, noNotes, EmptyListViewModel::roster());
    QStringList parts;
    // The list mixes several kinds of items; get_if gives null for the others, so just the day
    // part headings are collected.
    for (const auto &item : items)
        if (const auto *part = std::get_if<RosterDayPartPtr>(&item.value))
            parts.append((*part)->name);
    EXPECT_EQ(parts, (QStringList{QStringLiteral("Breakfast"), QStringLiteral("Bakery")}));
}

// Gives the order a schedule's rows must have, worked out separately from the list. The sort is
// stable, so rows that tie stay as they came in. The rows are taken by value because sorting
// changes them.
QStringList rowIdentifiersInRowOrder(std::vector<RosterShiftViewModel> rows)
{
    std::stable_sort(rows.begin(), rows.end(),
        [](const RosterShiftViewModel &a, const RosterShiftViewModel &b) { return a.precedes(b); });
    QStringList out;
    for (const auto &row : rows)
        out.append(row.diffIdentifier());
    return out;
}

TEST(RosterSections, RowsOfAScheduleKeepTheRowOrderAndItsTies)
{
    // Equal last names in separate texts tie (the shown names are not asked); names differing only
    // in case do not; a row without an employee is ordered by its shown name.
    const auto ngSecond = makeEmployee(1, QStringLiteral("Ng"));
    const auto ngFirst = makeEmployee(2, QStringLiteral("Ng"));
    const auto lowerNg = makeEmployee(3, QStringLiteral("ng"));
    const auto adams = makeEmployee(4, QStringLiteral("Adams"));
    const std::vector<EmployeeDTOPtr> staff{ngSecond, ngFirst, lowerNg, adams};
    // The shift of employee 2 comes before that of employee 1. Both are named Ng and start at
    // 07:00, so the input order must hold; comparing shown names, F1 Ng and F2 Ng, would turn them
    // around.
    const std::vector<ShiftDTOPtr> named{makeShift(1, 2, monday(), QStringLiteral("07:00"), 60),
        makeShift(2, 3, monday(), QStringLiteral("07:00"), 60), makeShift(3, 1, monday(), QStringLiteral("07:00"), 60),
        makeShift(4, 4, monday(), QStringLiteral("07:00"), 60), makeShift(5, 1, monday(), QStringLiteral("06:30"), 60)};
    const std::optional<std::vector<ClientDayNotePtr>> noNotes;
    const auto rows = rowsOf(named, staff);
    const QStringList items
        = identifiersOf(createDataSource(rows, *storeConfig(), noNotes, EmptyListViewModel::roster()));
    // The first two items are the headings of the day part and the schedule and are skipped. Then
    // come the 06:30 row, Adams, the two tied Ng rows in input order, and last the lower-case ng.
    EXPECT_EQ(items.mid(2),
        (QStringList{rows[4].diffIdentifier(), rows[3].diffIdentifier(), rows[0].diffIdentifier(),
            rows[2].diffIdentifier(), rows[1].diffIdentifier()}));

    std::vector<ShiftDTOPtr> mixed = named;
    // Owner 99 has no employee record. The shift is put in the middle so that the row is compared
    // with named ones on both sides.
    mixed.insert(mixed.begin() + 2, makeShift(6, 99, monday(), QStringLiteral("07:00"), 60));
    const auto mixedRows = rowsOf(mixed, staff);
    // The expected order is computed here from precedes, so the list has to agree with the rows'
    // own comparison in a mix of rows with and without employees.
    EXPECT_EQ(identifiersOf(createDataSource(mixedRows, *storeConfig(), noNotes, EmptyListViewModel::roster())).mid(2),
        rowIdentifiersInRowOrder(mixedRows));
}

TEST(RosterSections, TheListOutlivesTheRowsItWasBuiltFrom)
{
    // The sections and items share the rows rather than copy them: the list stays whole after the
    // day's rows it was built from are replaced.
    const auto adams = makeEmployee(1, QStringLiteral("Adams"));
    const std::optional<std::vector<ClientDayNotePtr>> noNotes;
    // Both variables are declared outside the block because they must still be there once the rows
    // have gone.
    QStringList expected;
    std::vector<RosterListItem> items;
    {
        RosterRows day(rowsOf({makeShift(31, 1, monday(), QStringLiteral("09:00"), 60),
                                  makeShift(32, 1, monday(), QStringLiteral("07:00"), 60)},
            {adams}));
        // The identifiers have to be read now: the assignment further down empties day. The 07:00
        // shift, second in the input, comes first in the list.
        expected
            = {QStringLiteral("17310"), QStringLiteral("3117310"), day[1].diffIdentifier(), day[0].diffIdentifier()};
        items = createDataSource(day, *storeConfig(), noNotes, EmptyListViewModel::roster());
        // The rows are replaced while the list is still in use, and leaving the block then
        // destroys the holder itself. From here on the items must keep the rows alive on their
        // own.
        day = RosterRows();
    }
    EXPECT_EQ(identifiersOf(items), expected);
    const auto *schedule = std::get_if<RosterSchedulePtr>(&items[1].value);
    // The pointer is checked before it is followed, so an item of another kind ends the test with
    // a message and not with a crash.
    ASSERT_NE(schedule, nullptr);
    ASSERT_EQ((*schedule)->shifts.size(), 2u);
    // The schedule's own rows are read here as well as the single items, because both have to
    // survive. Shift 32 starts at 07:00 and leads; shift 31 is the last item.
    EXPECT_EQ((*schedule)->shifts[0]->shiftDTO->shiftID, 32);
    EXPECT_EQ(std::get<RosterRowPtr>(items[3].value)->shiftDTO->shiftID, 31);
}

// ---- day parts

struct DayPartCase {
    const char *name;
    // Hours and minutes are the store's wall clock. An end hour smaller than the start hour means
    // that the shift runs into the next day.
    int fromHour;
    int fromMinute;
    int toHour;
    int toMinute;
    std::optional<std::int64_t> expected;
};

class DayPartOfShift : public testing::TestWithParam<DayPartCase> {};

TEST_P(DayPartOfShift, ContainsElseOverlapsMost)
{
    const auto &c = GetParam();
    // The hidden part runs from 0 to 23 and would contain the shift from 10:00 to 14:00, so it
    // would win that case if its visibility were ignored. The night part runs over midnight, its
    // end being smaller than its start.
    const std::vector<DayPartDTOPtr> parts{makeDayPart(1, QStringLiteral("Breakfast"), 6, 11),
        makeDayPart(2, QStringLiteral("Lunch"), 11, 15), makeDayPart(3, QStringLiteral("Dinner"), 15, 22),
        makeDayPart(4, QStringLiteral("Hidden"), 0, 23, false), makeDayPart(5, QStringLiteral("Night"), 22, 6)};
    const Instant from = at(storeZone, 2026, 3, 9, c.fromHour, c.fromMinute);
    // For a shift from 23 to 5 the end is put on 10 March; on the same day it would lie before the
    // start.
    const Instant to = at(storeZone, 2026, 3, c.toHour < c.fromHour ? 10 : 9, c.toHour, c.toMinute);
    const DayPartDTOPtr part = dayPartFor(parts, TimeSpan{from, to}, storeZone);
    EXPECT_EQ(part ? std::optional(part->dayPartID) : std::nullopt, c.expected);
}

// From 10:00 to 14:00 Breakfast shares one hour and Lunch three, so Lunch wins; from 9:00 to 13:00
// both share two hours and the first listed one is taken. The shift from 22:00 only touches
// Dinner's end and lies inside the night. From 0:30 to 1:00 nothing is met, and the first part is
// still the answer.
INSTANTIATE_TEST_SUITE_P(Cases, DayPartOfShift,
    testing::Values(DayPartCase{"contained_ends_included", 11, 0, 15, 0, 2},
        DayPartCase{"overlaps_most", 10, 0, 14, 0, 2}, DayPartCase{"tie_goes_to_the_first", 9, 0, 13, 0, 1},
        DayPartCase{"touching_scores_zero", 22, 0, 23, 0, 5}, DayPartCase{"night_contains", 23, 0, 5, 0, 5},
        DayPartCase{"meets_none", 0, 30, 1, 0, 1}),
    caseName<DayPartCase>);

// A day part inside the shift is credited from the shift's start to its own end, not with its own length; a
// containing part wins over one listed before it; a shift after midnight is not inside the night placed that day.
TEST(DayPartOfShiftEdges, ContainmentFirstThenOverlapCreditedFromTheShiftStart)
{
    const auto of = [](const std::vector<DayPartDTOPtr> &parts, int fromHour, int toHour) {
        const DayPartDTOPtr part = dayPartFor(
            parts, TimeSpan{at(storeZone, 2026, 3, 9, fromHour), at(storeZone, 2026, 3, 9, toHour)}, storeZone);
        return part ? std::optional(part->dayPartID) : std::nullopt;
    };
    // Inner lies within the shift from 10 to 16, and Outer, from 9 to 17, encloses it. Enclosing
    // the shift decides before any overlap is compared, although Inner is listed first.
    EXPECT_EQ(
        of({makeDayPart(1, QStringLiteral("Inner"), 12, 13), makeDayPart(2, QStringLiteral("Outer"), 9, 17)}, 10, 16),
        2);
    // No part encloses 8 to 20. Early is credited from 8 to 10, two hours although it lasts one;
    // Late shares the six hours from 14 to 20 and wins.
    EXPECT_EQ(
        of({makeDayPart(1, QStringLiteral("Early"), 9, 10), makeDayPart(2, QStringLiteral("Late"), 14, 22)}, 8, 20), 2);
    // 1:00 to 5:00 is scored against the night from 22:00 that day: it meets nothing, so the first part wins.
    EXPECT_EQ(
        of({makeDayPart(1, QStringLiteral("Breakfast"), 6, 11), makeDayPart(2, QStringLiteral("Night"), 22, 6)}, 1, 5),
        1);
}

// A day part's own period on a store day: a night part ends on the next day.
TEST(DayPartOfShiftEdges, TheTimePeriodRunsFromTheStartToTheEndOnTheStoreDay)
{
    // The instant passed in only names the day. Noon lies outside the night part, and the period
    // still starts at 22:00 on that day.
    const auto night
        = timePeriod(*makeDayPart(1, QStringLiteral("Night"), 22, 6), storeZone, at(storeZone, 2026, 3, 9, 12));
    ASSERT_TRUE(night);
    EXPECT_EQ(night->start.toUDate(), at(storeZone, 2026, 3, 9, 22).toUDate());
    EXPECT_EQ(night->end.toUDate(), at(storeZone, 2026, 3, 10, 6).toUDate());
    // At 01:00 lunch is still ten hours away; the period is the one on the same store day.
    const auto lunch
        = timePeriod(*makeDayPart(2, QStringLiteral("Lunch"), 11, 15), storeZone, at(storeZone, 2026, 3, 9, 1));
    ASSERT_TRUE(lunch);
    EXPECT_EQ(lunch->start.toUDate(), at(storeZone, 2026, 3, 9, 11).toUDate());
    EXPECT_EQ(lunch->end.toUDate(), at(storeZone, 2026, 3, 9, 15).toUDate());
}

TEST(DayPartOfShiftEdges, NoVisibleEnabledPartGivesNone)
{
    // The shift from 7 to 8 would fit inside either part, so it is their flags alone that rule
    // them out: the first is not visible and the second is disabled. With no candidates left the
    // result is empty, unlike a shift that meets none of the usable parts.
    const std::vector<DayPartDTOPtr> parts{
        makeDayPart(1, QStringLiteral("A"), 6, 11, false), makeDayPart(2, QStringLiteral("B"), 6, 11, true, true)};
    EXPECT_FALSE(dayPartFor(parts, TimeSpan{at(storeZone, 2026, 3, 9, 7), at(storeZone, 2026, 3, 9, 8)}, storeZone));
}

// ---- availability

TEST(AvailabilityInversion, PartialDaysBecomeTheTimesTheEmployeeCannotWork)
{
    AvailabilityEntryDTO entry;
    entry.id = 61;
    entry.employeeId = 502;
    const auto range = [](WeekDay day, const char *from, const char *to) {
        return AvailabilityRangeEntryDTO{0, 61, QString::fromLatin1(from), QString::fromLatin1(to), day};
    };
    // The ranges are out of order both by day and within Tuesday, so the inversion has to sort
    // them before it can find the gaps. An end of 00:00 stands for midnight at the end of the day.
    entry.ranges = {range(WeekDay::tue, "13:00", "17:00"), range(WeekDay::tue, "08:00", "12:00"),
        range(WeekDay::wed, "00:00", "00:00"), range(WeekDay::mon, "09:00", "00:00")};
    // A range from 00:00 to 00:00 means that the employee cannot work that day at all, while a day
    // with no range, such as Thursday, is free all day.
    EXPECT_EQ(availabilityStatus(entry, WeekDay::wed), WeekdayAvailability::unavailable);
    EXPECT_EQ(availabilityStatus(entry, WeekDay::thur), WeekdayAvailability::allDay);
    const AvailabilityEntryDTO inverted = copyWithInvertedRanges(entry);
    QStringList spans;
    for (const auto &r : inverted.ranges)
        spans.append(QStringLiteral("%1 %2-%3").arg(rawValue(r.weekDay)).arg(r.startTime, r.endTime));
    // Tuesday's two ranges leave three gaps: before 08:00, from 12:00 to 13:00 and after 17:00.
    // Monday from 09:00 leaves the hours before it. Wednesday keeps 00:00 to 00:00, here the whole
    // day, and Thursday adds nothing since it has no time off.
    EXPECT_EQ(spans,
        (QStringList{QStringLiteral("1 00:00-09:00"), QStringLiteral("2 00:00-08:00"), QStringLiteral("2 12:00-13:00"),
            QStringLiteral("2 17:00-00:00"), QStringLiteral("3 00:00-00:00")}));

    AvailabilityEntryDTO other = entry;
    other.employeeId = 504;
    // The same entry is passed twice, and both are kept: grouping sorts entries by employee and
    // does not remove duplicates.
    const auto grouped = groupedByEmployee({entry, other, entry});
    EXPECT_EQ(grouped.at(502).size(), 2u);
    EXPECT_EQ(grouped.at(504).size(), 1u);
}

// ---- assembly of one load

RosterPhaseResults completeResults()
{
    // A load with all that the assembly needs. Tests change or remove parts of their own copy,
    // since each call builds new records.
    RosterPhaseResults r;
    r.foundation.scheduleConfig = storeConfig();
    r.foundation.rosterEmployees = std::vector<EmployeeDTOPtr>{
        makeEmployee(7, QStringLiteral("Ng"), {31}), makeEmployee(8, QStringLiteral("Oh"), {31})};
    // Shifts 1 and 3 both belong to employee 7 with 8 hours each, on Monday and Tuesday, so the
    // week's total is 16 while the day shows one of them. Owner 9 has no employee record.
    r.foundation.rosterWeekSchedule
        = std::vector<ShiftDTOPtr>{makeShift(1, 7, monday(), QStringLiteral("09:00"), 480, 31, 1, 8),
            makeShift(2, 8, monday(), QStringLiteral("09:00"), 480, 31, 1, 8),
            makeShift(3, 7, QStringLiteral("2026-03-10"), QStringLiteral("09:00"), 480, 31, 1, 8),
            makeShift(4, 9, monday(), QStringLiteral("10:00"), 60, 31, 1, 1)};
    r.foundation.rosterWeekSchedule->at(3)->offered = true;
    r.foundation.userJobs = std::vector<UserJobDTO>{{7, 71, std::nullopt, 0, true}};
    // Present but empty, as the assembly requires the list to exist; an absent one makes it return
    // nothing.
    r.foundation.userJobEffectiveDates = std::vector<UserJobEffectiveDatesDTOPtr>{};
    r.foundation.weekScheduleStatus.statuses = {posted(31)};
    // The list names employee 7 too, who is the signed-in user in most tests, so the exception for
    // the user's own shifts is put to work.
    r.features.hiddenPeers = {7, 8};
    return r;
}

RosterAssemblyContext contextFor(std::optional<std::int64_t> signedIn)
{
    RosterAssemblyContext c;
    // The day is given twice, as text here and as an instant below, and the two must agree.
    c.dateParam = monday();
    c.timeZoneName = storeZone;
    c.day = at(storeZone, 2026, 3, 9, 9);
    c.workWeekStart = at(storeZone, 2026, 3, 9);
    c.signedInUserId = signedIn;
    c.emptyVM = EmptyListViewModel::roster();
    return c;
}

// Shift 2 goes because its owner 8 is hidden, and shift 4 because it is offered. Shifts 1 and 3
// belong to the user and stay in the week although 7 is on the hidden list; shift 3 is Tuesday's
// and so missing from the day.
TEST(RosterAssembly, HiddenPeersGoExceptTheUserAndOfferedShiftsNeverShow)
{
    const auto data = assembleRoster(completeResults(), contextFor(7));
    ASSERT_TRUE(data);
    EXPECT_EQ(idsOf(data->weekRosterShifts), (std::vector<std::int64_t>{1, 3}));
    EXPECT_EQ(idsOf(data->rosterShifts), (std::vector<std::int64_t>{1}));
    EXPECT_TRUE(data->weekHoursReport.empty()) << "no report: empty";
    std::vector<std::int64_t> summed;
    for (const RosterWeekHours &total : data->totalWeekHours)
        summed.push_back(total.employeeId);
    // Hiding applies to the rows and not to the totals, so owner 8 and owner 9, whose single shift
    // is offered, are still summed.
    EXPECT_EQ(summed, (std::vector<std::int64_t>{7, 8, 9})) << "the week's hours count hidden and offered shifts too";

    const auto withoutSession = assembleRoster(completeResults(), contextFor(std::nullopt));
    ASSERT_TRUE(withoutSession);
    EXPECT_TRUE(withoutSession->weekRosterShifts.empty()) << "without a session record every listed peer is hidden";
}

TEST(RosterAssembly, WorksOnCopiesAndNeedsTheFoundation)
{
    RosterPhaseResults results = completeResults();
    // These pointers share the loaded records, so a write made through the assembly to an original
    // would be seen here afterwards.
    const ShiftDTOPtr cached = results.foundation.rosterWeekSchedule->front();
    const EmployeeDTOPtr cachedEmployee = results.foundation.rosterEmployees->front();
    // With nobody hidden, the shifts left out below are missing for another reason than the peers
    // rule.
    results.features.hiddenPeers.clear();
    auto note = std::make_shared<ShiftNoteDTO>();
    note->shiftId = 3;
    note->note = QStringLiteral("Tuesday's note");
    auto mondayNote = std::make_shared<ShiftNoteDTO>();
    mondayNote->shiftId = 1;
    mondayNote->note = QStringLiteral("Monday's note");
    // Tuesday's note comes first, so a note has to be matched by its shift's id; taking them in
    // order would give Monday's shift the wrong one.
    results.features.shiftNotes = {note, mondayNote};
    const auto data = assembleRoster(results, contextFor(7));
    ASSERT_TRUE(data);
    const RosterShiftViewModel &day = data->rosterShifts.front();
    // The day's single shift carries the hours of the owner's whole week: 8 for Monday and 8 for
    // Tuesday.
    EXPECT_DOUBLE_EQ(day.shiftDTO->weekHours, 16);
    ASSERT_TRUE(day.shiftDTO->injectedNote);
    EXPECT_EQ(day.shiftDTO->injectedNote->note, QStringLiteral("Monday's note"));
    EXPECT_DOUBLE_EQ(cached->weekHours, 0) << "the cache's record is not annotated";
    EXPECT_FALSE(cached->injectedNote);
    EXPECT_FALSE(cachedEmployee->assignedSchedules) << "nor is its employee assigned";
    for (const ShiftDTOPtr &record : *results.foundation.rosterWeekSchedule)
        EXPECT_TRUE(record->weekHours == 0 && !record->injectedNote && !record->mbpCount)
            << record->shiftID << ": no cached record of the week is written, whatever its day";
    // Two pointers are compared, not two contents. The day's row and the week's row share one
    // copied record, so a later change to it shows in both.
    for (const RosterShiftViewModel &row : data->weekRosterShifts)
        if (row.shiftDTO->shiftID == 1)
            EXPECT_EQ(row.shiftDTO, day.shiftDTO) << "the week's row of a day shift reads the day row's record";

    // Each round takes a complete load and removes one of five parts, so the empty result can be
    // blamed on that part alone. The round's number is printed on failure.
    for (int missing = 0; missing < 5; ++missing) {
        RosterPhaseResults partial = completeResults();
        switch (missing) {
        case 0:
            partial.foundation.scheduleConfig = nullptr;
            break;
        case 1:
            partial.foundation.rosterEmployees.reset();
            break;
        case 2:
            partial.foundation.rosterWeekSchedule.reset();
            break;
        case 3:
            partial.foundation.userJobs.reset();
            break;
        default:
            partial.foundation.userJobEffectiveDates.reset();
        }
        EXPECT_FALSE(assembleRoster(partial, contextFor(7))) << missing;
    }
}

/** Each owner's periods, keyed by owner id, and what the roster's overlap rule finds for each of them. */
struct OwnerFindings {
    // Start and end are held as plain seconds so that the maps can be compared with ==. A shift
    // without readable times keeps an empty place, as the positions must match the indices in the
    // findings.
    std::map<std::int64_t, std::vector<std::optional<std::pair<double, double>>>> periods;
    // For each owner one list per period, naming the places of the periods it overlaps.
    std::map<std::int64_t, std::vector<std::vector<std::size_t>>> overlaps;
};

// Both ways of walking the week go through this function, so a difference between the results
// comes from the periods they supply and not from how the findings are gathered.
void addOwner(OwnerFindings &f, std::int64_t owner, const std::vector<std::optional<TimeSpan>> &periods)
{
    for (const auto &p : periods)
        f.periods[owner].push_back(
            p ? std::optional(std::pair{p->start.secondsSince1970, p->end.secondsSince1970}) : std::nullopt);
    // The period is checked against all of the owner's periods, itself included, so a shift that
    // overlaps nothing still finds its own place. An empty period finds nothing, not even itself.
    for (const auto &p : periods)
        f.overlaps[owner].push_back(overlappingIndices({p}, periods, TouchingAllowedOverlapPolicy()));
}

// The compact view must agree with the slower walk through rows and records on periods, overlaps,
// touched statuses and total hours. The week mixes the awkward inputs: overnight and touching
// shifts, a clock change, missing times, house shifts, and hidden or offered ones.
TEST(RosterAssembly, TheWeeksCompactViewFindsWhatItsRecordsAndRowsFind)
{
    RosterPhaseResults r = completeResults();
    r.foundation.rosterEmployees = std::vector<EmployeeDTOPtr>{makeEmployee(7, QStringLiteral("Ng"), {31}),
        makeEmployee(8, QStringLiteral("Oh"), {31}), makeEmployee(9, QStringLiteral("Pi"), {32})};
    const QString tuesday = QStringLiteral("2026-03-10");
    const QString wednesday = QStringLiteral("2026-03-11");
    const QString sunday = QStringLiteral("2026-03-08"); // no 02:00 in the store's zone
    std::vector<ShiftDTOPtr> week{
        makeShift(1, 7, monday(), QStringLiteral("09:00"), 480, 31, 1, 8),
        makeShift(2, 7, monday(), QStringLiteral("13:00"), 240, 31, 2, 4), // inside the first
        makeShift(3, 7, monday(), QStringLiteral("17:00"), 60, 32, 3, 1), // touches the first
        makeShift(4, 7, tuesday, QStringLiteral("22:00"), 480, 32, 4, 8, 1), // overnight
        makeShift(5, 7, wednesday, QStringLiteral("05:00"), 120, 32, 1, 2), // into the night's end
        makeShift(6, 8, monday(), QStringLiteral("10:00"), 60, 32, 1, 1), // a hidden peer's
        makeShift(7, 9, monday(), QString(), 60, 33, 1, 1), // no start: no period
        makeShift(8, 9, monday(), QStringLiteral("11:00"), 120, 33, 2, 2, 0.5),
        makeShift(9, 9, tuesday, QStringLiteral("11:00"), 120, 31, 2, 2), // offered
        makeShift(10, 9, sunday, QStringLiteral("01:00"), 180, 31, 4, 2),
        makeShift(11, 9, sunday, QStringLiteral("03:30"), 60, 31, 4, 1),
        makeShift(12, 0, monday(), QStringLiteral("08:00"), 300, 31, 1, 5, 0, true),
        makeShift(13, 0, monday(), QStringLiteral("12:00"), 120, 32, 2, 2, 0, true),
        makeShift(14, 10, monday(), QStringLiteral("12:00"), 60, 31, 2, 1), // no employee record
        makeShift(15, 9, monday(), QStringLiteral("nonsense"), 60, 31, 2, 1),
    };
    // Place 8 holds shift 9. The records are shared pointers, so the mark is seen both in the load
    // and in the week list used for the expected results.
    week[8]->offered = true;
    // This copies the vector of pointers; week is kept for comparison at the end of the test.
    r.foundation.rosterWeekSchedule = week;
    // Schedule 31 is listed twice and 34 has no shift, so the statuses found must be free of
    // duplicates and limited to schedules in use.
    r.foundation.weekScheduleStatus.statuses
        = {posted(31), posted(32, QStringLiteral("2026-03-05")), posted(33), posted(34), posted(31)};
    r.features.hiddenPeers = {8};
    const auto data = assembleRoster(r, contextFor(7));
    ASSERT_TRUE(data);
    ASSERT_TRUE(data->weekView);
    const RosterWeekView &view = *data->weekView;

    // The records and rows, walked as the form's checks walked them before the view.
    OwnerFindings walked;
    std::map<std::int64_t, std::vector<std::optional<TimeSpan>>> byOwner;
    // Periods are collected in the order of the rows, which gives the indices their meaning. A row
    // lacking either its start or its end adds an empty place.
    for (const RosterShiftViewModel &row : data->weekRosterShifts)
        byOwner[row.shiftDTO->ownerID].push_back(
            row.shiftStart && row.shiftEnd ? std::optional(TimeSpan{*row.shiftStart, *row.shiftEnd}) : std::nullopt);
    for (const auto &[owner, periods] : byOwner)
        addOwner(walked, owner, periods);

    OwnerFindings viewed;
    // The view's owners are numbered like the entries of totalWeekHours, and the loop uses one
    // index for both, so their sizes have to agree before it runs.
    ASSERT_EQ(view.ownerCount(), data->totalWeekHours.size());
    for (std::size_t o = 0; o < view.ownerCount(); ++o)
        if (const auto periods = view.periodsOf(o); !periods.empty())
            addOwner(viewed, data->totalWeekHours[o].employeeId, periods);
    EXPECT_EQ(viewed.periods, walked.periods);
    EXPECT_EQ(viewed.overlaps, walked.overlaps);
    EXPECT_TRUE(view.periodsOf(view.ownerCount()).empty()) << "an owner past the end has no periods";

    // What the rule finds, so that equal findings are not two empty ones.
    using Hits = std::vector<std::vector<std::size_t>>;
    // Shift 2 from 13:00 to 17:00 lies inside shift 1 from 09:00 to 17:00. Shift 3 starts at 17:00
    // and only touches them, so it finds itself alone. The night until 06:00 on Wednesday meets
    // the shift that starts at 05:00. Reading a map with [] adds missing keys, so this comes after
    // the maps are compared.
    EXPECT_EQ(viewed.overlaps[7], (Hits{{0, 1}, {0, 1}, {2}, {3, 4}, {3, 4}}));
    // The offered shift 9 has no row, so the places are shift 7, 8, 10, 11 and 15. The first and
    // last have no period and find nothing.
    EXPECT_EQ(viewed.overlaps[9], (Hits{{}, {1}, {2, 3}, {2, 3}, {}}))
        << "no start, a plain shift, the two across the spring change, an unreadable time";
    EXPECT_EQ(viewed.overlaps[0], (Hits{{0, 1}, {0, 1}})) << "house shifts are owner 0's";
    EXPECT_FALSE(viewed.periods.contains(8)) << "a hidden peer's shift has no row";

    const std::vector<ShiftDTOPtr> none;
    // The expected side is worked out from the loaded records, hidden and offered ones included,
    // and the other from the view; the two must name the same statuses.
    EXPECT_EQ(touchedStatuses(data->scheduleWeekStatus->statuses, view),
        touchedStatuses(r.foundation.weekScheduleStatus.statuses, ShiftWriteSides{week, none, none}));
    EXPECT_EQ(touchedStatuses(data->scheduleWeekStatus->statuses, view).size(), 3u)
        << "schedules 31, 32 and 33 once each; 34 has no shift";
    // The totals must equal those of the full loaded week, not those of the rows left after
    // hiding.
    EXPECT_EQ(data->totalWeekHours, totalHours(week));
}

TEST(RosterAssembly, TheDaysRowsAndListAreTheWeeksRowsOfTheDayInTheListsOrder)
{
    // The day's rows are copied, and the list's keys read, as the week's rows are built; the day and its list
    // must be what the week's rows of the day give when read afresh, with and without a filter that drops
    // rows, for rows of equal starts and names, house rows, rows without an employee record or a start.
    RosterPhaseResults r = completeResults();
    r.foundation.rosterEmployees = std::vector<EmployeeDTOPtr>{makeEmployee(7, QStringLiteral("Ng"), {31}),
        makeEmployee(8, QStringLiteral("Oh"), {31}), makeEmployee(9, QStringLiteral("Ng"), {32}),
        makeEmployee(11, QStringLiteral("Adams"), {32})};
    const QString tuesday = QStringLiteral("2026-03-10");
    // Monday's and Tuesday's shifts are mixed, and employees 7 and 9 share a last name, a start
    // and a length on Monday, so the order of their rows rests on the input order.
    r.foundation.rosterWeekSchedule = std::vector<ShiftDTOPtr>{
        makeShift(1, 8, monday(), QStringLiteral("09:00"), 480, 31, 1, 8),
        makeShift(2, 7, tuesday, QStringLiteral("09:00"), 480, 31, 1, 8),
        makeShift(3, 7, monday(), QStringLiteral("09:00"), 240, 31, 1, 4),
        makeShift(4, 9, monday(), QStringLiteral("09:00"), 240, 31, 1, 4),
        makeShift(5, 0, monday(), QStringLiteral("09:00"), 300, 31, 1, 5, 0, true),
        makeShift(6, 10, monday(), QStringLiteral("09:00"), 60, 31, 1, 1), // no employee record
        makeShift(7, 11, monday(), QString(), 60, 32, 2, 1), // no start
        makeShift(8, 11, tuesday, QStringLiteral("12:00"), 60, 32, 2, 1),
        makeShift(9, 9, monday(), QStringLiteral("12:00"), 120, 32, 2, 2),
        makeShift(10, 7, monday(), QStringLiteral("07:00"), 60, 32, 1, 1),
    };
    r.foundation.weekScheduleStatus.statuses = {posted(31), posted(32)};
    r.features.hiddenPeers.clear();
    const std::optional<std::vector<ClientDayNotePtr>> noNotes;
    // The first round keeps the context's default filter; the second keeps schedule 32 alone,
    // which drops rows from between the others.
    for (const bool filters : {false, true}) {
        RosterAssemblyContext context = contextFor(7);
        if (filters)
            context.filter = ShiftsFilterDTO{nullptr, std::vector{makeSchedule(32, QStringLiteral("K"))}, {}, {}};
        const auto data = assembleRoster(r, context);
        ASSERT_TRUE(data);
        std::vector<RosterShiftViewModel> weeksDay;
        for (const RosterShiftViewModel &row : data->weekRosterShifts)
            if (row.shiftDTO->startDate == monday())
                weeksDay.push_back(row);
        // The filter runs after the day has been picked out, on rows in the week's order, and
        // leaves that order as it is.
        weeksDay = filtered(std::move(weeksDay), context.filter);
        EXPECT_EQ(idsOf(data->rosterShifts), idsOf(weeksDay)) << filters;
        // The ids are also written out, so that two results wrong in the same way cannot pass.
        // Tuesday's shifts 2 and 8 are missing in both rounds, and on Monday schedule 32 has
        // shifts 7, 9 and 10.
        EXPECT_EQ(idsOf(data->rosterShifts),
            (filters ? std::vector<std::int64_t>{7, 9, 10} : std::vector<std::int64_t>{1, 3, 4, 5, 6, 7, 9, 10}));
        // The list made during the assembly is compared with one built now from the week's rows,
        // headings included, so grouping and order are checked along with the rows.
        EXPECT_EQ(identifiersOf(data->dataSource),
            identifiersOf(createDataSource(RosterRows(weeksDay), *data->config, noNotes, context.emptyVM)))
            << filters;
    }
}

} // namespace
} // namespace kv::test
