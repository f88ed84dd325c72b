/*
 * Classifies a weekday by its ranges and builds the complement of the partly covered days. Both
 * jobs go through rangesOf, which hands them one day's ranges sorted by start; the status looks at
 * the first of them, and the inversion sweeps them in that order. Times are "HH:mm" texts in the
 * entries and minutes of the day while computing. The entry passed in is left unchanged.
 */
#include "roster/availabilityinversion.h"

#include <algorithm>

namespace kv {

namespace {

const QString dayBoundary = QStringLiteral("00:00");

/** "HH:mm" as minutes of the day; "00:00" as an end is the day's end. */
int minutesOf(const QString &hhmm, bool asEnd)
{
    // "07:30" gives 7 * 60 + 30 = 450; a part that is not a number counts as 0.
    const int minutes = hhmm.left(2).toInt() * 60 + hhmm.mid(3, 2).toInt();
    return asEnd && minutes == 0 ? 24 * 60 : minutes;
}

QString textOf(int minutes)
{
    if (minutes >= 24 * 60)
        return dayBoundary;
    return QStringLiteral("%1:%2")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

std::vector<AvailabilityRangeEntryDTO> rangesOf(const AvailabilityEntryDTO &entry, WeekDay day)
{
    std::vector<AvailabilityRangeEntryDTO> out;
    for (const AvailabilityRangeEntryDTO &range : entry.ranges)
        if (range.weekDay == day)
            out.push_back(range);
    // Zero-padded "HH:mm" texts sort as the times do, so they are compared unparsed.
    std::stable_sort(
        out.begin(), out.end(), [](const AvailabilityRangeEntryDTO &a, const AvailabilityRangeEntryDTO &b) {
            return a.startTime < b.startTime;
        });
    return out;
}

} // namespace

WeekdayAvailability availabilityStatus(const AvailabilityEntryDTO &entry, WeekDay day)
{
    const auto ranges = rangesOf(entry, day);
    if (ranges.empty())
        return WeekdayAvailability::allDay;
    const AvailabilityRangeEntryDTO &first = ranges.front();
    if (first.startTime == dayBoundary && first.endTime == first.startTime)
        return WeekdayAvailability::unavailable;
    return WeekdayAvailability::partial;
}

AvailabilityEntryDTO copyWithInvertedRanges(const AvailabilityEntryDTO &entry)
{
    AvailabilityEntryDTO copy = entry;
    copy.ranges.clear();
    for (const WeekDay day : allCases(WeekDay::mon)) {
        const auto ranges = rangesOf(entry, day);
        if (availabilityStatus(entry, day) != WeekdayAvailability::partial) {
            copy.ranges.insert(copy.ranges.end(), ranges.begin(), ranges.end());
            continue;
        }
        int free = 0;
        const auto gap = [&](int from, int to) {
            // Drops empty gaps: a range starting at "00:00" asks for gap(0, 0), and touching
            // ranges ask for one of length 0.
            if (to > from)
                copy.ranges.push_back(AvailabilityRangeEntryDTO{0, entry.id, textOf(from), textOf(to), day});
        };
        for (const AvailabilityRangeEntryDTO &range : ranges) {
            const int start = minutesOf(range.startTime, false);
            const int end = minutesOf(range.endTime, true);
            gap(free, start);
            // The maximum keeps `free` from moving back: after 08:00-16:00, a nested 10:00-12:00
            // leaves it at 960. Ranges 08:00-12:00 and 14:00-18:00 yield the gaps 00:00-08:00,
            // 12:00-14:00 and 18:00-00:00.
            free = std::max(free, end);
        }
        gap(free, 24 * 60);
    }
    std::stable_sort(copy.ranges.begin(), copy.ranges.end(),
        [](const AvailabilityRangeEntryDTO &a, const AvailabilityRangeEntryDTO &b) {
            if (a.weekDay != b.weekDay)
                return rawValue(a.weekDay) < rawValue(b.weekDay);
            return a.startTime < b.startTime;
        });
    return copy;
}

std::map<std::int64_t, std::vector<AvailabilityEntryDTO>> groupedByEmployee(
    const std::vector<AvailabilityEntryDTO> &entries)
{
    std::map<std::int64_t, std::vector<AvailabilityEntryDTO>> out;
    for (const AvailabilityEntryDTO &entry : entries)
        out[entry.employeeId].push_back(entry);
    return out;
}

} // namespace kv
