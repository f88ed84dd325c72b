// The sections of a trade as the details show them: texts of the shift and the person, hours over 40,
// the cost line, the overlap sentence (shifts that only touch overlap for no hours), wellness and neighbours.

#include "approvaldetailstestsupport.h"

#include "approvals/details/tradeapprovalsections.h"

#include "dto/approvals/approvalpickupdto.h"
#include "dto/schedule/laborpositiondto.h"
#include "dto/schedule/shiftdto.h"
#include "dto/wellness/wellnessassessmentdto.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;

// Trades, pick-ups and worked shifts are built by hand and passed to a
// TradeApprovalSectionsBuilder made for this time zone. The section it returns is compared as
// finished text, so the expected strings fix wording, spacing and rounding as well as the data.
// Trades carry a start and an end as text while worked shifts carry a start and a length, and the
// overlap sentence needs both on the same clock. Each test of the sections makes its own builder
// and data, so the order in which they run does not matter.
const QString sectionsZone = u"America/Chicago"_s;

// Takes the day as year-month-day and the start on a 24-hour clock, unlike the trade below. A
// shift holds no end: it follows from the length, so 17:00 with 240 minutes ends at 21:00. The day
// is stored unchecked, which lets a test hand in one that cannot be read.
std::shared_ptr<ShiftDTO> sectionsShift(std::int64_t id, const QString &day, const QString &start, int minutes)
{
    auto shift = std::make_shared<ShiftDTO>();
    shift->shiftID = id;
    shift->startDate = day;
    shift->startTime = start;
    shift->duration = minutes;
    return shift;
}

// Both ends lie on the same day, so an end given earlier than the start makes a trade that runs
// backwards, not one past midnight. Shift 900 is the id the swap and position tests match worked
// shifts against. Day part, skill, schedule, job, location and reason stay unset for the tests
// that check the fallback texts.
ApprovalTradeDTO sectionsRelease(const QString &start, const QString &end)
{
    ApprovalTradeDTO trade;
    trade.tradeId = 5;
    trade.shiftId = 900;
    trade.releasedById = 12;
    trade.releasedBy = u"Ann Ng"_s;
    trade.shiftDate = u"3/14/2024"_s;
    trade.shiftTime = start;
    trade.shiftEndDate = u"3/14/2024"_s;
    trade.shiftEndTime = end;
    return trade;
}

TEST(TradeCostLine, ReadsAsTheAmountWithItsSign)
{
    struct Case {
        double change;
        const char16_t *text;
    };
    // The sign follows the unrounded amount: -0.004 rounds to 0.00 but keeps its minus. The minus
    // is the character U+2212, not a hyphen, so a text typed with a hyphen would not match.
    for (const Case c : {Case{12.5, u"$+ 12.50"}, Case{-3, u"$\u2212 3.00"}, Case{0.004, u"$+ 0.00"},
             Case{-0.004, u"$\u2212 0.00"}, Case{15.5, u"$+ 15.50"}})
        EXPECT_EQ(tradeCostChangeText(c.change), QString::fromUtf16(c.text)) << c.change;
}

TEST(TradeSections, CostChangeIsTheUpdatedPayLessTheCurrentAndEqualPaysHideTheLine)
{
    const TradeApprovalSectionsBuilder builder(sectionsZone);
    struct Case {
        std::optional<std::int64_t> current;
        std::optional<std::int64_t> updated;
        std::optional<double> change;
        const char16_t *line;
    };
    // Pay is held in hundredths and the change in whole units: 13550 less 12000 is 1550, shown as
    // 15.50. Equal pays give no change rather than a change of zero, and a missing current pay is
    // not counted as zero, which would turn 9000 into a rise of 90. The differences of 15.5 are
    // exact in binary, so the doubles can be compared for equality.
    for (const Case c : {Case{12000, 13550, 15.5, u"$+ 15.50"}, Case{13550, 12000, -15.5, u"$\u2212 15.50"},
             Case{9000, 9000, std::nullopt, u""}, Case{std::nullopt, 9000, std::nullopt, u""}}) {
        ApprovalTradeDTO trade = sectionsRelease(u"9:00AM"_s, u"5:00PM"_s);
        ApprovalPickupDTO pickup;
        if (c.current)
            pickup.currentCost = TradeCostDTO{*c.current, 0};
        if (c.updated)
            pickup.updatedCost = TradeCostDTO{*c.updated, 0};
        const auto section = builder.pickupApprovalSectionViewModel(trade, pickup, {}, {});
        EXPECT_EQ(section.totlalCostChange, c.change);
        EXPECT_EQ(section.costChangeText(), QString::fromUtf16(c.line));
        // No change counts as no rise, so the flag is false both for a fall and when the line is
        // hidden.
        EXPECT_EQ(section.costRises(), c.change && *c.change > 0);
    }
}

