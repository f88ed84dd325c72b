// The scheduling rules as tables of cases: overlaps, week hours, consent, posting status,
// meal-and-break plans and the bodies of the edit requests.

#include "rostertestsupport.h"

#include "dto/consent/shiftconsentdto.h"
#include "dto/rules/breakrule.h"
#include "dto/rules/breakruleconfig.h"
#include "dto/rules/breakruleemployeemapping.h"
#include "dto/rules/breakruleset.h"
#include "dto/rules/shiftbreakdto.h"
#include "dto/schedule/schedulestatusdto.h"
#include "roster/mealbreakplanning.h"
#include "roster/overlappolicy.h"
#include "roster/rostermodelerror.h"
#include "roster/schedulepostingrules.h"
#include "roster/shiftconsentservice.h"
#include "roster/shifteditbodies.h"
#include "roster/weekhours.h"

#include <QDate>

namespace kv::test {
namespace {

// The Monday on which most single-day cases place their shifts, as the ISO date text the shift
// records carry. It is the day after the clock change in storeZone, so its times lie on an
// ordinary 24-hour day.
const QString rulesMonday = QStringLiteral("2026-03-09");

// Names each parameterized case after its own name field, so a failure reports the case and not an
// index. Googletest accepts only letters, digits and underscores here and needs the names to be
// unique within a suite, so keep both rules when adding a case.
template <class Case> std::string ruleCaseName(const testing::TestParamInfo<Case> &info)
{
    return info.param.name;
}

// ---- overlaps: touching is not an overlap

struct OverlapCase {
    // Becomes part of the test's name through ruleCaseName.
    const char *name;
    TimeSpan other;
    TimeSpan period;
    bool overlaps;
};

// Runs every case twice, once through the policy and once through the index search, so the two
// cannot drift apart.
class TouchingAllowedOverlap : public testing::TestWithParam<OverlapCase> {};

TEST_P(TouchingAllowedOverlap, DecidesLikeTheRoster)
{
    const auto &c = GetParam();
    // The policy takes the other span first and the period second, while the search below takes
    // the periods first and the others second. Swapping them would not fail these cases, because
    // overlapping is symmetric.
    EXPECT_EQ(TouchingAllowedOverlapPolicy().overlaps(c.other, c.period), c.overlaps);
    const auto hits = overlappingIndices({c.period}, {c.other}, TouchingAllowedOverlapPolicy());
    EXPECT_EQ(!hits.empty(), c.overlaps) << "the search finds what the policy decides";
}

// Builds an instant in March 2026 from the store's local clock, so the tables can be read as wall
// times. Days 8 to 10 cover the clock change and a night that crosses midnight.
Instant la(int day, int hour, int minute = 0)
{
    return at(storeZone, 2026, 3, day, hour, minute);
}

// Two spans overlap when each starts before the other ends. For touching_after the other starts at
// 13:00 and the period ends at 13:00, which is not before it, so the answer is no. Starting at
// 12:59 instead gives one shared minute and the answer yes.
INSTANTIATE_TEST_SUITE_P(Cases, TouchingAllowedOverlap,
    testing::Values(OverlapCase{"touching_after", {la(9, 13), la(9, 17)}, {la(9, 9), la(9, 13)}, false},
        OverlapCase{"touching_before", {la(9, 5), la(9, 9)}, {la(9, 9), la(9, 13)}, false},
        OverlapCase{"one_minute_into_it", {la(9, 12, 59), la(9, 17)}, {la(9, 9), la(9, 13)}, true},
        OverlapCase{"inside", {la(9, 10), la(9, 11)}, {la(9, 9), la(9, 13)}, true},
        OverlapCase{"around", {la(9, 8), la(9, 14)}, {la(9, 9), la(9, 13)}, true},
        OverlapCase{"same_span", {la(9, 9), la(9, 13)}, {la(9, 9), la(9, 13)}, true},
        OverlapCase{"apart", {la(9, 14), la(9, 15)}, {la(9, 9), la(9, 13)}, false},
        // A night shift into the next day meets the morning shift only when it runs past its start.
        OverlapCase{"past_midnight", {la(9, 22), la(10, 6)}, {la(10, 5), la(10, 9)}, true},
        OverlapCase{"past_midnight_touching", {la(9, 22), la(10, 6)}, {la(10, 6), la(10, 9)}, false},
        // 2026-03-08 has no 02:00 in Los Angeles: 01:00 to 04:00 lasts two hours.
        OverlapCase{"spring_forward_night", {la(8, 1), la(8, 4)}, {la(8, 3, 30), la(8, 6)}, true},
        OverlapCase{"spring_forward_touching", {la(8, 1), la(8, 3)}, {la(8, 3), la(8, 6)}, false}),
    ruleCaseName<OverlapCase>);

// The result holds indices into the others, not into the periods. They come out ascending and
// without repeats, although the others are unsorted and one of them meets several periods.
TEST(OverlapSearch, FindsEveryOverlappedPeriodOnceAndSkipsThoseWithoutOne)
{
    // Others in no particular order; one long shift that starts early and ends late.
    const std::vector<std::optional<TimeSpan>> others{TimeSpan{la(9, 14), la(9, 18)}, std::nullopt,
        TimeSpan{la(9, 6), la(9, 23)}, TimeSpan{la(9, 9), la(9, 10)}, TimeSpan{la(9, 20), la(9, 21)}};
    // The 09:30 to 15:00 period meets index 0 from 14:00, index 2 for its whole length and index 3
    // until 10:00. The 10:00 to 14:00 period meets index 2 again and merely touches indices 0 and
    // 3. Index 4 starts at 20:00 and meets neither.
    const std::vector<std::optional<TimeSpan>> periods{
        TimeSpan{la(9, 9, 30), la(9, 15)}, std::nullopt, TimeSpan{la(9, 10), la(9, 14)}};
    EXPECT_EQ(overlappingIndices(periods, others, TouchingAllowedOverlapPolicy()), (std::vector<std::size_t>{0, 2, 3}));
    // An empty list on either side gives an empty result.
    EXPECT_TRUE(overlappingIndices({}, others, TouchingAllowedOverlapPolicy()).empty());
    EXPECT_TRUE(overlappingIndices(periods, {}, TouchingAllowedOverlapPolicy()).empty());
}

// ---- week hours

TEST(WeekHours, SumsPerEmployeeAndDayAsTheServerSentThem)
{
    // The last numbers of a record are its hours and its overtime, and a week total adds both.
    // Owner 7 gets 4 + (3 + 1.5) + 8 = 16.5 hours, of which 1.5 are overtime.
    const std::vector<ShiftDTOPtr> week{
        makeShift(1, 7, QStringLiteral("2026-03-09"), QString(), 0, 31, 1, 4),
        makeShift(2, 7, QStringLiteral("2026-03-09"), QString(), 0, 31, 1, 3, 1.5),
        makeShift(3, 7, QStringLiteral("2026-03-10"), QString(), 0, 31, 1, 8),
        makeShift(4, 0, QStringLiteral("2026-03-10"), QString(), 0, 31, 1, 5, 2, true),
    };
    // Totals come in the order in which the owners first appear in the week, so owner 7 precedes
    // owner 0.
    const std::vector<RosterWeekHours> totals = totalHours(week);
    ASSERT_EQ(totals.size(), 2u);
    // The 10th is listed with 0.0, so a day worked without overtime still has an entry. The
    // comparison is exact, which holds because halves and quarters add up without rounding in a
    // double.
    EXPECT_EQ(totals[0],
        (RosterWeekHours{7, 16.5, 1.5, {{QStringLiteral("2026-03-09"), 1.5}, {QStringLiteral("2026-03-10"), 0.0}}}));
    // The house shift still counts in the week's sums, 5 + 2 = 7 hours with 2 of overtime, but its
    // day list stays empty.
    EXPECT_EQ(totals[1], (RosterWeekHours{0, 7, 2, {}})) << "shifts of no employee have no day overtime";
}

TEST(WeekHours, OwnersSpreadOverManyDatesListTheirDaysByDate)
{
    // Many owners over many dates: more owner-days than a table of every owner's every date holds.
    std::vector<ShiftDTOPtr> week;
    const QDate first(2026, 1, 1);
    // Counting down makes the dates arrive latest first, so a result sorted by date cannot come
    // from the input order. Overtime goes in quarter hours to keep the sums exact.
    for (int k = 59; k >= 0; --k)
        week.push_back(
            makeShift(k, 100 + k, first.addDays(k).toString(Qt::ISODate), QString(), 0, 31, 1, 4, double(k) / 4));
    // Gives owner 159 a second day that arrives last but is the earliest date, 2025-12-29. It must
    // be listed ahead of 2026-03-01, the day from the loop.
    week.push_back(makeShift(500, 159, first.addDays(-3).toString(Qt::ISODate), QString(), 0, 31, 1, 2, 1));
    const std::vector<RosterWeekHours> totals = totalHours(week);
    ASSERT_EQ(totals.size(), 60u);
    // Owner 159 was pushed first and so leads the totals. The hours are 4 + 14.75 from the loop
    // and 2 + 1 from the extra shift, 21.75 together, with 14.75 + 1 = 15.75 of overtime.
    EXPECT_EQ(totals[0],
        (RosterWeekHours{159, 4 + 59.0 / 4 + 3, 59.0 / 4 + 1,
            {{first.addDays(-3).toString(Qt::ISODate), 1.0}, {first.addDays(59).toString(Qt::ISODate), 59.0 / 4}}}))
        << "the owner's days by date, whatever order the shifts came in";
    EXPECT_EQ(totals[59], (RosterWeekHours{100, 4, 0, {{first.toString(Qt::ISODate), 0.0}}}));
}

// There are two ways to annotate a week: totalHours followed by a walk over the records, or a view
// filled shift by shift. Both must leave the same values on the records, whichever kind of hours
// the store shows.
TEST(WeekHours, TheLoadsCompactViewAnnotatesLikeTheRecordsWalk)
{
    // Makes new records at each call. Annotating writes into the shifts, so sharing one set would
    // let the first path's results hide a value the second path failed to set.
    const auto week = [] {
        std::vector<ShiftDTOPtr> shifts{
            makeShift(1, 7, QStringLiteral("2026-03-10"), QString(), 0, 31, 1, 4, 1),
            makeShift(2, 8, QStringLiteral("2026-03-09"), QString(), 0, 31, 1, 6),
            makeShift(3, 7, QStringLiteral("2026-03-09"), QString(), 0, 31, 1, 3, 0.5),
            makeShift(4, 0, QStringLiteral("2026-03-10"), QString(), 0, 31, 1, 5, 2, true),
            makeShift(5, 9, QStringLiteral("2026-03-11"), QString(), 0, 31, 1, 8),
            makeShift(6, 7, QStringLiteral("2026-03-10"), QString(), 0, 31, 1, 2, 0.25),
        };
        // Shift 5 has no note in the list below, so both paths have to clear this one. Each call
        // makes its own stale note, and since the notes are compared as pointers, leaving them in
        // place would show up as a difference.
        shifts[4]->injectedNote = std::make_shared<const ShiftNoteDTO>(ShiftNoteDTO{9, 5, QStringLiteral("stale")});
        return shifts;
    };
    const std::optional<std::vector<ShiftNoteDTOPtr>> notes = std::vector<ShiftNoteDTOPtr>{
        std::make_shared<const ShiftNoteDTO>(ShiftNoteDTO{1, 3, QStringLiteral("note")})};
    std::vector<WeekHoursReportDTOPtr> report;
    // Owners 8 and 9 are left out of the report on purpose, so the projected round also takes the
    // fallback for an owner the report lacks. Owner 0 is in it, although house shifts do not use
    // projected hours.
    for (const auto &[employee, hours] : {std::pair{7, 30.5}, std::pair{0, 12.0}}) {
        auto entry = std::make_shared<WeekHoursReportDTO>();
        entry->employeeId = employee;
        entry->projectedHours = hours;
        report.push_back(entry);
    }
    for (const bool scheduled : {true, false}) {
        SCOPED_TRACE(scheduled ? "store shows scheduled hours" : "store shows projected hours");
        const std::vector<ShiftDTOPtr> walked = week();
        const std::vector<RosterWeekHours> totals = totalHours(walked);
        injectHoursInfo(walked, HoursAnnotation{totals, notes, report, scheduled});

        const std::vector<ShiftDTOPtr> viewed = week();
        RosterWeekViewBuilder builder;
        // The builder gets the shifts in the same order as the vector that is annotated with the
        // view afterwards.
        for (const ShiftDTOPtr &shift : viewed)
            builder.add(*shift);
        const RosterWeekView view = builder.finish();
        EXPECT_EQ(view.totals, totals);
        // The annotation takes its totals from the view itself, so the second path does not lean
        // on the first path's sums.
        injectHoursInfo(view, viewed, HoursAnnotation{view.totals, notes, report, scheduled});
        for (std::size_t i = 0; i < walked.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_DOUBLE_EQ(viewed[i]->weekHours, walked[i]->weekHours);
            EXPECT_DOUBLE_EQ(viewed[i]->totalDayOvt, walked[i]->totalDayOvt);
            EXPECT_DOUBLE_EQ(viewed[i]->weekOvertimeHours, walked[i]->weekOvertimeHours);
            // Compares the pointers and not the texts: both paths must attach the very note object
            // from the shared list, or none.
            EXPECT_EQ(viewed[i]->injectedNote, walked[i]->injectedNote);
        }
        // Checks one value against a number and not just against the other path. Shifts 1 and 6
        // give 1 + 0.25 on the 10th, while the 0.5 of the 9th stays out.
        EXPECT_DOUBLE_EQ(viewed[0]->totalDayOvt, 1.25) << "owner 7's overtime of the 10th";
    }
}

// One choice of inputs for the hours shown on a shift, with the three values expected on the
// record afterwards.
struct HoursCase {
    const char *name;
    bool storeShowsScheduledHours;
    // When false, the report still has an entry, but for employee 99, which is not the same as an
    // empty report.
    bool reportHasOwner;
    bool emptyReport;
    // Marks the shift as a house shift. Such a shift shows scheduled hours whatever the report
    // says.
    bool house;
    std::int64_t owner;
    double weekHours;
    double dayOvt;
    double weekOvt;
};

// Annotates a single shift of 3 hours plus 1 of overtime against fixed totals and a report that
// projects 20.25 hours.
class HoursInjection : public testing::TestWithParam<HoursCase> {};

TEST_P(HoursInjection, ShowsScheduledOrProjectedHours)
{
    const auto &c = GetParam();
    const auto shift = makeShift(5, c.owner, QStringLiteral("2026-03-09"), QString(), 0, 31, 1, 3, 1, c.house);
    // The day overtime of 1.5 differs from the shift's own 1, so the test can tell that the value
    // comes from the owner's day total and not from the record.
    const std::vector<RosterWeekHours> totals{{7, 16.5, 1.5, {{QStringLiteral("2026-03-09"), 1.5}}}, {0, 5, 0, {}}};
    std::vector<WeekHoursReportDTOPtr> report;
    if (!c.emptyReport) {
        auto entry = std::make_shared<WeekHoursReportDTO>();
        entry->employeeId = c.reportHasOwner ? c.owner : 99;
        entry->projectedHours = 20.25;
        report.push_back(entry);
    }
    // No notes are loaded here; note handling has its own test below.
    const std::optional<std::vector<ShiftNoteDTOPtr>> notes;
    injectHoursInfo({shift}, HoursAnnotation{totals, notes, report, c.storeShowsScheduledHours});
    EXPECT_DOUBLE_EQ(shift->weekHours, c.weekHours);
    EXPECT_DOUBLE_EQ(shift->totalDayOvt, c.dayOvt);
    EXPECT_DOUBLE_EQ(shift->weekOvertimeHours, c.weekOvt);
}

// With projected hours wanted, the report's entry wins at 20.25. A report without the owner falls
// back to the shift's own 3 + 1 = 4 hours, but an empty report falls back to the scheduled total
// of 16.5. Owner 42 has no total and shows 0, not the shift's own 4. Overtime comes from the
// totals in every case.
INSTANTIATE_TEST_SUITE_P(Cases, HoursInjection,
    testing::Values(HoursCase{"store_shows_scheduled", true, true, false, false, 7, 16.5, 1.5, 1.5},
        HoursCase{"projected_from_report", false, true, false, false, 7, 20.25, 1.5, 1.5},
        HoursCase{"report_lacks_owner_shows_own_hours", false, false, false, false, 7, 4, 1.5, 1.5},
        HoursCase{"empty_report_shows_scheduled", false, false, true, false, 7, 16.5, 1.5, 1.5},
        HoursCase{"house_always_scheduled", false, true, false, true, 0, 5, 0, 0},
        HoursCase{"owner_without_total", true, false, true, false, 42, 0, 0, 0}),
    ruleCaseName<HoursCase>);

// Notes are matched by shift id. Of two notes for shift 5 the earlier in the list wins, and shift
// 6, which has none in the list, loses the one it carried.
TEST(HoursInjectionNotes, TheFirstNoteOfTheShiftIsAttachedAndAStaleOneRemoved)
{
    const auto shift = makeShift(5, 7, QStringLiteral("2026-03-09"));
    const auto other = makeShift(6, 7, QStringLiteral("2026-03-09"));
    other->injectedNote = std::make_shared<const ShiftNoteDTO>(ShiftNoteDTO{1, 6, QStringLiteral("old")});
    // Empty totals and an empty report show that notes are attached without any hours to go with
    // them.
    const std::vector<RosterWeekHours> totals;
    const std::vector<WeekHoursReportDTOPtr> report;
    const std::optional<std::vector<ShiftNoteDTOPtr>> notes = std::vector<ShiftNoteDTOPtr>{
        std::make_shared<const ShiftNoteDTO>(ShiftNoteDTO{1, 5, QStringLiteral("first")}),
        std::make_shared<const ShiftNoteDTO>(ShiftNoteDTO{2, 5, QStringLiteral("second")})};
    injectHoursInfo({shift, other}, HoursAnnotation{totals, notes, report, true});
    ASSERT_TRUE(shift->injectedNote);
    EXPECT_EQ(shift->injectedNote->note, QStringLiteral("first"));
    EXPECT_FALSE(other->injectedNote);
}

// ---- consent

ShiftConsentDTO consentOf(const char *json)
{
    return json::decode<ShiftConsentDTO>(QByteArray(json));
}

// The answers are kept as JSON text, so a case also covers how absent and empty parts are decoded.
struct ConsentCase {
    const char *name;
    std::vector<const char *> answers;
    // None means that no consent is needed, which differs from a kind whose amount is missing.
    std::optional<ShiftConsentType> expected;
};

class ConsentResolution : public testing::TestWithParam<ConsentCase> {};

// Reduces a list of answers, one or more per write, to the single kind of consent to ask for.
TEST_P(ConsentResolution, ReducesTheAnswersToOneKind)
{
    std::vector<ShiftConsentDTO> answers;
    for (const char *json : GetParam().answers)
        answers.push_back(consentOf(json));
    EXPECT_EQ(ShiftConsentService().resolve(answers), GetParam().expected);
}

using Rtr = ShiftConsentType::Rtr;
using Pay = ShiftConsentType::PredictabilityPay;
using Variance = ShiftConsentType::WorkWeekVariance;

// If no answer requires consent, the result is none. Once one does, the amounts of every answer
// count, even of those that do not require it: 10 + 7 = 17 with a penalty of 5. An rtr part
// decides the kind first, then added or moved hours (4 + 2.5 = 6.5, even with the variance flag
// set), then the flag alone. An empty part gives a pay of 0, while no part at all gives a pay
// without an amount.
INSTANTIATE_TEST_SUITE_P(Cases, ConsentResolution,
    testing::Values(ConsentCase{"no_answers", {}, std::nullopt},
        ConsentCase{"none_required_whatever_the_premiums",
            {R"({"consentRequired": false, "regularScheduleVariance": true, "rtr": {"rtrPay": 10}})"}, std::nullopt},
        ConsentCase{"rtr_sums_every_answer",
            {R"({"shiftId": 1, "consentRequired": true, "regularScheduleVariance": false, "rtr": {"rtrPay": 10, "noConsentPenalty": 5}})",
                R"({"shiftId": 2, "consentRequired": false, "regularScheduleVariance": false, "addingHours": {"addingHoursPay": 7}})"},
            ShiftConsentType{Rtr{17.0, 5.0}}},
        ConsentCase{"added_and_moved_hours",
            {R"({"consentRequired": true, "regularScheduleVariance": true, "addingHours": {"addingHoursPay": 4}, "movingHours": {"movingHoursPay": 2.5}})"},
            ShiftConsentType{Pay{6.5}}},
        ConsentCase{"part_without_pay_counts_zero",
            {R"({"consentRequired": true, "regularScheduleVariance": false, "movingHours": {}})"},
            ShiftConsentType{Pay{0.0}}},
        ConsentCase{"variance_only", {R"({"consentRequired": true, "regularScheduleVariance": true})"},
            ShiftConsentType{Variance{}}},
        ConsentCase{"nothing_but_required", {R"({"consentRequired": true, "regularScheduleVariance": false})"},
            ShiftConsentType{Pay{std::nullopt}}}),
    ruleCaseName<ConsentCase>);

// ---- posting status

ScheduleStatusDTO status(
    std::int64_t role, ScheduleStatus s, std::optional<QString> pending = std::nullopt, std::int64_t employee = 1)
{
    ScheduleStatusDTO out;
    out.roleId = role;
    out.status = s;
    out.pendingRepostSince = std::move(pending);
    out.employeeId = employee;
    return out;
}

// The statuses touched by a write are those whose role is named by a shift on any of its sides:
// added, before or archived. The pending-repost check and the list of unposted roles then work on
// that reduced list.
TEST(PostingStatus, TheWriteTouchesTheSchedulesOfItsShiftsOnly)
{
    const std::vector<ScheduleStatusDTO> week{status(31, ScheduleStatus::posted), status(32, ScheduleStatus::saved),
        status(32, ScheduleStatus::saved, std::nullopt, 2), status(32, ScheduleStatus::saved),
        status(33, ScheduleStatus::posted, QStringLiteral("2026-03-01"))};
    // Names schedule 32. The shift from before has the helper's default schedule, 31, so the two
    // sides together reach three distinct statuses.
    const std::vector<ShiftDTOPtr> added{makeShift(0, 0, QString(), QString(), 0, 32)};
    const std::vector<ShiftDTOPtr> before{makeShift(0, 0, QString())};
    const std::vector<ShiftDTOPtr> none;
    const auto touched = touchedStatuses(week, ShiftWriteSides{added, before, none});
    ASSERT_EQ(touched.size(), 3u) << "two statuses that differ only by employee both stay; an equal one goes";
    EXPECT_NO_THROW(refusePendingReposts(touched, storeConfig().get())) << "schedule 33 waits, but is not touched";
    // Roles are not merged: 32 appears once for each of its two remaining statuses.
    EXPECT_EQ(unpostedRoleIds(touched), (std::vector<std::int64_t>{32, 32}));

    const std::vector<ShiftDTOPtr> archived{makeShift(0, 0, QString(), QString(), 0, 33)};
    // Adds 33, which the archived side names too, and 34, which has no status in the week. The
    // distinct statuses are 31, 32 for each of two employees, and 33, hence four.
    const std::vector<ShiftDTOPtr> every{makeShift(0, 0, QString(), QString(), 0, 32),
        makeShift(0, 0, QString(), QString(), 0, 33), makeShift(0, 0, QString(), QString(), 0, 34)};
    EXPECT_EQ(touchedStatuses(week, ShiftWriteSides{every, before, archived}).size(), 4u)
        << "a write over every schedule touches each distinct status, whichever side names it";
    // With only schedule 33 touched, its pending repost is enough to refuse the write.
    const auto blocked = touchedStatuses(week, ShiftWriteSides{none, none, archived});
    try {
        refusePendingReposts(blocked, storeConfig().get());
        // Reached only when nothing was thrown. Without it, a missing refusal would skip the
        // checks in the handler and pass.
        FAIL() << "a schedule with a pending repost refuses the write";
    } catch (const RosterModelError &e) {
        EXPECT_EQ(e.kind(), RosterModelError::Case::saveScheduleWithPendingState);
        EXPECT_FALSE(e.scheduleName()) << "schedule 33 is not in the configuration";
    }
}

TEST(PostingStatus, AvailableSchedulesArePostedEnabledAndWithoutPendingRepost)
{
    auto config = std::make_shared<ScheduleConfigDTO>();
    // Each of the last three fails one condition alone: 32 is not posted yet, 33 is posted but
    // carries the disabled flag, and 34 is posted but waits for a repost. That leaves 31.
    config->schedules = {makeSchedule(31, QStringLiteral("Front")), makeSchedule(32, QStringLiteral("Kitchen")),
        makeSchedule(33, QStringLiteral("Archive"), true), makeSchedule(34, QStringLiteral("Bar"))};
    ScheduleWeekStatusDTO week;
    week.statuses = {status(31, ScheduleStatus::posted), status(32, ScheduleStatus::prePosting),
        status(33, ScheduleStatus::posted), status(34, ScheduleStatus::posted, QStringLiteral("2026-03-02"))};
    const auto available = availableSchedules(config.get(), week);
    ASSERT_TRUE(available);
    ASSERT_EQ(available->size(), 1u);
    EXPECT_EQ(available->front()->scheduleID, 31);
    EXPECT_EQ(availableSchedules(config.get(), std::nullopt), std::vector<ScheduleDTOPtr>()) << "empty, not none";
    // Without a configuration the answer is none, as opposed to the empty list given when only the
    // week's status is absent.
    EXPECT_FALSE(availableSchedules(nullptr, week));
}

// ---- meal-and-break plans

std::shared_ptr<const BreakRuleConfig> mbpConfig(
    BreakType type, double minHours, double maxHours, bool recurring, double length)
{
    // The constructor takes the maximum before the minimum, while this helper takes the minimum
    // first. Both are doubles, so the compiler would not notice a swap.
    return std::make_shared<const BreakRuleConfig>(
        0, 0, type, length, false, false, 0, 0, maxHours, minHours, recurring);
}

/** A meal from 5 hours, and a break every 4 hours from 4 hours. */
std::shared_ptr<const BreakRule> adultsRule(std::int64_t id = 41)
{
    // For the recurring break the maximum serves as the step between breaks. The id is a parameter
    // so that a rule set can hold two rules that differ in nothing else.
    return std::make_shared<const BreakRule>(id, 4, QStringLiteral("Adults"), 1,
        std::vector{mbpConfig(BreakType::meal, 5, 0, false, 30), mbpConfig(BreakType::rest, 4, 4, true, 10)});
}

using Counts = std::vector<std::pair<BreakType, std::int64_t>>;

// Flattens a plan to type and count in plan order, so an expected list must name the meal before
// the breaks. A missing plan and an empty one both become an empty list; tests that need the
// difference look at the optional itself.
Counts countsOf(const std::optional<MealBreakPlan> &plan)
{
    Counts out;
    if (plan)
        for (const auto &entry : *plan)
            out.emplace_back(entry->breakType(), entry->count());
    return out;
}

struct PlanCase {
    const char *name;
    // Length of the shift. It may be negative when the end time lies before the start time on the
    // clock.
    double minutes;
    Counts counts;
};

class LocalPlan : public testing::TestWithParam<PlanCase> {};

TEST_P(LocalPlan, CountsWhatTheRuleEarns)
{
    // The rule made here lives until the end of the whole expression, and countsOf copies out
    // plain values before then.
    EXPECT_EQ(countsOf(localMBPCalculation(*adultsRule(), GetParam().minutes, storeZone)), GetParam().counts);
}

// Breaks are counted in whole steps of four hours: 714 minutes are 11.9 hours and earn two, 720
// minutes reach the third. A length of -120 gains a day, 1440 - 120 = 1320 minutes or 22 hours,
// which earns five breaks and the single meal.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, LocalPlan,
    testing::Values(PlanCase{"three_hours", 180, {}}, PlanCase{"four_hours", 240, {{BreakType::rest, 1}}},
        PlanCase{"eight_hours", 480, {{BreakType::meal, 1}, {BreakType::rest, 2}}},
        PlanCase{"eleven_hours_54", 714, {{BreakType::meal, 1}, {BreakType::rest, 2}}},
        PlanCase{"twelve_hours", 720, {{BreakType::meal, 1}, {BreakType::rest, 3}}},
        PlanCase{"negative_length_crosses_midnight", -120, {{BreakType::meal, 1}, {BreakType::rest, 5}}}),
    ruleCaseName<PlanCase>);

TEST(LocalPlanConfigs, RecurringWithoutHoursCountsOnceAndAnAbsurdStepIsIgnored)
{
    // Minimum and step are both zero, so dividing by the step is not possible. The entry counts
    // once, even for a shift of no length.
    const BreakRule zeroHours(1, 1, QStringLiteral("Z"), 1, {mbpConfig(BreakType::rest, 0, 0, true, 10)});
    EXPECT_EQ(countsOf(localMBPCalculation(zeroHours, 0, storeZone)), (Counts{{BreakType::rest, 1}}));
    // Ten hours divided by a step of 1e-15 would give 1e16 breaks. Such an entry is left out of
    // the plan altogether.
    const BreakRule tinyStep(2, 1, QStringLiteral("T"), 1, {mbpConfig(BreakType::rest, 1, 1e-15, true, 10)});
    EXPECT_EQ(countsOf(localMBPCalculation(tinyStep, 600, storeZone)), Counts{});
}

/** A Monday shift of employee 7: id, start, minutes. */
struct ChainShift {
    std::int64_t id;
    const char *start;
    std::int64_t minutes;
};

/** Rows of one employee (7, rule 41) and what the roster puts on them. */
struct ChainCase {
    const char *name;
    std::vector<ChainShift> shifts;
    std::vector<Counts> plans; ///< per shift, in input order; empty: no plan
};

class RosterPlans : public testing::TestWithParam<ChainCase> {};

// A shift that starts exactly when the employee's previous one ends continues its run, and the
// plan entry goes to the shift in which the run's hours reach the rule's minimum.
TEST_P(RosterPlans, ChainsBackToBackShiftsInTimeOrder)
{
    std::vector<ShiftDTOPtr> shifts;
    for (const ChainShift &spec : GetParam().shifts)
        shifts.push_back(makeShift(spec.id, 7, rulesMonday, QString::fromLatin1(spec.start), spec.minutes));
    auto employee = makeEmployee(7, QStringLiteral("Ng"));
    // Points the employee at the rule with this id in the rule set below.
    employee->defaultMbpRuleId = 41;
    const std::vector<EmployeeDTOPtr> employees{employee};
    const auto rows = rowsOf(shifts, employees);
    // A meal from 6 hours only.
    const auto mealRule = std::make_shared<const BreakRule>(
        41, 4, QStringLiteral("Meal"), 1, std::vector{mbpConfig(BreakType::meal, 6, 0, false, 30)});
    // The false flag selects counting from the rules. The server's breaks are not used then, so
    // the inputs below may pass a null pointer for them.
    const BreakRuleSet ruleSet(4, 1, 1, QStringLiteral("S"), 41, QString(), false, {mealRule}, {});
    injectMealAndBreakPlanning(rows, MealBreakInputs{&ruleSet, &employees, nullptr, storeZone});
    // Results are read from the original records, which the rows share. The plans must therefore
    // follow the input order of each case, not the order of the clock.
    for (std::size_t i = 0; i < shifts.size(); ++i)
        EXPECT_EQ(countsOf(shifts[i]->mbpCount), GetParam().plans[i]) << "shift " << i;
}

// The minimum is inclusive. In two_separate_chains the first run reaches 4 + 4 hours at shift 2,
// and the second reaches exactly 2 + 2 + 2 = 6 at shift 5. With a gap of half an hour each shift
// stands alone at 4 hours and earns nothing.
INSTANTIATE_TEST_SUITE_P(Cases, RosterPlans,
    testing::Values(
        // The second shift brings the run to eight hours: the meal goes there.
        ChainCase{"two_back_to_back", {{1, "09:00", 240}, {2, "13:00", 240}}, {{}, {{BreakType::meal, 1}}}},
        // Listed out of order: the walk follows the clock, not the list.
        ChainCase{"listed_backwards", {{2, "13:00", 240}, {1, "09:00", 240}}, {{{BreakType::meal, 1}}, {}}},
        ChainCase{"gap_of_half_an_hour", {{1, "09:00", 240}, {2, "13:30", 240}}, {{}, {}}},
        // Two separate runs each count their own hours: 4 + 4 earns a meal in each.
        ChainCase{"two_separate_chains",
            {{1, "06:00", 240}, {2, "10:00", 240}, {3, "15:00", 120}, {4, "17:00", 120}, {5, "19:00", 120}},
            {{}, {{BreakType::meal, 1}}, {}, {}, {{BreakType::meal, 1}}}},
        ChainCase{"single_long_shift", {{1, "09:00", 480}}, {{{BreakType::meal, 1}}}}),
    ruleCaseName<ChainCase>);

// With the rule set's flag on, plans come from the server's breaks, matched by shift id, and
// neither employees nor rule hours are needed.
TEST(RosterPlansRemote, TheServerBreaksOfEachShiftAndNoneWithoutBreaks)
{
    const auto shift = makeShift(9104, 7, rulesMonday, QStringLiteral("16:00"), 240);
    const auto other = makeShift(9105, 8, rulesMonday, QStringLiteral("09:00"), 240);
    const auto house = makeShift(9106, 0, rulesMonday, QStringLiteral("09:00"), 240, 31, 1, 0, 0, true);
    // Set beforehand so that a house shift being skipped can be seen: once the breaks are not
    // loaded, its plan must still be there while the other shifts lose theirs.
    house->mbpCount = MealBreakPlan{};
    const auto rows = rowsOf({shift, other, house});
    const BreakRuleSet ruleSet(4, 1, 1, QStringLiteral("S"), 41, QString(), true, {adultsRule()}, {});
    const std::optional<std::vector<std::shared_ptr<const ShiftBreakDTO>>> breaks
        = std::vector<std::shared_ptr<const ShiftBreakDTO>>{std::make_shared<const ShiftBreakDTO>(1, 9104, rulesMonday,
            BreakType::rest, QStringLiteral("AUTO"), QStringLiteral("2026-03-09T18:00:00.000-07:00"),
            QStringLiteral("2026-03-09T18:15:00.000-07:00"), 7310)};
    injectMealAndBreakPlanning(rows, MealBreakInputs{&ruleSet, nullptr, &breaks, storeZone});
    ASSERT_TRUE(shift->mbpCount);
    ASSERT_EQ(shift->mbpCount->size(), 1u);
    EXPECT_TRUE(shift->mbpCount->front()->shouldApplyToShift());
    EXPECT_EQ(other->mbpCount, MealBreakPlan{}) << "breaks for other shifts only: an empty plan";
    EXPECT_EQ(house->mbpCount, MealBreakPlan{}) << "house shifts keep what they had";

    const std::optional<std::vector<std::shared_ptr<const ShiftBreakDTO>>> notLoaded;
    // Runs again over rows that already have plans. The pointer is valid but the optional behind
    // it is empty, which must clear the earlier plan and not leave it standing.
    injectMealAndBreakPlanning(rows, MealBreakInputs{&ruleSet, nullptr, &notLoaded, storeZone});
    EXPECT_FALSE(shift->mbpCount) << "no breaks loaded: no plan";
    EXPECT_TRUE(house->mbpCount);
}

TEST(PlanDisplay, JoinsTheEntriesByLine)
{
    EXPECT_FALSE(displayString(MealBreakPlan{}));
    EXPECT_FALSE(displayString(std::optional<MealBreakPlan>()));
    // Eight hours give one meal and two breaks. Those are two entries, so two lines with one line
    // break between them; a count of two does not add a line.
    const auto text = displayString(localMBPCalculation(*adultsRule(), 480, storeZone));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->count(QLatin1Char('\n')), 1);
}

