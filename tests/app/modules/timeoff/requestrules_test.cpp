// The rules the request screens apply without the server: which requests collide, which blocked days
// are current, how the balance block writes and orders hours.

#include "timeoff/ptobalanceformat.h"
#include "timeoff/requestoverlaps.h"
#include "timeoff/requestsmodel.h"
#include "timeoff/timeoffhelper.h"

#include "dto/timeoff/ptobalance.h"
#include "models/rangedblockedrequestset.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;

/** A moment of June 2026 in the server's calendar (its zone is Chicago's). */
Instant juneAt(int day, int hour, int minute = 0)
{
    // The zone is named outright, so the moments are the same on a machine set to any other zone.
    // Instant takes its milliseconds as a double, which holds values of this size exactly.
    return Instant::fromMilliseconds(
        double(QDateTime(QDate(2026, 6, day), QTime(hour, minute), QTimeZone("America/Chicago")).toMSecsSinceEpoch()));
}

// The request carries no status: the overlap rules look that up in a map of their own. It is
// shared because that map is keyed by the address of the very object in the list.
std::shared_ptr<older::UserRequestSet> requestOn(std::int64_t id, Instant start, Instant end,
    std::vector<std::int64_t> shifts, older::RequestKind kind = older::RequestKind::requestOff)
{
    auto request = std::make_shared<older::UserRequestSet>();
    request->requestId = id;
    request->startDate = start;
    request->endDate = end;
    request->clientShifts = std::move(shifts);
    request->requestType = kind;
    return request;
}

// A request holds bare shift ids but a blocked day holds whole shift models, so each id is wrapped
// in a model with nothing else filled in.
older::BlockedRequestSet blockedOn(Instant start, Instant end, std::vector<std::int64_t> shifts)
{
    older::BlockedRequestSet day;
    day.startDate = start;
    day.endDate = end;
    for (const std::int64_t id : shifts) {
        older::ClientShiftModel shift;
        shift.shiftId = id;
        day.clientShifts.push_back(shift);
    }
    return day;
}

// The reason doubles as a label by which the tests recognise a range after it has been split or
// sorted.
older::RangedBlockedRequestSet rangeOf(Instant start, Instant end, const QString &reason = u"Delivery"_s)
{
    older::RangedBlockedRequestSet range;
    range.startDate = start;
    range.endDate = end;
    range.reason = reason;
    return range;
}

/** A moment in Chicago, where the daylight saving of 2026 starts on 8 March at 2:00. */
Instant chicagoAt(QDate day, int hour, int minute = 0)
{
    return Instant::fromMilliseconds(
        double(QDateTime(day, QTime(hour, minute), QTimeZone("America/Chicago")).toMSecsSinceEpoch()));
}

TEST(RangedBlockedDays, ARangeIsSplitAtEachOfTheStoresMidnightsUnlessItIsWholeDays)
{
    const QString chicago = u"America/Chicago"_s;
    // Both flags are false for a range left in one piece. Of a split range, the first piece has
    // only first set, the last only last, and those between neither.
    struct Piece {
        Instant start;
        Instant end;
        bool first;
        bool last;
    };
    struct Case {
        const char *name;
        older::RangedBlockedRequestSet range;
        std::vector<Piece> pieces;
    };
    // Two hours before midnight on the eve of the clock change. From 0:00 to 4:00 by the clock
    // only three hours pass that night, so the cut must come from the store's calendar and not
    // from counting hours.
    const Instant mar7Night = chicagoAt(QDate(2026, 3, 7), 22);
    const Instant mar8 = chicagoAt(QDate(2026, 3, 8), 0);
    for (const Case &c : std::initializer_list<Case>{
             {"within one day", rangeOf(juneAt(8, 9), juneAt(8, 17)), {{juneAt(8, 9), juneAt(8, 17), false, false}}},
             {"up to the midnight after its evening", rangeOf(juneAt(8, 20), juneAt(9, 0)),
                 {{juneAt(8, 20), juneAt(9, 0), false, false}}},
             {"whole days stay one entry", rangeOf(juneAt(8, 0), juneAt(10, 0)),
                 {{juneAt(8, 0), juneAt(10, 0), false, false}}},
             {"an evening to the morning two days on", rangeOf(juneAt(8, 18), juneAt(10, 10)),
                 {{juneAt(8, 18), juneAt(9, 0), true, false}, {juneAt(9, 0), juneAt(10, 0), false, false},
                     {juneAt(10, 0), juneAt(10, 10), false, true}}},
             {"across the night the clocks go forward", rangeOf(mar7Night, chicagoAt(QDate(2026, 3, 8), 4)),
                 {{mar7Night, mar8, true, false}, {mar8, chicagoAt(QDate(2026, 3, 8), 4), false, true}}},
         }) {
        const std::vector<older::RangedBlockedRequestSet> split = c.range.splitBlockedDay(chicago);
        // The loop reads both lists by the same index, so their sizes must agree before it starts.
        ASSERT_EQ(split.size(), c.pieces.size()) << c.name;
        for (std::size_t i = 0; i < split.size(); ++i) {
            EXPECT_EQ(split[i].startDate, c.pieces[i].start) << c.name << " piece " << i;
            EXPECT_EQ(split[i].endDate, c.pieces[i].end) << c.name << " piece " << i;
            EXPECT_EQ(split[i].isStartOfBlock, c.pieces[i].first) << c.name << " piece " << i;
            EXPECT_EQ(split[i].isEndOfBlock, c.pieces[i].last) << c.name << " piece " << i;
            EXPECT_EQ(split[i].reason, u"Delivery"_s) << c.name;
        }
    }
}

