// An availability change against the entry in force: available periods of a partly available day, the
// entry in force on the change's effective date, the effective period, the weekday lines and the
// threshold rows.

#include "approvals/details/vxqavailabilitycomparison.h"

#include "dto/availability/schedulethresholddto.h"
#include "dto/schedule/employeedto.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;

// Entries store the times an employee is not available, and the comparison turns them into the
// available periods, the weekday lines and the effective period that are checked here. Ranges run
// from getAvailabilityRanges, which inverts them, to getPartiallyTimeIntervals, which writes them
// as text, and dayModels sets the result for a request beside the entry in force. Methods that
// read or format dates and times are called on an object made for this zone; picking the entry in
// force, comparing ranges, threshold rows and names are static and need none.
const QString comparisonZone = u"America/Chicago"_s;

// Times are on a 24-hour clock. As an end, 00:00 means the midnight that closes the day, so 18:00
// to 00:00 is the whole evening and 00:00 to 00:00 the whole day.
AvailabilityRangeEntryDTO comparisonRange(const char16_t *start, const char16_t *end, WeekDay day = WeekDay::mon)
{
    return {0, 0, QString::fromUtf16(start), QString::fromUtf16(end), day};
}

// Without ranges an entry blocks nothing, so each weekday reads as available. Every entry belongs
// to employee 77, hence the tests here do not tell employees apart when entries are chosen.
AvailabilityEntryDTO comparisonEntry(
    std::int64_t id, const QString &from, EffectiveDayStatus status, std::vector<AvailabilityRangeEntryDTO> ranges = {})
{
    AvailabilityEntryDTO entry;
    entry.id = id;
    entry.effectiveDate = from;
    entry.employeeId = 77;
    entry.approvalStatus = status;
    entry.ranges = std::move(ranges);
    return entry;
}

// Keeps the order of the ranges, so the comparison below also checks that the gaps come out
// sorted.
QString comparisonPairs(const std::vector<AvailabilityRangeEntryDTO> &ranges)
{
    QStringList out;
    for (const auto &range : ranges)
        out << range.startTime + u'-' + range.endTime;
    return out.join(u' ');
}

TEST(VxqAvailabilityDays, APartlyAvailableDayShowsTheGapsAroundItsRanges)
{
    const VxqAvailabilityComparison comparison(comparisonZone);
    struct Case {
        const char *name;
        std::vector<AvailabilityRangeEntryDTO> stored;
        AvailabilityType type;
        const char16_t *shown;
    };
    // The gaps are what lies between midnight, the stored ranges and the next midnight. With
    // 08:00-12:00 and 13:00-17:00 stored, that leaves 00:00-08:00, 12:00-13:00 and 17:00-00:00, in
    // whichever order the two are stored. A range touching midnight leaves no gap on that side. A
    // whole blocked day is handed back as it is, not inverted, and a range that ends before it
    // starts yields no gaps although the day still counts as partially available.
    const Case cases[] = {
        {"none", {}, AvailabilityType::available, u""},
        {"whole_day", {comparisonRange(u"00:00", u"00:00")}, AvailabilityType::unavailable, u"00:00-00:00"},
        {"middle", {comparisonRange(u"10:00", u"14:00")}, AvailabilityType::partially, u"00:00-10:00 14:00-00:00"},
        {"morning", {comparisonRange(u"00:00", u"10:00")}, AvailabilityType::partially, u"10:00-00:00"},
        {"evening", {comparisonRange(u"18:00", u"00:00")}, AvailabilityType::partially, u"00:00-18:00"},
        {"two", {comparisonRange(u"08:00", u"12:00"), comparisonRange(u"13:00", u"17:00")}, AvailabilityType::partially,
            u"00:00-08:00 12:00-13:00 17:00-00:00"},
        {"unsorted", {comparisonRange(u"13:00", u"17:00"), comparisonRange(u"08:00", u"12:00")},
            AvailabilityType::partially, u"00:00-08:00 12:00-13:00 17:00-00:00"},
        {"both_ends", {comparisonRange(u"00:00", u"08:00"), comparisonRange(u"12:00", u"00:00")},
            AvailabilityType::partially, u"08:00-12:00"},
        {"backwards", {comparisonRange(u"14:00", u"10:00")}, AvailabilityType::partially, u""},
        {"other_day", {comparisonRange(u"10:00", u"14:00", WeekDay::tue)}, AvailabilityType::available, u""},
    };
    for (const Case &c : cases) {
        const auto entry = comparisonEntry(1, u"2024-03-04"_s, EffectiveDayStatus::pending, c.stored);
        // getAvailabilityStatus judges the ranges it is given without being told a weekday, so
        // they are narrowed to Monday first. getAvailabilityRanges gets the whole entry and does
        // that selection itself, as the case with a Tuesday range shows.
        std::vector<AvailabilityRangeEntryDTO> monday;
        for (const auto &r : c.stored)
            if (r.weekDay == WeekDay::mon)
                monday.push_back(r);
        EXPECT_EQ(VxqAvailabilityComparison::getAvailabilityStatus(monday), c.type) << c.name;
        EXPECT_EQ(comparisonPairs(comparison.getAvailabilityRanges(entry, WeekDay::mon)), QString::fromUtf16(c.shown))
            << c.name;
    }
    // The ranges are written as given, without inverting them: 09:00-17:00 stays 9 to 5. Passing
    // stored ranges here instead of the result of getAvailabilityRanges would print the blocked
    // hours as available.
    EXPECT_EQ(comparison.getPartiallyTimeIntervals(u"2024-03-04"_s, {comparisonRange(u"09:00", u"17:00")}),
        QStringList{u"9:00 AM - 5:00 PM"_s});
    // Order does not matter: the same two ranges listed the other way round are the same.
    EXPECT_TRUE(
        VxqAvailabilityComparison::isSame({comparisonRange(u"09:00", u"10:00"), comparisonRange(u"11:00", u"12:00")},
            {comparisonRange(u"11:00", u"12:00"), comparisonRange(u"09:00", u"10:00")}));
    // One side holding a range more is never the same, whichever side it is.
    const std::vector<AvailabilityRangeEntryDTO> one{comparisonRange(u"09:00", u"10:00")};
    const std::vector<AvailabilityRangeEntryDTO> two{
        comparisonRange(u"09:00", u"10:00"), comparisonRange(u"11:00", u"12:00")};
    EXPECT_FALSE(VxqAvailabilityComparison::isSame(one, two));
    EXPECT_FALSE(VxqAvailabilityComparison::isSame(two, one));
}