// A shift from the older source, whose owner and id are texts and not numbers.
struct OlderPlanCase {
    const char *name;
    QString owner;
    QString shiftId;
    bool house;
    // Passed to the rule set as its flag: true takes the plan from the server's breaks, false
    // counts it from the rule.
    bool applyToShifts;
    std::optional<std::int64_t> rule; ///< none: nothing changes
    // Whether the result carries a plan. It can be false even though a rule was found.
    bool hasPlan;
};

class OlderShiftPlan : public testing::TestWithParam<OlderPlanCase> {};

TEST_P(OlderShiftPlan, TakesTheMappingOrTheDefaultRule)
{
    const auto &c = GetParam();
    const std::vector<std::shared_ptr<const BreakRule>> rules{adultsRule(7), adultsRule(9)};
    // Rule 7 is the default of the set. The mapping below sends employee 12 to rule 9, so the id
    // in the result tells which way was taken.
    const BreakRuleSet ruleSet(4, 1, 1, QStringLiteral("S"), 7, QString(), c.applyToShifts, rules, {});
    const std::optional<std::vector<std::shared_ptr<const BreakRuleEmployeeMapping>>> mapping
        = std::vector{std::make_shared<const BreakRuleEmployeeMapping>(1, 7310, 12, 9)};
    // Loaded but empty, so a remote shift with a usable id gets an empty plan and not a missing
    // one.
    const std::optional<std::vector<std::shared_ptr<const ShiftBreakDTO>>> breaks
        = std::vector<std::shared_ptr<const ShiftBreakDTO>>{};
    const OlderShiftForPlan shift{c.house, c.owner, c.shiftId, la(9, 9), la(9, 17)};
    const auto plan = olderShiftMealBreakPlan(shift, &ruleSet, mapping, breaks, storeZone);
    ASSERT_EQ(plan.has_value(), c.rule.has_value());
    // For the house case the absence was the whole expectation; going on would read an empty
    // optional.
    if (!plan)
        return;
    EXPECT_EQ(plan->defaultMBPRuleId, *c.rule);
    EXPECT_EQ(plan->mbpCount.has_value(), c.hasPlan);
}