TEST(RangedBlockedDays, OnlyRangesEndingAfterTheStoresMidnightStayAndTheirDaysAreSortedTogether)
{
    const QString chicago = u"America/Chicago"_s;
    // Midnight at the start of 10 June. A range ending at that very moment is over, while one
    // ending at 0:01 is still current.
    const Instant today = juneAt(10, 0);
    // The filter looks at whole ranges before they are split: the range ending at 0:01 stays, and
    // so does its piece from the evening of the 9th, though that piece is over by itself. Three
    // ranges remain, two of them cut at a midnight, which makes five entries ordered by start: 9th
    // 20:00, 10th 0:00, 11th 18:00, 12th 0:00, 12th 9:00.
    const std::vector<older::RangedBlockedRequestSet> current = RequestsModel::currentRangedBlockedDays(
        {rangeOf(juneAt(12, 9), juneAt(12, 11), u"late"_s), rangeOf(juneAt(9, 20), juneAt(10, 0), u"ended"_s),
            rangeOf(juneAt(9, 20), juneAt(10, 0, 1), u"a minute into today"_s),
            rangeOf(juneAt(11, 18), juneAt(12, 8), u"overnight"_s)},
        today, chicago);
    QStringList order;
    for (const older::RangedBlockedRequestSet &day : current)
        order << day.reason.value_or(QString());
    EXPECT_EQ(order,
        (QStringList{u"a minute into today"_s, u"a minute into today"_s, u"overnight"_s, u"overnight"_s, u"late"_s}));
}

TEST(RangedBlockedDays, AnEntryWithoutItsMomentsOrWithMomentsOfTheWrongKindIsLeftOut)
{
    const QJsonArray entries = QJsonDocument::fromJson(R"([
        {"id": 1, "clientId": 7, "blockedBy": 501, "createDate": 1780000000000,
         "startDateTime": 1781000000000, "endDateTime": 1781050000000, "reason": "kept"},
        {"id": 2, "startDateTime": 1781000000000, "reason": "no end"},
        {"id": 3, "startDateTime": "2026-06-09T09:00:00-0500", "endDateTime": 1781050000000, "reason": "text"},
        {"id": 4, "startDateTime": 1781000000000, "endDateTime": 1781050000000, "reason": 5},
        "no object",
        {"id": 6, "startDate": 1781000000000, "endDate": 1781050000000, "reason": "a blocked day's keys"},
        {"startDateTime": 1781100000000, "endDateTime": 1781150000000}
    ])")
                                   .array();
    // Of seven entries two survive, the first and the last. A reason of the wrong type drops its
    // whole entry, whereas a missing reason or id is accepted and left empty.
    const std::vector<older::RangedBlockedRequestSet> sets = older::RangedBlockedRequestSet::listFromJSON(entries);
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].requestId, 1);
    EXPECT_EQ(sets[0].clientId, 7);
    EXPECT_EQ(sets[0].blockedById, 501);
    EXPECT_EQ(sets[0].createDate, Instant::fromMilliseconds(1780000000000.0));
    EXPECT_EQ(sets[0].startDate, Instant::fromMilliseconds(1781000000000.0));
    // The moments are read as milliseconds, so the numbers in the text above return unchanged.
    EXPECT_EQ(sets[0].endDate, Instant::fromMilliseconds(1781050000000.0));
    EXPECT_EQ(sets[0].reason, u"kept"_s);
    EXPECT_FALSE(sets[1].requestId) << "the id may be missing";
    EXPECT_FALSE(sets[1].reason);
}