TEST(TradeSections, OverlapSentenceNamesTheSharedTimeAndTheWholeHoursLost)
{
    const TradeApprovalSectionsBuilder builder(sectionsZone);
    const QString sentence
        = u"This shift overlaps with an existing shift from %1 to %2, you will lose %3 of coverage"_s;
    struct Case {
        const char *name;
        const char16_t *tradeStart;
        const char16_t *tradeEnd;
        const char16_t *workedStart;
        int workedMinutes;
        // Without a value no sentence is expected at all, which differs from a sentence that says
        // 0 hours.
        std::optional<QString> expected;
    };
    // The shared time runs from the later start to the earlier end, and its minutes are cut down
    // to whole hours. Work from 10:00 for 225 minutes ends at 13:45, so a trade from noon shares
    // 105 minutes and loses 1 hour; 119 minutes still give 1 hour and 30 give 0. The comparison
    // includes the end points: work starting at 18:00 against a trade ending then yields a
    // sentence, at 18:01 it does not. The word is singular for 1 and plural for 0 and 2.
    const Case cases[] = {
        {"two_hours", u"12:00PM", u"6:00PM", u"10:00", 240, sentence.arg(u"12:00 PM"_s, u"2:00 PM"_s, u"2 hours"_s)},
        {"an_hour_and_45", u"12:00PM", u"6:00PM", u"10:00", 225,
            sentence.arg(u"12:00 PM"_s, u"1:45 PM"_s, u"1 hour"_s)},
        {"an_hour_and_59", u"12:01PM", u"6:00PM", u"10:00", 240,
            sentence.arg(u"12:01 PM"_s, u"2:00 PM"_s, u"1 hour"_s)},
        {"half_an_hour", u"12:00PM", u"6:00PM", u"17:30", 120, sentence.arg(u"5:30 PM"_s, u"6:00 PM"_s, u"0 hours"_s)},
        {"inside", u"12:00PM", u"6:00PM", u"13:00", 60, sentence.arg(u"1:00 PM"_s, u"2:00 PM"_s, u"1 hour"_s)},
        {"ends_as_it_starts", u"12:00PM", u"6:00PM", u"08:00", 240,
            sentence.arg(u"12:00 PM"_s, u"12:00 PM"_s, u"0 hours"_s)},
        {"starts_as_it_ends", u"12:00PM", u"6:00PM", u"18:00", 120,
            sentence.arg(u"6:00 PM"_s, u"6:00 PM"_s, u"0 hours"_s)},
        {"a_minute_apart", u"12:00PM", u"6:00PM", u"18:01", 120, std::nullopt},
        {"apart", u"12:00PM", u"6:00PM", u"19:00", 120, std::nullopt},
        {"trade_ends_before_it_starts", u"6:00PM", u"12:00PM", u"13:00", 60, std::nullopt},
    };
    for (const Case &c : cases) {
        const auto trade = sectionsRelease(QString::fromUtf16(c.tradeStart), QString::fromUtf16(c.tradeEnd));
        // The day is the trade's own day in the other notation; with a different day here no case
        // could overlap.
        const auto worked = sectionsShift(1, u"2024-03-14"_s, QString::fromUtf16(c.workedStart), c.workedMinutes);
        EXPECT_EQ(builder.overlapInfo(trade, nullptr, {worked}), c.expected) << c.name;
    }
}

