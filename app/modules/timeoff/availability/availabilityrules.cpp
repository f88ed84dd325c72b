/*
 * Holds the calculations behind both availability screens, as functions without state of their
 * own. Calendar rules decide which days can be picked; range functions turn "HH:mm" texts into
 * minutes, mend edited ranges, find overlaps and swap available for unavailable times; threshold
 * functions filter, read, write and check typed limits. The range functions all rest on one
 * convention: "00:00" is minute 0 as a start but minute 1440 as an end, and a range 00:00–00:00
 * marks a whole day as unavailable.
 */
#include "availabilityrules.h"

#include "foundation/localized.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace kv::availability {

namespace {

constexpr int rulesMinutesPerDay = 24 * 60;
constexpr int rulesCorrectionMinutes = 15;

// Builds a range from minutes; an end of 1440 is written as "00:00" because rangeTime wraps.
AvailabilityRangeEntryDTO rulesRange(WeekDay day, int start, int end)
{
    AvailabilityRangeEntryDTO range;
    range.weekDay = day;
    range.startTime = rangeTime(start);
    range.endTime = rangeTime(end);
    return range;
}

// A missing value passes, and so does the limit itself: 7 is within 7.
bool rulesWithin(const std::optional<double> &value, double most)
{
    return !value || *value <= most;
}

bool rulesNotZero(const std::optional<double> &value)
{
    return !value || *value != 0.0;
}

// Works in whole hundredths so that binary fractions do not disturb the test: 7.25 becomes 725, a
// multiple of 25, and passes; 7.3 becomes 730, leaves 5 and fails.
bool rulesQuarterHour(const std::optional<double> &value)
{
    return !value || std::fmod(std::round(*value * 100.0), 25.0) <= 0.0;
}

/** The min/max rule: both present values non-zero, and min below max. */
std::optional<QString> rulesMinMax(const std::optional<double> &min, const std::optional<double> &max)
{
    const QString zero = localized("Zero values are not allowed");
    // With one side missing there is nothing to compare, so just the zero check applies.
    if (!min || !max)
        return rulesNotZero(min) && rulesNotZero(max) ? std::nullopt : std::optional<QString>(zero);
    // Tested before the zero check, so a pair of zeros gets the message about equal values.
    if (*min == *max)
        return localized("Min/Max values can not be equal");
    if (!rulesNotZero(min) || !rulesNotZero(max))
        return zero;
    // Compared in float precision: two values that differ only beyond it do not count as min below
    // max.
    if (!(static_cast<float>(*min) < static_cast<float>(*max)))
        return localized("Min can not be larger than Max");
    return std::nullopt;
}

} // namespace

QDate CalendarRules::adjustEarliestSelectableDate(QDate date) const
{
    if (!weekStartRule || !date.isValid())
        return date;
    // Days since the last week start; the added 7 keeps the remainder from going negative. With a
    // Sunday start (7) and a Wednesday (3), (3 - 7 + 7) % 7 is 3, which leads back to Sunday.
    const int back = (date.dayOfWeek() - weekStartDay + 7) % 7;
    return date.addDays(-back);
}

bool CalendarRules::isTodaySelectable(QDate today) const
{
    return !weekStartRule || today.dayOfWeek() == weekStartDay;
}

std::optional<std::vector<bool>> CalendarRules::availableDays(QDate start, QDate end, QDate earliest) const
{
    if (!weekStartRule || !start.isValid() || !end.isValid() || !earliest.isValid() || end <= start)
        return std::nullopt;
    std::vector<bool> days;
    // Both ends are included, so flag i belongs to start plus i days. The earliest date's weekday
    // stands for the week start, so pass a date already moved by adjustEarliestSelectableDate.
    for (QDate day = start; day <= end; day = day.addDays(1))
        days.push_back(day.dayOfWeek() == earliest.dayOfWeek() && day >= earliest);
    return days;
}

QTimeZone serverTimeZone()
{
    return QTimeZone(QByteArrayLiteral("America/Chicago"));
}

QDateTime pickedMoment(QDate day)
{
    return QDateTime(day, QTime(12, 0), serverTimeZone());
}

bool refusesPickedDay(QDate picked, const std::optional<QDateTime> &earliest, bool cutOffPermission)
{
    // A noon equal to the cut-off is refused too. With a cut-off at 00:00 server time on the 10th,
    // the 9th is refused and the 10th is accepted, its noon being later.
    return cutOffPermission && earliest && earliest->isValid() && pickedMoment(picked) <= *earliest;
}