TEST(RangedBlockedDays, ARangeShowsItsDayAndItsTimesAtTheStore)
{
    // The same two moments are written for two zones: New York is an hour ahead, so 9:00 in
    // Chicago reads 10:00 there. The zone passed in decides, not that of the machine.
    EXPECT_EQ(rangeOf(juneAt(9, 9), juneAt(9, 17, 30)).displayString(u"America/Chicago"_s),
        u"Tue, Jun 9, 2026 9:00 AM - 5:30 PM"_s);
    EXPECT_EQ(rangeOf(juneAt(9, 9), juneAt(9, 17, 30)).displayString(u"America/New_York"_s),
        u"Tue, Jun 9, 2026 10:00 AM - 6:30 PM"_s);
}

TEST(RequestOverlapRules, WholeDaysCollideOnlyOnASharedDayAndShift)
{
    // Monday 8 to Wednesday 10 June, shift 5.
    RequestOverlapRules rules;
    // Kept in a variable because its address is needed below to give it a status.
    const auto monToWed = requestOn(1, juneAt(8, 0), juneAt(10, 23, 59), {5});
    rules.requests = {monToWed};
    struct Case {
        const char *name;
        std::shared_ptr<older::UserRequestSet> request;
        bool overlaps;
    };
    // The last row carries id 1, the same as the listed request, and shares its day and shift. It
    // passes only because a request is not compared with itself, without which no saved request
    // could be edited.
    for (const Case &c :
        {Case{"the shared Wednesday, another shift", requestOn(2, juneAt(10, 0), juneAt(10, 23, 59), {6}), false},
            Case{"the shared Wednesday, one shared shift", requestOn(2, juneAt(10, 0), juneAt(10, 23, 59), {5, 6}),
                true},
            Case{"the day after, same shift", requestOn(2, juneAt(11, 0), juneAt(11, 23, 59), {5}), false},
            Case{"itself, edited", requestOn(1, juneAt(9, 0), juneAt(9, 23, 59), {5}), false}})
        EXPECT_EQ(rules.requestOverlaps(*c.request), c.overlaps) << c.name;

    // A denied request never collides.
    rules.statuses[monToWed.get()] = u"Denied"_s;
    EXPECT_FALSE(rules.requestOverlaps(*requestOn(2, juneAt(10, 0), juneAt(10, 23, 59), {5})));
}

TEST(RequestOverlapRules, TimeRangesCollideToTheMinuteBothEndsIncluded)
{
    RequestOverlapRules rules;
    rules.useTimeRanges = true;
    // No shifts are given on either side, and still the requests collide: with time ranges the
    // moments alone decide here.
    rules.requests = {requestOn(1, juneAt(15, 9), juneAt(15, 12), {})};
    EXPECT_TRUE(rules.requestOverlaps(*requestOn(2, juneAt(15, 12), juneAt(15, 15), {}))) << "12:00 touches 12:00";
    EXPECT_FALSE(rules.requestOverlaps(*requestOn(2, juneAt(15, 12, 1), juneAt(15, 15), {})));
    EXPECT_TRUE(rules.requestOverlaps(*requestOn(2, juneAt(15, 10), juneAt(15, 11), {}))) << "inside";
    EXPECT_FALSE(rules.requestOverlaps(*requestOn(2, juneAt(16, 9), juneAt(16, 12), {}))) << "the next day";
}

TEST(RequestOverlapRules, BlockedDaysRefuseAllButRequestsToWorkAndOverridingTypes)
{
    RequestOverlapRules rules;
    // One blocked day for two shifts. A request for both lists it twice, and a request for shift 6
    // alone from the 19th to the 21st is refused too, as the day lies inside it.
    rules.blocked = {blockedOn(juneAt(20, 0), juneAt(20, 23, 59), {5, 6})};
    // The blocked day is listed once per shared shift; only whether any is listed counts.
    EXPECT_EQ(rules.overlappingBlockedDays(*requestOn(1, juneAt(20, 0), juneAt(20, 23, 59), {5, 6})).size(), 2u);
    EXPECT_TRUE(rules.requestOverlaps(*requestOn(1, juneAt(19, 0), juneAt(21, 23, 59), {6})));
    EXPECT_FALSE(rules.requestOverlaps(*requestOn(1, juneAt(20, 0), juneAt(20, 23, 59), {7}))) << "no shared shift";
    EXPECT_FALSE(rules.requestOverlaps(
        *requestOn(1, juneAt(20, 0), juneAt(20, 23, 59), {5}, older::RequestKind::requestToWork)));

    auto paid = requestOn(1, juneAt(20, 0), juneAt(20, 23, 59), {5}, older::RequestKind::paidTimeOff);
    // A type that does not allow overriding leaves paid time off blocked. The flag set two lines
    // on is the only thing that changes between the two answers.
    paid->requestTypeInfoObject = older::KVRequestTypeInfoDTO{};
    EXPECT_TRUE(rules.requestOverlaps(*paid));
    paid->requestTypeInfoObject->allowOverrideBlockedDays = true;
    EXPECT_FALSE(rules.requestOverlaps(*paid));

    // A request to work on a blocked day still collides with another request sharing a shift.
    rules.requests = {requestOn(9, juneAt(20, 0), juneAt(20, 23, 59), {5})};
    EXPECT_TRUE(rules.requestOverlaps(
        *requestOn(1, juneAt(20, 0), juneAt(20, 23, 59), {5}, older::RequestKind::requestToWork)));
}