TEST(VxqAvailabilityDays, TheEntryInForceIsTheLatestApprovedOneFromBeforeTheChange)
{
    const auto pending = comparisonEntry(9, u"2024-03-10"_s, EffectiveDayStatus::pending);
    const std::vector<AvailabilityEntryDTO> entries{
        comparisonEntry(1, u"2024-01-01"_s, EffectiveDayStatus::approved),
        comparisonEntry(2, u"2024-03-01"_s, EffectiveDayStatus::approved),
        // Nearer, but it takes effect only after the change: it is not in force on the change's date.
        comparisonEntry(3, u"2024-03-11"_s, EffectiveDayStatus::approved),
        comparisonEntry(4, u"2024-03-09"_s, EffectiveDayStatus::denied),
        comparisonEntry(5, u"2024-03-08"_s, EffectiveDayStatus::pending),
        pending,
    };
    // Of the entries dated up to 10 March, 4 is denied and 5 and 9 are pending, which leaves 1 and
    // 2, and the later date wins. Both a nearer date and a later place in the list would pick a
    // wrong entry here.
    const auto inForce = VxqAvailabilityComparison::entryInForce(pending, entries);
    ASSERT_TRUE(inForce);
    EXPECT_EQ(inForce->id, 2);
    // These two are ids 3 and 4, one approved but too late and one denied, so nothing is in force.
    EXPECT_FALSE(VxqAvailabilityComparison::entryInForce(pending, {entries[2], entries[3]}));
    EXPECT_EQ(VxqAvailabilityComparison::entryInForce(
                  pending, {comparisonEntry(6, u"2024-03-10"_s, EffectiveDayStatus::approved)})
                  ->id,
        6)
        << "one that starts on the same day is in force";
}