int rangeMinutes(const QString &time, bool isEnd)
{
    const QTime read = QTime::fromString(time, QStringLiteral("HH:mm"));
    // Unreadable text falls back to the day's edge: 0 for a start, 1440 for an end.
    if (!read.isValid())
        return isEnd ? rulesMinutesPerDay : 0;
    const int minutes = read.hour() * 60 + read.minute();
    return isEnd && minutes == 0 ? rulesMinutesPerDay : minutes;
}

QString rangeTime(int minutes)
{
    // The second modulo brings negative minutes back into the day: -15 becomes 1425, which is
    // 23:45.
    const int wrapped = ((minutes % rulesMinutesPerDay) + rulesMinutesPerDay) % rulesMinutesPerDay;
    return QTime(wrapped / 60, wrapped % 60).toString(QStringLiteral("HH:mm"));
}

bool rangeNeedsCorrecting(const QString &start, const QString &end)
{
    const int from = rangeMinutes(start, false);
    // The end is deliberately read as a start, so midnight is 0 here: 00:00–00:00 is caught by the
    // equality, while 22:00–00:00 is let through by the last test.
    const int to = rangeMinutes(end, false);
    return from == to || (from > to && to != 0);
}

AvailabilityRangeEntryDTO withStart(AvailabilityRangeEntryDTO range, const QString &start)
{
    range.startTime = start;
    // Moving the start of 09:00–16:00 to 17:00 gives 17:00–17:15. A start of 23:45 gives an end of
    // 00:00, the midnight that closes the day.
    if (rangeNeedsCorrecting(range.startTime, range.endTime))
        range.endTime = rangeTime(rangeMinutes(start, false) + rulesCorrectionMinutes);
    return range;
}

AvailabilityRangeEntryDTO withEnd(AvailabilityRangeEntryDTO range, const QString &end)
{
    range.endTime = end;
    // An end of 00:00 on a range starting at 00:00 moves the start to 23:45, through the wrap in
    // rangeTime.
    if (rangeNeedsCorrecting(range.startTime, range.endTime))
        range.startTime = rangeTime(rangeMinutes(end, false) - rulesCorrectionMinutes);
    return range;
}

bool rangesOverlap(const AvailabilityRangeEntryDTO &a, const AvailabilityRangeEntryDTO &b)
{
    // Strict comparisons keep touching ranges apart: 08:00–12:00 and 12:00–14:00 compare 720 with
    // 720.
    return rangeMinutes(b.startTime, false) < rangeMinutes(a.endTime, true)
        && rangeMinutes(a.startTime, false) < rangeMinutes(b.endTime, true);
}

bool dayRangesOverlap(std::vector<AvailabilityRangeEntryDTO> ranges)
{
    // Must come before the scan: an end of 00:00 counts as 1440 there, so the all-day marker would
    // span the whole day and clash with every other range. The parameter is a copy, so the
    // caller's list keeps its order and markers.
    std::erase_if(ranges, [](const AvailabilityRangeEntryDTO &r) { return r.startTime == r.endTime; });
    std::stable_sort(ranges.begin(), ranges.end(), [](const auto &a, const auto &b) {
        return rangeMinutes(a.startTime, false) < rangeMinutes(b.startTime, false);
    });
    // In start order a range overlaps an earlier one exactly when it starts before the latest end so far.
    int latestEnd = -1;
    for (const AvailabilityRangeEntryDTO &range : ranges) {
        // For 08:00–17:00 followed by 09:00–10:00, 540 is below 1020 and the day overlaps.
        if (rangeMinutes(range.startTime, false) < latestEnd)
            return true;
        latestEnd = std::max(latestEnd, rangeMinutes(range.endTime, true));
    }
    return false;
}

std::vector<AvailabilityRangeEntryDTO> rangesOfDay(const std::vector<AvailabilityRangeEntryDTO> &ranges, WeekDay day)
{
    std::vector<AvailabilityRangeEntryDTO> out;
    std::copy_if(ranges.begin(), ranges.end(), std::back_inserter(out),
        [day](const AvailabilityRangeEntryDTO &r) { return r.weekDay == day; });
    std::stable_sort(out.begin(), out.end(), [](const auto &a, const auto &b) {
        return rangeMinutes(a.startTime, false) < rangeMinutes(b.startTime, false);
    });
    return out;
}

DayState dayState(const std::vector<AvailabilityRangeEntryDTO> &ranges, WeekDay day)
{
    const auto own = rangesOfDay(ranges, day);
    if (own.empty())
        return DayState::available;
    // The first range by start alone decides; the marker starts at minute 0 and so sorts to the
    // front.
    const AvailabilityRangeEntryDTO &first = own.front();
    if (first.startTime == QStringLiteral("00:00") && first.endTime == first.startTime)
        return DayState::unavailable;
    return DayState::partial;
}