TEST(RequestsModelBlockedDays, ADayEndingAtTheStoresMidnightIsOver)
{
    const Instant midnight = juneAt(18, 0);
    // The ids name the days in the expected order and the days are handed over out of order, as 3,
    // 1, 2. Day 1 ends exactly at midnight and falls out; 2 and 3 must come back sorted by their
    // start.
    auto later = blockedOn(juneAt(25, 0), juneAt(25, 23, 59), {});
    later.requestId = 3;
    auto endsAtMidnight = blockedOn(juneAt(17, 0), midnight, {});
    endsAtMidnight.requestId = 1;
    auto aMinuteLater = blockedOn(juneAt(17, 0), juneAt(18, 0, 1), {});
    aMinuteLater.requestId = 2;
    const auto current = RequestsModel::currentBlockedDays({later, endsAtMidnight, aMinuteLater}, midnight);
    ASSERT_EQ(current.size(), 2u);
    EXPECT_EQ(current[0].requestId, 2);
    EXPECT_EQ(current[1].requestId, 3);
}

// The locale decides the grouping and decimal signs: 1234.5 reads 1,234.5 in one and 1.234,5 in
// the other.
struct HoursCase {
    const char *name;
    double hours;
    const char *locale;
    QString text;
};

class PTOBalanceHours : public testing::TestWithParam<HoursCase> {};

TEST_P(PTOBalanceHours, AtMostTwoFractionDigitsRoundedHalfToEven)
{
    const HoursCase &c = GetParam();
    EXPECT_EQ(ptoBalanceHoursText(c.hours, QString::fromLatin1(c.locale)), c.text);
}

// 12.125 and 0.375 have exact binary values, so they are true halves at the third digit. Rounding
// to the even neighbour gives 12.12 and 0.38, where rounding halves up would give 12.13 for the
// first.
INSTANTIATE_TEST_SUITE_P(Locales, PTOBalanceHours,
    testing::Values(HoursCase{"whole", 8, "en_US", u"8"_s}, HoursCase{"half", 12.5, "en_US", u"12.5"_s},
        HoursCase{"rounded_up", 7.456, "en_US", u"7.46"_s}, HoursCase{"grouped", 1234.5, "en_US", u"1,234.5"_s},
        HoursCase{"half_to_even_down", 12.125, "en_US", u"12.12"_s},
        HoursCase{"half_to_even_up", 0.375, "en_US", u"0.38"_s}, HoursCase{"negative", -3.5, "en_US", u"-3.5"_s},
        HoursCase{"german", 1234.5, "de_DE", u"1.234,5"_s}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PTOBalanceBlock, HeightGrowsWithTheBalancesAndCollapsesWithout)
{
    EXPECT_EQ(ptoBalanceBlockHeight(0), 0);
    // A negative count is treated like none, so the block takes no room.
    EXPECT_EQ(ptoBalanceBlockHeight(-2), 0);
    EXPECT_EQ(ptoBalanceBlockHeight(3), 188);
}

TEST(TimeOffHelperBalances, SortStablyByDescriptionAsPlainText)
{
    // Only hours and description vary. The hours number the balances in the order they are handed
    // over, so the sorted list can be read off as positions in the input.
    const auto balance = [](const QString &description, double hours) {
        return std::make_shared<const PTOBalance>(QString(), 0, 0, 0, hours, description);
    };
    const auto sorted = TimeOffHelper::sortedBalances(
        {balance(u"C"_s, 1), balance(u"a"_s, 2), balance(u"B"_s, 3), balance(u"B"_s, 4), balance(QString(), 5)});
    std::vector<double> order;
    for (const auto &b : sorted)
        order.push_back(b->availableHours);
    // Empty first, capitals before small letters, the two "B" in server order.
    EXPECT_EQ(order, (std::vector<double>{5, 3, 4, 1, 2}));
}

} // namespace
} // namespace kv::test