TEST(VxqAvailabilityDays, EffectivePeriodRunsToTheNextApprovedEntry)
{
    const VxqAvailabilityComparison comparison(comparisonZone);
    const auto pending = comparisonEntry(9, u"2024-03-04"_s, EffectiveDayStatus::pending);
    EXPECT_EQ(comparison.effectivePeriod(pending, {}), u"Mon, 3/4/24 - Ongoing"_s);
    // The end is the earliest later approved date, not the first listed: 1 April beats 6 May, and
    // the denied entry of 11 March is ignored although it is nearer. The day shown is the one on
    // which the next entry starts, not the day before it.
    EXPECT_EQ(comparison.effectivePeriod(pending,
                  {comparisonEntry(1, u"2024-05-06"_s, EffectiveDayStatus::approved),
                      comparisonEntry(2, u"2024-04-01"_s, EffectiveDayStatus::approved),
                      comparisonEntry(3, u"2024-03-11"_s, EffectiveDayStatus::denied)}),
        u"Mon, 3/4/24 - Mon, 4/1/24"_s);
    // 30 December 2024 falls in the first ISO week of 2025, so a format using the week's year
    // would print 25.
    EXPECT_EQ(comparison.formattedDate(u"2024-12-30"_s), u"Mon, 12/30/24"_s) << "the calendar year, not the week's";
    // This one reads a full timestamp, and a plain day gives an empty text, the reverse of what
    // formattedDate is fed. 09:00 UTC is 4 AM in the store's zone, still the same day.
    EXPECT_EQ(comparison.formattedIsoDate(u"2024-06-03T09:00:00.000Z"_s), u"Mon, 6/3/24"_s);
    EXPECT_EQ(comparison.formattedIsoDate(u"2024-03-04"_s), QString());
    EXPECT_EQ(comparison.formattedIsoDate(std::nullopt), QString());
}

TEST(VxqAvailabilityDays, EachWeekdayIsOneUnchangedLineOrTheCurrentThenTheRequest)
{
    const VxqAvailabilityComparison comparison(comparisonZone);
    // Monday is blocked entirely, Tuesday and Wednesday from noon, Friday from 08:00. Thursday and
    // the weekend have no ranges in either entry, so they stay available in both.
    const auto request = comparisonEntry(9, u"2024-03-11"_s, EffectiveDayStatus::pending,
        {comparisonRange(u"00:00", u"00:00", WeekDay::mon), comparisonRange(u"12:00", u"00:00", WeekDay::tue),
            comparisonRange(u"12:00", u"00:00", WeekDay::wed), comparisonRange(u"08:00", u"00:00", WeekDay::fri)});
    // On Friday the employee gives up the afternoon and evening: the one period asked for is one in force,
    // yet another in force is gone.
    const auto current = comparisonEntry(2, u"2024-03-04"_s, EffectiveDayStatus::approved,
        {comparisonRange(u"12:00", u"00:00", WeekDay::tue), comparisonRange(u"18:00", u"00:00", WeekDay::wed),
            comparisonRange(u"08:00", u"12:00", WeekDay::fri)});

    // With nothing in force there is nothing to compare with, so each of the seven days has one
    // active item instead of a request.
    const auto alone = comparison.dayModels(request, std::nullopt);
    // Must hold before the days are read by index; they run from Monday at 0 to Sunday at 6.
    ASSERT_EQ(alone.size(), 7u);
    EXPECT_EQ(alone[0].title, u"Mon"_s);
    EXPECT_EQ(alone[6].title, u"Sun"_s);
    for (const auto &day : alone) {
        ASSERT_EQ(day.items.size(), 1u) << day.title.toStdString();
        EXPECT_EQ(day.items[0].state, AvailabilityState::active);
    }
    EXPECT_EQ(alone[1].items[0].partiallyTimeIntervals, QStringList{u"12:00 AM - 12:00 PM"_s});

    const auto compared = comparison.dayModels(request, current);
    using Item = DayVxqAvailabilityCellViewModel::AvailabilityItem;
    // Intervals are filled in for partly available days; for a fully available or fully blocked
    // day the type says enough and the list stays empty.
    EXPECT_EQ(compared[0].items,
        (std::vector<Item>{{AvailabilityType::available, AvailabilityState::current, {}},
            {AvailabilityType::unavailable, AvailabilityState::request, {}}}));
    EXPECT_EQ(compared[1].items,
        (std::vector<Item>{{AvailabilityType::partially, AvailabilityState::active, {u"12:00 AM - 12:00 PM"_s}}}))
        << "the same ranges in force and asked for are one unchanged line";
    // Both sides are partly available, so comparing the types alone would miss this change.
    // Blocked from 18:00 leaves midnight to 6 PM, blocked from noon leaves midnight to noon.
    EXPECT_EQ(compared[2].items,
        (std::vector<Item>{{AvailabilityType::partially, AvailabilityState::current, {u"12:00 AM - 6:00 PM"_s}},
            {AvailabilityType::partially, AvailabilityState::request, {u"12:00 AM - 12:00 PM"_s}}}));
    EXPECT_EQ(compared[3].items, (std::vector<Item>{{AvailabilityType::available, AvailabilityState::active, {}}}));
    // In force, 08:00-12:00 is blocked, which leaves two periods; the request blocks 08:00 to
    // midnight, which leaves the first of them. Checking just that each requested period is
    // already in force would call this day unchanged.
    EXPECT_EQ(compared[4].items,
        (std::vector<Item>{{AvailabilityType::partially, AvailabilityState::current,
                               {u"12:00 AM - 8:00 AM"_s, u"12:00 PM - 12:00 AM"_s}},
            {AvailabilityType::partially, AvailabilityState::request, {u"12:00 AM - 8:00 AM"_s}}}))
        << "a period taken away is a change";

    // Flattens the items into display lines. Wednesday has one interval on each side, so it gives
    // two lines, the current one before the request.
    const auto lines = compared[2].lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].isCurrent());
    EXPECT_EQ(lines[0].title(), u"Partially Available"_s);
    EXPECT_EQ(lines[1].interval, u"12:00 AM - 12:00 PM"_s);
    EXPECT_TRUE(lines[1].isRequest());
    DayVxqAvailabilityCellViewModel nothing{u"Mon"_s,
        {{AvailabilityType::partially, AvailabilityState::none, {u"x"_s}},
            {AvailabilityType::partially, AvailabilityState::active, {}}}};
    EXPECT_TRUE(nothing.lines().empty()) << "no line for a none item nor for a partial one without ranges";
}

