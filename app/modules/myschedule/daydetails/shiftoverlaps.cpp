/*
 * Finds the time span that a shift shares with the first of the day's shifts to meet it, and words
 * that span for a banner. Both sides of the comparison go through one helper, so they are read in
 * the same zone and held to the same checks.
 */
#include "myschedule/daydetails/shiftoverlaps.h"

#include "myschedule/shiftitemtype.h"

#include "dto/calendar/storeformatters.h"

#include <QCoreApplication>

#include <algorithm>

namespace kv {
namespace {

std::optional<ShiftOverlaps::Interval> overlapsShiftInterval(const ShiftDTO &shift, const QString &zone)
{
    auto interval = ShiftItemType::duration(shift, zone);
    if (!interval || interval->second < interval->first)
        return std::nullopt;
    return interval;
}

} // namespace

std::optional<ShiftOverlaps::Interval> ShiftOverlaps::firstOverlap(const ShiftDTO &shift,
    const std::vector<ShiftDTOPtr> &dayShifts, const std::vector<ShiftDTOPtr> &excluded, const QString &timeZone)
{
    const auto wanted = overlapsShiftInterval(shift, timeZone);
    if (!wanted)
        return std::nullopt;
    for (const auto &own : dayShifts) {
        if (!own)
            continue;
        const auto ownInterval = overlapsShiftInterval(*own, timeZone);
        if (!ownInterval)
            continue;
        // The shared span runs from the later start to the earlier end: 9-13 and 11-15 give 11-13,
        // while 9-13 and 14-17 give 14 to 13, which the test below drops.
        const Instant start = std::max(wanted->first, ownInterval->first);
        const Instant end = std::min(wanted->second, ownInterval->second);
        // Shifts that only touch (one ends as the other starts) do not overlap.
        if (!(start < end))
            continue;
        const std::int64_t id = own->shiftID;
        // Matched by id rather than by pointer, and null entries are passed over. An excluded
        // shift does not end the search; a later one may still overlap.
        const bool isExcluded = std::any_of(
            excluded.begin(), excluded.end(), [id](const ShiftDTOPtr &s) { return s && s->shiftID == id; });
        if (isExcluded)
            continue;
        return Interval{start, end};
    }
    return std::nullopt;
}

QString ShiftOverlaps::bannerTitle(const Interval &interval, const QString &timeZone)
{
    const DateFormatter format = timeFormatter(timeZone);
    return QCoreApplication::translate("ShiftOverlaps", "This shift overlaps from") + QLatin1Char(' ')
        + format.string(interval.first) + QLatin1Char(' ') + QCoreApplication::translate("ShiftOverlaps", "to")
        + QLatin1Char(' ') + format.string(interval.second);
}

} // namespace kv