// The owner is compared as text, so "012" misses the mapping for 12 and falls to rule 7. A shift
// id of "abc" cannot be matched to breaks: the rule is still found, but the plan is missing.
INSTANTIATE_TEST_SUITE_P(Cases, OlderShiftPlan,
    testing::Values(OlderPlanCase{"mapped_employee", QStringLiteral("12"), QStringLiteral("5"), false, false, 9, true},
        OlderPlanCase{
            "leading_zero_is_another_text", QStringLiteral("012"), QStringLiteral("5"), false, false, 7, true},
        OlderPlanCase{"house_shift", QStringLiteral("12"), QStringLiteral("5"), true, false, std::nullopt, false},
        OlderPlanCase{"remote_with_number", QStringLiteral("12"), QStringLiteral("5"), false, true, 9, true},
        OlderPlanCase{"remote_with_bad_id", QStringLiteral("12"), QStringLiteral("abc"), false, true, 9, false}),
    ruleCaseName<OlderPlanCase>);

// ---- bodies of the edit requests

TEST(EditBodies, NewShiftsGetTemporaryIdsThatAreNeverZeroOrRepeated)
{
    TemporaryShiftIds ids;
    const auto rows = rowsOf({makeShift(0, 7, rulesMonday), makeShift(9101, 7, rulesMonday),
        makeShift(0, 7, rulesMonday), makeShift(0, 7, rulesMonday)});
    const CostRequestBody first = costRequestBody(rows, ids);
    EXPECT_EQ(first.temporaryIds, (std::vector<std::int64_t>{-1, -2, -3}));
    EXPECT_EQ(first.shifts[1]->shiftID, 9101);
    EXPECT_EQ(rows[0].shiftDTO->shiftID, 0) << "the rows keep their records";
    // The counter lives in ids and carries on between requests. The rows still have id 0, so a
    // second body numbers them afresh instead of reusing -1 to -3.
    EXPECT_EQ(costRequestBody(rows, ids).temporaryIds, (std::vector<std::int64_t>{-4, -5, -6}));
}