TEST(TradeSections, OnlyTheFirstOverlappingShiftCountsAndAShiftWithoutTimesIsSkipped)
{
    const TradeApprovalSectionsBuilder builder(sectionsZone);
    const auto trade = sectionsRelease(u"12:00PM"_s, u"6:00PM"_s);
    const auto unreadable = sectionsShift(1, u"not a day"_s, u"10:00"_s, 240);
    // Work from 17:00 to 19:00 shares the hour from 5 to 6 PM with the trade, while the shift
    // after it, from 10:00 to 14:00, shares two hours from noon. The first in the list wins
    // although the other is earlier and overlaps longer, so the caller's order of shifts decides
    // the text.
    const auto first = sectionsShift(2, u"2024-03-14"_s, u"17:00"_s, 120);
    const auto second = sectionsShift(3, u"2024-03-14"_s, u"10:00"_s, 240);
    const auto sentence = builder.overlapInfo(trade, nullptr, {unreadable, first, second});
    // Stops the test here when there is no sentence, since the next line reads through the
    // optional.
    ASSERT_TRUE(sentence);
    EXPECT_TRUE(sentence->contains(u"from 5:00 PM to 6:00 PM"_s)) << sentence->toStdString();
}

TEST(TradeSections, ASwapSideNeverOverlapsTheShiftGivenInReturn)
{
    const TradeApprovalSectionsBuilder builder(sectionsZone);
    ApprovalTradeDTO swap = sectionsRelease(u"12:00PM"_s, u"6:00PM"_s);
    swap.type = ApprovalTradeType::swap;
    // The other half of the swap: shift 901 from 1 to 5 PM, lying wholly within the initiator's
    // shift 900 from noon to 6 PM. If ids were not compared, each side would therefore report an
    // overlap with the shift it gets rid of.
    ApprovalSwapDTO acceptor;
    acceptor.shiftId = 901;
    acceptor.releasedById = 13;
    acceptor.releasedBy = u"Priya Shah"_s;
    acceptor.shiftDate = u"3/14/2024"_s;
    acceptor.shiftTime = u"1:00PM"_s;
    acceptor.shiftEndDate = u"3/14/2024"_s;
    acceptor.shiftEndTime = u"5:00PM"_s;
    swap.swapShift = acceptor;
    // The acceptor works the swapped shift (901) and another that truly overlaps.
    const auto given = sectionsShift(901, u"2024-03-14"_s, u"13:00"_s, 240);
    const auto other = sectionsShift(902, u"2024-03-14"_s, u"17:00"_s, 120);
    // Shift 901 comes first in the list and would give a sentence from 1 to 5 PM if it counted.
    // Getting 5 to 6 PM shows that it is passed over by its id and that the search goes on to
    // shift 902.
    const auto initiator = builder.swapApprovalInitiatorSectionViewModel(swap, {}, {}, {given, other});
    ASSERT_TRUE(initiator.overlapInfo);
    EXPECT_TRUE(initiator.overlapInfo->contains(u"from 5:00 PM to 6:00 PM"_s));
    // The initiator gives away shift 900: it does not overlap the acceptor's shift in the acceptor's section.
    const auto givenBack = sectionsShift(900, u"2024-03-14"_s, u"12:00"_s, 360);
    // Noon plus 360 minutes covers all four hours of shift 901, so matching the id 900 is what
    // keeps the sentence away.
    const auto acceptorSide = builder.swapApprovalAcceptorSectionViewModel(swap, {}, {givenBack}, {});
    // The acceptor's section is optional, unlike the initiator's, and has to be checked before its
    // members are read.
    ASSERT_TRUE(acceptorSide);
    EXPECT_FALSE(acceptorSide->overlapInfo);
    EXPECT_EQ(acceptorSide->releasor, u"Priya Shah"_s);
    EXPECT_EQ(acceptorSide->heading(), u"Swap Accepted by"_s);
    EXPECT_EQ(initiator.heading(), u"Swap Initiated by"_s);
}