TEST(VxqAvailabilityDays, ThresholdRowsSetTheValueInForceBesideTheRequest)
{
    ScheduleThresholdDTO now;
    now.daysInWeekMin = 3;
    now.daysInWeekMax = 5;
    now.hoursInDayMax = 8;
    // Starts as a copy, so the fields set below are the differences and everything else must show
    // as unchanged.
    ScheduleThresholdDTO asked = now;
    asked.daysInWeekMax = 6;
    asked.hoursBetweenShiftMin = 10;
    asked.hoursInWeekMax = 37.5;
    const auto rows = VxqAvailabilityComparison::thresholdItems(now, asked);
    // Minimum and maximum of one threshold share a row. The order is fixed by the rows, not by the
    // fields set here: days in a week, hours in a week, hours in a day, hours between shifts.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].title(), u"Days Scheduled in a Week"_s);
    EXPECT_EQ(rows[0].minOldText(), u"3"_s);
    EXPECT_EQ(rows[0].maxNewText(), u"6"_s);
    EXPECT_FALSE(rows[0].minChanged());
    EXPECT_TRUE(rows[0].maxChanged());
    // One changed bound is enough: the minimum stays at 3 while the maximum goes from 5 to 6.
    EXPECT_TRUE(rows[0].showsRequest());
    EXPECT_EQ(rows[1].maxNewText(), u"37.5"_s) << "fractional hours keep their fraction";
    EXPECT_TRUE(rows[1].showsRequest());
    EXPECT_EQ(rows[2].title(), u"Hours Scheduled in a Day"_s);
    // The daily hours have a maximum of 8 on both sides and no minimum, so the row has one bound
    // and no request to show.
    EXPECT_FALSE(rows[2].hasMin());
    EXPECT_FALSE(rows[2].showsRequest());
    EXPECT_TRUE(rows[3].showsRequest()) << "set in the request only";
    EXPECT_FALSE(rows[3].hasMax());
    EXPECT_TRUE(rows[3].isLast());

    // Without thresholds in force the old values are missing rather than zero, and the rows are
    // built from the request alone.
    const auto alone = VxqAvailabilityComparison::thresholdItems(std::nullopt, asked);
    EXPECT_FALSE(alone[0].minOld);
    EXPECT_EQ(alone[0].minNewText(), u"3"_s);
}