// The body holds the employee's shifts of the edited day, each marked with what happened to it,
// followed by the removed ones.
TEST(EditBodies, PredictabilityPayMarksCopiesAndLeavesTheCallersRecords)
{
    const auto edited = makeShift(9101, 7, rulesMonday);
    // Of these six the first three stay. 9103 belongs to employee 8, 9104 lies on the next day and
    // 9105 is a house shift, which is left out although its owner is 7.
    const std::optional<std::vector<ShiftDTOPtr>> state
        = std::vector<ShiftDTOPtr>{edited, makeShift(-1, 7, rulesMonday), makeShift(9102, 7, rulesMonday),
            makeShift(9103, 8, rulesMonday), makeShift(9104, 7, QStringLiteral("2026-03-10")),
            makeShift(9105, 7, rulesMonday, QString(), 0, 31, 1, 0, 0, true)};
    const auto removed = makeShift(9109, 7, rulesMonday);
    const std::optional<std::vector<ShiftDTOPtr>> deleted = std::vector<ShiftDTOPtr>{removed};
    const auto justEdited = rowsOf({edited, makeShift(-1, 7, rulesMonday)});
    const std::vector<std::int64_t> created{-1};
    const auto body = predictabilityPayBody(PredictabilityPayInputs{state, justEdited, deleted, 7, created});
    ASSERT_EQ(body.size(), 4u);
    EXPECT_EQ(body[0]->operationId, OperationStatusId::edited);
    EXPECT_EQ(body[1]->operationId, OperationStatusId::added) << "just created and just edited: added";
    EXPECT_EQ(body[2]->operationId, OperationStatusId::created);
    EXPECT_EQ(body[3]->operationId, OperationStatusId::deleted);
    for (const auto &shift : body)
        EXPECT_EQ(shift->reasonType, EditReasonType::involuntary);
    // Records from the helper start out as created, so this value means that nothing was written
    // to them.
    EXPECT_EQ(removed->operationId, OperationStatusId::created) << "the caller's removed record is untouched";
    EXPECT_FALSE(removed->reasonType);
    EXPECT_EQ(edited->operationId, OperationStatusId::created);

    const std::vector<RosterShiftViewModel> nothingEdited;
    const std::optional<std::vector<ShiftDTOPtr>> none;
    // Without a just edited row the body is empty, even though the state still holds shifts of
    // employee 7.
    EXPECT_TRUE(predictabilityPayBody(PredictabilityPayInputs{state, nothingEdited, none, 7, created}).empty());
}