std::vector<AvailabilityRangeEntryDTO> invertedRanges(const std::vector<AvailabilityRangeEntryDTO> &ranges)
{
    std::vector<AvailabilityRangeEntryDTO> out;
    for (const WeekDay day : allCases(WeekDay::mon)) {
        const auto own = rangesOfDay(ranges, day);
        // Fully available and fully unavailable days are copied as they are, since dayState tells
        // them apart by having no range or the marker.
        if (dayState(ranges, day) != DayState::partial) {
            out.insert(out.end(), own.begin(), own.end());
            continue;
        }
        // Sweeps the day with the first minute not yet covered and emits each gap. 09:00–17:00
        // becomes 00:00–09:00 and 17:00–00:00; running those two through again gives 09:00–17:00
        // back.
        int free = 0;
        for (const AvailabilityRangeEntryDTO &range : own) {
            const int start = rangeMinutes(range.startTime, false);
            if (start > free)
                out.push_back(rulesRange(day, free, start));
            // The maximum stops a range nested in an earlier one from moving the sweep backwards.
            free = std::max(free, rangeMinutes(range.endTime, true));
        }
        if (free < rulesMinutesPerDay)
            out.push_back(rulesRange(day, free, rulesMinutesPerDay));
    }
    return out;
}

std::vector<AvailabilityRangeEntryDTO> unavailableWeek()
{
    std::vector<AvailabilityRangeEntryDTO> week;
    for (const WeekDay day : allCases(WeekDay::mon))
        week.push_back(rulesRange(day, 0, 0));
    return week;
}

bool thresholdAcceptsText(ThresholdKind kind, const QString &text)
{
    // The hours pattern allows zero digits before the mark, so a leading mark has to be refused
    // here.
    if (text.startsWith(QLatin1Char('.')) || text.startsWith(QLatin1Char(',')))
        return false;
    // Both patterns accept the empty text, so a field can be cleared. They limit shape, not size:
    // an "8" for days gets in and is reported by thresholdError.
    static const QRegularExpression days(QStringLiteral("^([0-9]{0,1})?$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression hours(
        QStringLiteral("^([0-9]{0,3})([\\.\\,]([0-9]{0,2})?)?$"), QRegularExpression::CaseInsensitiveOption);
    return (kind == ThresholdKind::daysInWeek ? days : hours).match(text).hasMatch();
}

std::optional<double> parseThreshold(const QString &text)
{
    QString number = text.trimmed();
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    if (number.isEmpty() || number == QStringLiteral("."))
        return std::nullopt;
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QString normalizedThresholdText(const QString &text)
{
    const auto value = parseThreshold(text);
    // "07,50" is written back as "7.5", and a typed zero stays "0", whereas thresholdText shows
    // nothing for it.
    return value ? QString::number(*value, 'g', 15) : QString();
}

QString thresholdText(const std::optional<double> &value)
{
    return value && *value > 0 ? QString::number(*value, 'g', 15) : QString();
}

std::optional<QString> thresholdError(ThresholdKind kind, const ThresholdValues &values)
{
    const QString sevenOrLess = localized("Please enter a value of 7 or less");
    const QString below168 = localized("Please enter a value less than 168");
    const QString below24 = localized("Please enter a value less than 24");
    const QString quarters = localized("Please enter time in quarter hour intervals");
    const QString zero = localized("Zero values are not allowed");
    switch (kind) {
    case ThresholdKind::daysInWeek:
        // The upper limit is tested first, so two values of 9 are reported as too large and not as
        // equal.
        if (!rulesWithin(values.daysInWeekMin, 7) || !rulesWithin(values.daysInWeekMax, 7))
            return sevenOrLess;
        return rulesMinMax(values.daysInWeekMin, values.daysInWeekMax);
    case ThresholdKind::hoursInWeek:
        if (!rulesWithin(values.hoursInWeekMin, 168) || !rulesWithin(values.hoursInWeekMax, 168))
            return below168;
        if (auto failed = rulesMinMax(values.hoursInWeekMin, values.hoursInWeekMax))
            return failed;
        if (!rulesQuarterHour(values.hoursInWeekMin) || !rulesQuarterHour(values.hoursInWeekMax))
            return quarters;
        return std::nullopt;
    case ThresholdKind::hoursInDay:
    case ThresholdKind::hoursBetweenShifts: {
        // These two rows have a single value each, so there is no min/max comparison.
        const auto &value = kind == ThresholdKind::hoursInDay ? values.hoursInDayMax : values.hoursBetweenShiftMin;
        if (!rulesNotZero(value))
            return zero;
        if (!rulesWithin(value, 24))
            return below24;
        if (!rulesQuarterHour(value))
            return quarters;
        return std::nullopt;
    }
    }
    return std::nullopt;
}

} // namespace kv::availability