TEST(TradeSections, ShiftPersonAndLocationTexts)
{
    const TradeApprovalSectionsBuilder builder(sectionsZone);
    ApprovalTradeDTO trade = sectionsRelease(u"9:00AM"_s, u"5:30PM"_s);
    trade.dayPartName = u"Lunch"_s;
    trade.releaserSkill = u"Grill"_s;
    trade.shiftSchedule = u"Front"_s;
    trade.shiftJob = u"Cashier"_s;
    trade.shiftLocation = u"Register 2"_s;
    // With every text set, the parts are joined in a fixed order: start, end and day part for the
    // time; schedule, job and location for the place. The skill goes in parentheses after the
    // name.
    auto section = builder.releaseApprovalSectionViewModel(trade, {}, {});
    EXPECT_EQ(section.date, u"Thu, Mar 14"_s);
    EXPECT_EQ(section.time, u"9:00 AM - 5:30 PM - Lunch"_s);
    EXPECT_EQ(section.releasor, u"Ann Ng (Grill)"_s);
    EXPECT_EQ(section.location, u"Front | Cashier | Register 2"_s);
    EXPECT_EQ(section.reason, u"No Reason"_s);

    ApprovalTradeDTO bare = sectionsRelease(u"9:00AM"_s, u"5:30PM"_s);
    bare.releaserSkill = u""_s;
    bare.reason = u""_s;
    section = builder.releaseApprovalSectionViewModel(bare, {}, {});
    // Separators stay when a part is missing: without a day part the time ends in a dash, and
    // without schedule and job both bars remain. Of the three places the location alone has a word
    // to stand in for it.
    EXPECT_EQ(section.time, u"9:00 AM - 5:30 PM - "_s);
    EXPECT_EQ(section.location, u" |  | none"_s);
    // A skill that is set keeps its parentheses even with nothing between them; they go away once
    // the skill is reset, as the last check of this test shows.
    EXPECT_EQ(section.releasor, u"Ann Ng ()"_s);
    EXPECT_EQ(section.reason, u"No Reason"_s);
    EXPECT_FALSE(section.positions);

    // A date or time that cannot be read is left out by itself: the start vanishes from the time
    // text while the end and the separators stay.
    bare.shiftDate = u"14.3.2024"_s;
    bare.shiftTime = u"nine"_s;
    bare.releaserSkill.reset();
    section = builder.releaseApprovalSectionViewModel(bare, {}, {});
    EXPECT_EQ(section.date, QString());
    EXPECT_EQ(section.time, u" - 5:30 PM - "_s);
    EXPECT_EQ(section.releasor, u"Ann Ng"_s);
}

TEST(TradeSections, PositionsComeFromTheTradedShiftAmongTheLoadedOnes)
{
    const TradeApprovalSectionsBuilder builder(sectionsZone);
    const ApprovalTradeDTO trade = sectionsRelease(u"9:00AM"_s, u"5:00PM"_s);
    // Carries the trade's shift id, 900, which is how the builder finds it among the loaded
    // shifts. The trade itself has no positions.
    auto traded = sectionsShift(900, u"2024-03-14"_s, u"09:00"_s, 480);
    auto till = std::make_shared<LaborPositionDTO>();
    till->shortName = u"Till"_s;
    auto floor = std::make_shared<LaborPositionDTO>();
    floor->shortName = u"Floor"_s;
    traded->laborPositions = std::vector<LaborPositionDTOPtr>{till, floor};
    EXPECT_EQ(builder.releaseApprovalSectionViewModel(trade, {}, {traded}).positions, u"Positions: Till, Floor"_s);
    // The builder gets the same shared shift again, so this change reaches the next call. An empty
    // list gives no text instead of a bare "Positions:" label.
    traded->laborPositions = std::vector<LaborPositionDTOPtr>{};
    EXPECT_FALSE(builder.releaseApprovalSectionViewModel(trade, {}, {traded}).positions);
}