// Marks are worked out by comparing with the server's records: id 0 means added, a difference
// means edited, and no difference means created. Removed shifts follow the current ones in the
// body.
TEST(EditBodies, ConsentCheckMarksNewChangedAndRemovedCopies)
{
    auto fresh = makeShift(0, 7, rulesMonday);
    fresh->operationId = OperationStatusId::edited;
    const auto server = makeShift(9101, 7, rulesMonday, QStringLiteral("09:00"));
    // Copies the record itself and not the pointer, so changing the start time below leaves the
    // server's version as it was.
    auto unchanged = std::make_shared<ShiftDTO>(*server);
    auto changed = std::make_shared<ShiftDTO>(*server);
    changed->startTime = QStringLiteral("10:00");
    auto removedUnmarked = makeShift(9102, 7, rulesMonday);
    auto removedEdited = makeShift(9103, 7, rulesMonday);
    removedEdited->operationId = OperationStatusId::edited;
    const auto body = consentCheckBody({fresh, unchanged, changed}, {removedUnmarked, removedEdited}, {server});
    ASSERT_EQ(body.size(), 5u);
    EXPECT_EQ(body[0]->operationId, OperationStatusId::added);
    EXPECT_EQ(body[1]->operationId, OperationStatusId::created);
    EXPECT_EQ(body[2]->operationId, OperationStatusId::edited);
    EXPECT_EQ(body[3]->operationId, OperationStatusId::deleted);
    // A removed shift that already carries a mark keeps it; only an unmarked one becomes deleted.
    EXPECT_EQ(body[4]->operationId, OperationStatusId::edited);
    EXPECT_EQ(fresh->operationId, OperationStatusId::edited) << "the caller's records are untouched";
    EXPECT_EQ(removedUnmarked->operationId, OperationStatusId::created);
}