// The nearest entry is looked for on both sides of the change, whatever its status; the period of a change
// whose dates cannot be read against a later approved one is left empty rather than half written.
TEST(VxqAvailabilityDays, TheNearestEntryLiesEitherSideAndUnreadableDatesEndNoPeriod)
{
    const VxqAvailabilityComparison comparison(comparisonZone);
    const auto pending = comparisonEntry(9, u"2024-06-10"_s, EffectiveDayStatus::pending);
    const auto before = comparisonEntry(1, u"2024-06-03"_s, EffectiveDayStatus::approved);
    const auto after = comparisonEntry(2, u"2024-06-17"_s, EffectiveDayStatus::denied);
    const auto unreadable = comparisonEntry(3, u"2024-13-45"_s, EffectiveDayStatus::approved);
    // Both lie seven days away with no clock change between, and a later entry has to be strictly
    // nearer to replace the one found, so the list order settles a tie. The second one is denied,
    // and its status plays no part here, unlike in entryInForce.
    EXPECT_EQ(comparison.closestAvailabilityEntry(pending, {before, after})->id, 1) << "equal distances: the first";
    EXPECT_EQ(comparison.closestAvailabilityEntry(pending, {after, before})->id, 2) << "equal distances: the first";
    // The target is at distance zero from itself and so beats the entry seven days off. A caller
    // looking for a different entry has to leave the target out of the list.
    EXPECT_EQ(comparison.closestAvailabilityEntry(pending, {unreadable, after, pending})->id, 9)
        << "the target itself counts, unreadable dates do not";
    EXPECT_FALSE(comparison.closestAvailabilityEntry(pending, {}));
    EXPECT_FALSE(comparison.closestAvailabilityEntry(pending, {unreadable}));
    // A target whose own date cannot be read has no distance to anything, so even a readable entry
    // is not chosen.
    EXPECT_FALSE(
        comparison.closestAvailabilityEntry(comparisonEntry(8, u"soon"_s, EffectiveDayStatus::pending), {before}));
    // The store's clocks go forward early on 10 March 2024: the week that follows that midnight is an hour
    // shorter than the one before it, so the later entry is the nearer one although listed second.
    const auto changeDay = comparisonEntry(7, u"2024-03-10"_s, EffectiveDayStatus::pending);
    // Distance is elapsed time in the store's zone: 168 hours back to 3 March and 167 on to 17
    // March. Counted in calendar days both would be seven, and entry 5 would win as the first
    // listed.
    EXPECT_EQ(comparison
                  .closestAvailabilityEntry(changeDay,
                      {comparisonEntry(5, u"2024-03-03"_s, EffectiveDayStatus::approved),
                          comparisonEntry(4, u"2024-03-17"_s, EffectiveDayStatus::approved)})
                  ->id,
        4);

    // The approved entry lies before the change and the later one is denied, so neither ends the
    // period.
    EXPECT_EQ(comparison.effectivePeriod(pending, {before, after}), u"Mon, 6/10/24 - Ongoing"_s)
        << "only a later approved entry ends the period";
    EXPECT_EQ(comparison.effectivePeriod(comparisonEntry(8, u""_s, EffectiveDayStatus::pending),
                  {comparisonEntry(2, u"2024-06-17"_s, EffectiveDayStatus::approved)}),
        QString());
    // An approved entry with an unreadable date empties the whole period even though the change's
    // own date is fine. It is not skipped as in closestAvailabilityEntry, and the period is not
    // called ongoing.
    EXPECT_EQ(comparison.effectivePeriod(pending, {unreadable}), QString());

    // A range whose times do not read gives no period, and the day then reads as available.
    const auto garbled
        = comparisonEntry(6, u"2024-06-10"_s, EffectiveDayStatus::pending, {comparisonRange(u"ab:cd", u"14:00")});
    const auto shown = comparison.getAvailabilityRanges(garbled, WeekDay::mon);
    EXPECT_TRUE(shown.empty());
    // The status is taken from the resulting periods, which are empty here, and no ranges mean
    // available. Taken from the stored ranges it would not be the same question, as the backwards
    // case above shows.
    EXPECT_EQ(VxqAvailabilityComparison::getAvailabilityStatus(shown), AvailabilityType::available);
    // A pair that does not read is dropped by itself and the next one is still written. Midnight
    // as an end is written as 12:00 AM.
    EXPECT_EQ(comparison.getPartiallyTimeIntervals(
                  u"2024-06-10"_s, {comparisonRange(u"ab:cd", u"14:00"), comparisonRange(u"21:00", u"00:00")}),
        QStringList{u"9:00 PM - 12:00 AM"_s});

    auto employee = std::make_shared<EmployeeDTO>();
    employee->id = 77;
    employee->displayFullName = u"Priya Nair"_s;
    const std::vector<std::shared_ptr<const EmployeeDTO>> employees{employee};
    EXPECT_EQ(VxqAvailabilityComparison::fullName(77, employees), u"Priya Nair"_s);
    // An id that is not in the list gives a fixed text instead of an empty name.
    EXPECT_EQ(VxqAvailabilityComparison::fullName(78, employees), u"No Name"_s);
}

} // namespace
} // namespace kv::test