TEST(TradeSections, HoursAlertsViolationsNeighboursAndDecision)
{
    const TradeApprovalSectionsBuilder builder(sectionsZone);
    const ApprovalTradeDTO trade = sectionsRelease(u"9:00AM"_s, u"5:00PM"_s);
    ApprovalPickupDTO pickup;
    pickup.employeeId = 40;
    pickup.employeeName = u"Lee Ortiz"_s;
    // Exactly 40 is still within the limit; the projected 40.25 is over it. The two values are
    // judged separately, so one can be marked without the other.
    pickup.hoursScheduled = 40;
    pickup.projectedHoursWithShift = 40.25;
    pickup.alerts = std::vector<QString>{u"Minor"_s, u"Overtime"_s};
    pickup.violations = ApprovalTradeViolationDTO{8};
    pickup.previousShift = sectionsShift(1, u"2024-03-14"_s, u"17:00"_s, 240);
    pickup.pickedUpDateTime = u"3/12/2024"_s;
    pickup.status = ApprovalTradeStatus::denied;
    pickup.decisionDate = u"3/13/2024"_s;
    auto section = builder.pickupApprovalSectionViewModel(trade, pickup, {}, {});
    EXPECT_FALSE(section.hoursScheduledOverdue);
    EXPECT_TRUE(section.projectedHoursWithShiftOverdue);
    EXPECT_EQ(section.hoursScheduledText(), u"40.00"_s);
    EXPECT_EQ(section.projectedHoursText(), u"40.25"_s);
    EXPECT_EQ(section.alerts, u"Minor, Overtime"_s);
    EXPECT_TRUE(section.violationRulesBroken);
    // The end is worked out from the length, 17:00 plus 240 minutes. A neighbour that is not set,
    // like the next shift here, reads as N/A.
    EXPECT_EQ(section.previousShiftInfo, u"Thu, Mar 14 5:00 PM - 9:00 PM"_s);
    EXPECT_EQ(section.nextShiftInfo, u"N/A"_s);
    // In a pick-up's section the date is the day of the pick-up, 12 March, not the day of the
    // shift, 14 March.
    EXPECT_EQ(section.date, u"Tue, Mar 12"_s);
    // The decision date is printed as it was received, without the weekday format used for the
    // other dates.
    EXPECT_EQ(section.deniedLine(), u"Denied: 3/13/2024"_s);
    EXPECT_FALSE(section.isOpen());

    pickup.alerts = std::vector<QString>{};
    pickup.violations = ApprovalTradeViolationDTO{0};
    // The decision date stays set on purpose of the check below: the status alone decides whether
    // a decision is shown and whether the pick-up is open.
    pickup.status = ApprovalTradeStatus::none;
    section = builder.pickupApprovalSectionViewModel(trade, pickup, {}, {});
    EXPECT_FALSE(section.alerts);
    EXPECT_FALSE(section.violationRulesBroken);
    EXPECT_EQ(section.deniedLine(), QString()) << "an open pick-up shows its buttons, not a decision";
    EXPECT_TRUE(section.isOpen());
}

TEST(TradeSections, WellnessFollowsTheAnswerThenTheRefusal)
{
    const TradeApprovalSectionsBuilder builder(sectionsZone);
    ApprovalDetailsContext data;
    // Answers are keyed by the employee id written as text. Id 0 has a red answer here and is
    // still expected to be undefined, so a trade without a real person does not pick up somebody's
    // result.
    data.wellnessAssessment[u"0"_s]
        = std::make_shared<WellnessAssessmentDTO>(WellnessAssessmentStatus::red, QString(), 0);
    data.wellnessAssessment[u"12"_s]
        = std::make_shared<WellnessAssessmentDTO>(WellnessAssessmentStatus::red, QString(), 12);
    data.wellnessAssessment[u"13"_s]
        = std::make_shared<WellnessAssessmentDTO>(WellnessAssessmentStatus::green, QString(), 13);
    // Employee 12 is in this list and also has a red answer, and the answer wins. Employee 14 is
    // in the list alone and gets the no-consent mark; 15 is in neither and stays undefined, with
    // no icon.
    data.wellnessSurveyNoConsentGiven = std::vector<std::int64_t>{12, 14};
    struct Case {
        std::int64_t id;
        ApprovalTradeWellnessType type;
        const char16_t *icon;
    };
    for (const Case c : {Case{0, ApprovalTradeWellnessType::undefined, u""},
             Case{12, ApprovalTradeWellnessType::notSafe, u"wellness-red"},
             Case{13, ApprovalTradeWellnessType::safe, u"wellness-green"},
             Case{14, ApprovalTradeWellnessType::noConsent, u"wellness-no-consent"},
             Case{15, ApprovalTradeWellnessType::undefined, u""}}) {
        ApprovalTradeDTO trade = sectionsRelease(u"9:00AM"_s, u"5:00PM"_s);
        trade.releasedById = c.id;
        const auto section = builder.releaseApprovalSectionViewModel(trade, data, {});
        EXPECT_EQ(section.wellnessType, c.type) << c.id;
        EXPECT_EQ(section.wellnessIcon(), QString::fromUtf16(c.icon)) << c.id;
    }
}

} // namespace
} // namespace kv::test