TEST(EditBodies, BatchSaveCarriesEveryRemovalOnce)
{
    auto kept = makeShift(9101, 0, QString());
    auto removedListed = makeShift(9102, 0, QString());
    removedListed->operationId = OperationStatusId::deleted;
    auto removedOnlyAside = makeShift(9103, 0, QString());
    auto neverStored = makeShift(0, 0, QString());
    // Four distinct shifts go in and three come out. The removal named in both lists is sent once,
    // the one found only in the second list is appended as deleted, and the one with id 0 is
    // dropped.
    const auto shifts = batchSaveShifts({kept, removedListed}, {removedListed, removedOnlyAside, neverStored});
    ASSERT_EQ(shifts.size(), 3u);
    EXPECT_EQ(shifts[2]->shiftID, 9103);
    EXPECT_EQ(shifts[2]->operationId, OperationStatusId::deleted);
    EXPECT_EQ(removedOnlyAside->operationId, OperationStatusId::created) << "sent as a copy";
}

// ---- the roster's error

TEST(RosterModelErrorTexts, CodesDomainTitlesAndDescriptions)
{
    const PlatformError noPosted = RosterModelError::noPostedSchedules().toPlatformError();
    EXPECT_EQ(noPosted.domain, QStringLiteral("com.kelvaro.kelvaro.KVErrorDomain"));
    EXPECT_EQ(noPosted.code, 6);
    EXPECT_EQ(noPosted.localizedFailureReason, QStringLiteral("No Posted Schedules"));
    EXPECT_EQ(noPosted.localizedDescription, QStringLiteral("Shifts can only be added to posted schedules"));

    const auto row = rowsOf({makeShift(1, 0, rulesMonday, QStringLiteral("09:00"), 60)}).front();
    EXPECT_EQ(RosterModelError::addToScheduleWithPendingState(row).errorCode(), 7);
    EXPECT_EQ(RosterModelError::addToScheduleWithPendingState(row).failureReason(), QStringLiteral("Cannot Add Shift"));
    EXPECT_EQ(RosterModelError::editScheduleWithPendingState(row).localizedDescription(),
        QStringLiteral("\nThe Front schedule has\npending changes which have yet to be posted.\n"));
    // Without a row there is no schedule name, and the template keeps both spaces around the gap.
    EXPECT_EQ(RosterModelError::saveScheduleWithPendingState(std::nullopt).localizedDescription(),
        QStringLiteral("\nThe  schedule has\npending changes which have yet to be posted.\n"));

    // An empty server text stays empty and is not replaced by a text of the roster's own.
    const PlatformError server = RosterModelError::overlapsOnServer(QString()).toPlatformError();
    EXPECT_EQ(server.code, 3);
    EXPECT_TRUE(server.localizedDescription.isEmpty());
    EXPECT_FALSE(server.localizedFailureReason);
    EXPECT_EQ(RosterModelError::overlaps({}, rulesMonday).localizedDescription(),
        QStringLiteral("Overlaps an existing shift"));
    EXPECT_EQ(RosterModelError::failedToCheckShiftsOverlaping().errorCode(), 1);
    EXPECT_FALSE(RosterModelError::failedUpdateScheduleStatus().failureReason());
}

} // namespace
} // namespace kv::test
