// The rules of availability on their own: the effective-date calendar's week-start flags and the
// picker's cut-off, the time ranges of a weekday (the 15-minute correction, the overlap check in start
// order, the inversion between the screens' and the server's form), and the threshold fields.

#include "timeoff/availability/availabilityrules.h"

#include <gtest/gtest.h>

namespace kv::availability {
namespace {

using namespace Qt::StringLiterals;

// Times are "HH:mm" texts, and 00:00 has two readings: as a start it is the beginning of the day,
// as an end it is the midnight that closes it. Fields not set here keep their defaults, which
// matters where the inversion test compares whole entries.
AvailabilityRangeEntryDTO rulesTestRange(WeekDay day, const QString &start, const QString &end)
{
    AvailabilityRangeEntryDTO range;
    range.weekDay = day;
    range.startTime = start;
    range.endTime = end;
    return range;
}

TEST(AvailabilityCalendarRules, WithoutTheWeekStartRuleNothingIsRestricted)
{
    const CalendarRules rules;
    const QDate wednesday(2026, 6, 10);
    // With default rules the date comes back unchanged, and availableDays below gives an empty
    // optional rather than a list of true flags, so no value has to be read as no restriction.
    EXPECT_EQ(rules.adjustEarliestSelectableDate(wednesday), wednesday);
    EXPECT_TRUE(rules.isTodaySelectable(wednesday));
    EXPECT_FALSE(rules.availableDays(QDate(2026, 5, 31), QDate(2026, 7, 11), wednesday));
}

TEST(AvailabilityCalendarRules, JuneOf2026OnAMondayStartStoreOffersEveryMondayFromThe8th)
{
    const CalendarRules rules{true, Qt::Monday};
    const QDate earliest = rules.adjustEarliestSelectableDate(QDate(2026, 6, 10));
    // The adjustment goes back to the start of the week that holds the date, not forward to the
    // next one: Wednesday 10 June less two days is Monday 8 June, so a day before the given date
    // becomes selectable.
    EXPECT_EQ(earliest, QDate(2026, 6, 8));
    // The month's grid as the picker shows it: Sunday 31 May to Saturday 11 July.
    const QDate first(2026, 5, 31);
    const auto flags = rules.availableDays(first, QDate(2026, 7, 11), earliest);
    ASSERT_TRUE(flags);
    // Both ends of the range count: one day of May, 30 of June and 11 of July make 42. Flag i
    // belongs to first plus i days, which is how the loop below turns flags back into dates.
    ASSERT_EQ(flags->size(), 42u);
    QList<QDate> selectable;
    for (std::size_t i = 0; i < flags->size(); ++i)
        if ((*flags)[i])
            selectable << first.addDays(qint64(i));
    EXPECT_EQ(selectable,
        (QList<QDate>{
            QDate(2026, 6, 8), QDate(2026, 6, 15), QDate(2026, 6, 22), QDate(2026, 6, 29), QDate(2026, 7, 6)}));
    EXPECT_FALSE((*flags)[1]) << "Monday 1 June lies before the earliest date";
    // Today's check goes by the weekday the rule names: the 8th is a Monday and passes, the 10th
    // is a Wednesday and fails.
    EXPECT_TRUE(rules.isTodaySelectable(QDate(2026, 6, 8)));
    EXPECT_FALSE(rules.isTodaySelectable(QDate(2026, 6, 10)));
    EXPECT_FALSE(rules.availableDays(first, first, earliest)) << "a range of one day restricts nothing";
}

TEST(AvailabilityCalendarRules, DoneRefusesDaysUpToTheCutOffOf20June)
{
    // The cut-off is the midnight that begins 20 June in the server's zone. The 19th lies before
    // it and is refused, while the 20th itself can still be picked.
    const QDateTime cutOff(QDate(2026, 6, 20), QTime(0, 0), serverTimeZone());
    EXPECT_TRUE(refusesPickedDay(QDate(2026, 6, 19), cutOff, true));
    EXPECT_FALSE(refusesPickedDay(QDate(2026, 6, 20), cutOff, true));
    EXPECT_FALSE(refusesPickedDay(QDate(2026, 6, 21), cutOff, true));
    EXPECT_FALSE(refusesPickedDay(QDate(2026, 6, 19), cutOff, false)) << "without permission 97 no day is refused";
    // Without a cut-off nothing is refused, even with the permission.
    EXPECT_FALSE(refusesPickedDay(QDate(2026, 6, 19), std::nullopt, true));
    // A picked day becomes a moment within that day, not its midnight. QDateTime compares
    // instants, so this pins the moment and not the zone pickedMoment answers in.
    EXPECT_EQ(pickedMoment(QDate(2026, 6, 20)).toUTC(), QDateTime(QDate(2026, 6, 20), QTime(17, 0), QTimeZone::utc()));
}

// One edit of a range: "to" is the new time for the start when movesStart is set, otherwise for
// the end. Both resulting ends are listed because an edit can move the other one too.
struct RangeEditCase {
    const char *name;
    QString start, end;
    bool movesStart;
    QString to;
    QString wantStart, wantEnd;
};

class AvailabilityRangeEdit : public testing::TestWithParam<RangeEditCase> {};

TEST_P(AvailabilityRangeEdit, KeepsEveryRangeAtLeastAQuarterHourLong)
{
    const auto &c = GetParam();
    const auto range = rulesTestRange(WeekDay::mon, c.start, c.end);
    // The end being edited keeps the time chosen and the other gives way. Moving the start of
    // 08:00–17:00 to 18:45 pushes the end to 19:00; moving its end to 06:00 pulls the start back
    // to 05:45.
    const auto edited = c.movesStart ? withStart(range, c.to) : withEnd(range, c.to);
    EXPECT_EQ(edited.startTime, c.wantStart);
    EXPECT_EQ(edited.endTime, c.wantEnd);
}

// The midnight cases fix how 00:00 is read. As an end it counts as 24:00, so a start of 23:30
// leaves half an hour and changes nothing, and a start of 23:45 pushes an end of 17:00 to 00:00.
// As a start it is the day's beginning, so 00:00–00:15 is exactly long enough. The case names
// become test names, so they must be unique and hold no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(All, AvailabilityRangeEdit,
    testing::Values(RangeEditCase{"startBeforeEnd", u"08:00"_s, u"17:00"_s, true, u"09:30"_s, u"09:30"_s, u"17:00"_s},
        RangeEditCase{"startOntoEnd", u"08:00"_s, u"17:00"_s, true, u"17:00"_s, u"17:00"_s, u"17:15"_s},
        RangeEditCase{"startPastEnd", u"08:00"_s, u"17:00"_s, true, u"18:45"_s, u"18:45"_s, u"19:00"_s},
        RangeEditCase{"startBeforeMidnightEnd", u"08:00"_s, u"00:00"_s, true, u"23:30"_s, u"23:30"_s, u"00:00"_s},
        RangeEditCase{"startAtLastQuarter", u"08:00"_s, u"17:00"_s, true, u"23:45"_s, u"23:45"_s, u"00:00"_s},
        RangeEditCase{"endOntoStart", u"08:00"_s, u"17:00"_s, false, u"08:00"_s, u"07:45"_s, u"08:00"_s},
        RangeEditCase{"endBeforeStart", u"08:00"_s, u"17:00"_s, false, u"06:00"_s, u"05:45"_s, u"06:00"_s},
        RangeEditCase{"endAtMidnight", u"08:00"_s, u"17:00"_s, false, u"00:00"_s, u"08:00"_s, u"00:00"_s},
        RangeEditCase{"endFromMidnightStart", u"00:00"_s, u"01:00"_s, false, u"00:15"_s, u"00:00"_s, u"00:15"_s}),
    [](const auto &i) { return std::string(i.param.name); });

struct DayOverlapCase {
    const char *name;
    // Start and end of the ranges in the order they are handed over, which need not be the order
    // of their starts.
    std::vector<std::pair<QString, QString>> ranges;
    bool overlaps;
};

class AvailabilityDayOverlap : public testing::TestWithParam<DayOverlapCase> {};

TEST_P(AvailabilityDayOverlap, ChecksEveryRangeInStartOrder)
{
    std::vector<AvailabilityRangeEntryDTO> ranges;
    for (const auto &[start, end] : GetParam().ranges)
        ranges.push_back(rulesTestRange(WeekDay::tue, start, end));
    EXPECT_EQ(dayRangesOverlap(ranges), GetParam().overlaps);
}

// Ranges that merely touch at 12:00 do not overlap. An end of 00:00 has to count as 24:00, or
// 20:00–00:00 would seem to end before 22:00 and the overlap would be missed. The pair 00:00–00:00
// marks a whole day and is left out of the check; read as 00:00–24:00 it would collide with
// 09:00–10:00.
INSTANTIATE_TEST_SUITE_P(All, AvailabilityDayOverlap,
    testing::Values(DayOverlapCase{"overlapping", {{u"09:00"_s, u"12:00"_s}, {u"11:00"_s, u"14:00"_s}}, true},
        DayOverlapCase{"touching", {{u"09:00"_s, u"12:00"_s}, {u"12:00"_s, u"14:00"_s}}, false},
        // Listed out of order: a check of list neighbours only would miss it.
        DayOverlapCase{
            "notNeighbours", {{u"09:00"_s, u"10:00"_s}, {u"13:00"_s, u"15:00"_s}, {u"09:30"_s, u"11:00"_s}}, true},
        DayOverlapCase{"fromMidnight", {{u"00:00"_s, u"08:00"_s}, {u"07:00"_s, u"09:00"_s}}, true},
        DayOverlapCase{"untilMidnight", {{u"20:00"_s, u"00:00"_s}, {u"22:00"_s, u"23:00"_s}}, true},
        DayOverlapCase{"allDayMarkerIgnored", {{u"00:00"_s, u"00:00"_s}, {u"09:00"_s, u"10:00"_s}}, false},
        DayOverlapCase{
            "containedLater", {{u"08:00"_s, u"18:00"_s}, {u"09:00"_s, u"10:00"_s}, {u"12:00"_s, u"13:00"_s}}, true}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(AvailabilityRanges, InvertingTwiceGivesTheScreensFormBack)
{
    // The screens' form lists the unavailable times of a day, the server's form the available
    // ones.
    const std::vector<AvailabilityRangeEntryDTO> shown{rulesTestRange(WeekDay::mon, u"00:00"_s, u"08:00"_s),
        rulesTestRange(WeekDay::mon, u"12:00"_s, u"13:00"_s), rulesTestRange(WeekDay::wed, u"18:00"_s, u"00:00"_s),
        rulesTestRange(WeekDay::sat, u"00:00"_s, u"00:00"_s)};
    const auto sent = invertedRanges(shown);
    // Monday available 08:00–12:00 and 13:00–24:00; Wednesday until 18:00; Saturday stays unavailable.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0], rulesTestRange(WeekDay::mon, u"08:00"_s, u"12:00"_s));
    EXPECT_EQ(sent[1], rulesTestRange(WeekDay::mon, u"13:00"_s, u"00:00"_s));
    EXPECT_EQ(sent[2], rulesTestRange(WeekDay::wed, u"00:00"_s, u"18:00"_s));
    // A day off all day has no available time to list, yet it must keep an entry: a day without
    // one, such as Sunday below, reads as available. The 00:00–00:00 marker therefore passes
    // through the inversion unchanged.
    EXPECT_EQ(sent[3], rulesTestRange(WeekDay::sat, u"00:00"_s, u"00:00"_s));
    // The same function serves both directions. The gaps around Monday's 08:00–12:00 and
    // 13:00–00:00 are 00:00–08:00 and 12:00–13:00, the ranges it started from, in the same order.
    EXPECT_EQ(invertedRanges(sent), shown);
    EXPECT_EQ(dayState(sent, WeekDay::sat), DayState::unavailable);
    EXPECT_EQ(dayState(sent, WeekDay::sun), DayState::available);
    EXPECT_EQ(dayState(sent, WeekDay::mon), DayState::partial);
    EXPECT_EQ(unavailableWeek().size(), 7u);
}

struct ThresholdCase {
    const char *name;
    ThresholdKind kind;
    // Filled by position: fewest and most days a week, fewest and most hours a week, hours a day,
    // hours between shifts. Empty braces leave a value unset.
    ThresholdValues values;
    QString error; ///< empty: valid
};

class AvailabilityThresholdCheck : public testing::TestWithParam<ThresholdCase> {};

TEST_P(AvailabilityThresholdCheck, GivesTheFirstFailedCheck)
{
    const auto &c = GetParam();
    // No error and an empty text are made the same here, so a valid case can leave its error
    // empty.
    EXPECT_EQ(thresholdError(c.kind, c.values).value_or(QString()), c.error);
}

// The limits themselves are allowed: 168 hours a week and 24 a day pass, 169 and 24.25 fail.
// Quarter hours are whole when multiplied by four, as 8.75 gives 35 but 40.1 gives 160.4. Unset
// values raise no error, whether one bound or the whole set is missing, whereas an entered zero
// does.
INSTANTIATE_TEST_SUITE_P(All, AvailabilityThresholdCheck,
    testing::Values(ThresholdCase{"daysEight", ThresholdKind::daysInWeek, {8, {}, {}, {}, {}, {}},
                        u"Please enter a value of 7 or less"_s},
        ThresholdCase{
            "daysZeroMin", ThresholdKind::daysInWeek, {0, {}, {}, {}, {}, {}}, u"Zero values are not allowed"_s},
        ThresholdCase{
            "daysEqual", ThresholdKind::daysInWeek, {5, 5, {}, {}, {}, {}}, u"Min/Max values can not be equal"_s},
        ThresholdCase{
            "daysMinAbove", ThresholdKind::daysInWeek, {6, 3, {}, {}, {}, {}}, u"Min can not be larger than Max"_s},
        ThresholdCase{"daysFine", ThresholdKind::daysInWeek, {2, 5, {}, {}, {}, {}}, {}},
        ThresholdCase{"weekHalf", ThresholdKind::hoursInWeek, {{}, {}, 37.25, 40.5, {}, {}}, {}},
        ThresholdCase{"weekTenth", ThresholdKind::hoursInWeek, {{}, {}, {}, 40.1, {}, {}},
            u"Please enter time in quarter hour intervals"_s},
        ThresholdCase{
            "week169", ThresholdKind::hoursInWeek, {{}, {}, {}, 169, {}, {}}, u"Please enter a value less than 168"_s},
        ThresholdCase{"week168", ThresholdKind::hoursInWeek, {{}, {}, {}, 168, {}, {}}, {}},
        ThresholdCase{"weekMinOnly", ThresholdKind::hoursInWeek, {{}, {}, 20, {}, {}, {}}, {}},
        ThresholdCase{"dayEmpty", ThresholdKind::hoursInDay, {}, {}},
        ThresholdCase{"dayZero", ThresholdKind::hoursInDay, {{}, {}, {}, {}, 0, {}}, u"Zero values are not allowed"_s},
        ThresholdCase{"day24", ThresholdKind::hoursInDay, {{}, {}, {}, {}, 24, {}}, {}},
        ThresholdCase{"day24AndAQuarter", ThresholdKind::hoursInDay, {{}, {}, {}, {}, 24.25, {}},
            u"Please enter a value less than 24"_s},
        ThresholdCase{"betweenQuarters", ThresholdKind::hoursBetweenShifts, {{}, {}, {}, {}, {}, 8.75}, {}},
        ThresholdCase{"betweenTenth", ThresholdKind::hoursBetweenShifts, {{}, {}, {}, {}, {}, 8.3},
            u"Please enter time in quarter hour intervals"_s}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(AvailabilityThresholdInput, ACommaReadsAsThePointAtEveryKeystrokeAndAtTheEnd)
{
    // What is typed, whether the field takes it, the number stored meanwhile, and the text left at the end.
    const struct {
        ThresholdKind kind;
        QString typed;
        // Acceptance and parsing are separate questions: "1234" is refused by the field but still
        // parses to 1234, and "40," is accepted as an unfinished number that already reads as 40.
        bool accepted;
        std::optional<double> stored;
        QString finished;
    } cases[] = {
        {ThresholdKind::hoursInWeek, u"40,5"_s, true, 40.5, u"40.5"_s},
        {ThresholdKind::hoursInWeek, u"40,"_s, true, 40, u"40"_s},
        {ThresholdKind::hoursInWeek, u"37.25"_s, true, 37.25, u"37.25"_s},
        {ThresholdKind::hoursInWeek, u","_s, false, std::nullopt, QString()},
        {ThresholdKind::hoursInWeek, u"1234"_s, false, 1234, u"1234"_s},
        {ThresholdKind::hoursInWeek, u"12.345"_s, false, 12.345, u"12.345"_s},
        {ThresholdKind::daysInWeek, u"5"_s, true, 5, u"5"_s},
        {ThresholdKind::daysInWeek, u"56"_s, false, 56, u"56"_s},
    };
    for (const auto &c : cases) {
        // The cases share the same checks, so the typed text is added to a failure to tell which
        // one it was.
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(thresholdAcceptsText(c.kind, c.typed), c.accepted);
        EXPECT_EQ(parseThreshold(c.typed), c.stored);
        EXPECT_EQ(normalizedThresholdText(c.typed), c.finished);
        // The number stored while typing is the one the field shows once editing ends.
        EXPECT_EQ(parseThreshold(normalizedThresholdText(c.typed)), c.stored);
    }
    EXPECT_EQ(normalizedThresholdText(u"."_s), QString());
    // A stored zero is shown like no value at all, as an empty field.
    EXPECT_EQ(thresholdText(0.0), QString());
    EXPECT_EQ(thresholdText(std::nullopt), QString());
}

} // namespace
} // namespace kv::availability
