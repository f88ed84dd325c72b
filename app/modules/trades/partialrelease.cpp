/*
 * Computes the full-hour bounds at which part of a shift can be released and turns a chosen bound
 * into signed minutes. The picker range and the offset share no state: the caller passes the
 * shift's instants and duration to both. A separate helper fills text placeholders.
 */
#include "partialrelease.h"

#include "dto/calendar/calendarops.h"
#include "foundation/calendar.h"
#include "foundation/dateformatter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kv {

namespace {

constexpr std::int64_t shortestPartialRelease = 60;
constexpr double secondsPerMinute = 60;
constexpr int oneHour = 1;

} // namespace

std::optional<PartialReleasePickerRange> partialReleasePickerRange(Instant shiftStart, Instant shiftEnd,
    std::int64_t minutesDuration, const Calendar &calendar, const DateFormatter &timeFormatter)
{
    if (minutesDuration <= shortestPartialRelease)
        return std::nullopt;
    // The first full hour strictly after the start and the last one strictly before the end.
    std::optional<Instant> first = nearestFullHour(calendar, shiftStart);
    // A shift starting at 9:10 whose nearest hour is 9:00 moves on to 10:00; a start exactly on
    // the hour moves too, so the shift's own start is not listed twice.
    if (first && *first <= shiftStart)
        first = calendar.adding(CalendarComponent::hour, oneHour, *first);
    std::optional<Instant> last = nearestFullHour(calendar, shiftEnd);
    if (last && *last >= shiftEnd)
        last = calendar.adding(CalendarComponent::hour, -oneHour, *last);
    if (!first || !last)
        return std::nullopt;

    // Both ends included; nothing when only one full hour lies inside the shift.
    const std::vector<Instant> hours = generate(calendar, *first, *last, CalendarComponent::hour, oneHour);

    const auto bound = [&timeFormatter](Instant date) {
        return ShiftPartialReleaseBoundVM{date, timeFormatter.string(date)};
    };
    PartialReleasePickerRange range;
    std::vector<Instant> starts = hours;
    starts.push_back(shiftStart);
    std::ranges::sort(starts);
    std::vector<Instant> ends = hours;
    ends.push_back(shiftEnd);
    std::ranges::sort(ends, std::greater<>());
    for (const Instant date : starts)
        range.start.push_back(bound(date));
    for (const Instant date : ends)
        range.end.push_back(bound(date));
    return range;
}

std::int64_t partialReleaseOffset(
    Instant shiftStart, Instant shiftEnd, std::int64_t minutesDuration, Instant chosen, PartialReleaseRangeMode mode)
{
    // For 9:00 to 17:00, choosing 13:00 gives 240 in end mode and -240 in start mode.
    const Instant reference = mode == PartialReleaseRangeMode::end ? shiftStart : shiftEnd;
    const auto minutes = static_cast<std::int64_t>(std::trunc(chosen.secondsSince(reference) / secondsPerMinute));
    // Magnitudes are compared because a whole shift of 480 minutes gives -480 in start mode.
    return std::llabs(minutes) == std::llabs(minutesDuration) ? 0 : minutes;
}

QString fillTradeFormat(const QString &format, const QStringList &values)
{
    static const QString placeholder = QStringLiteral("%@");
    QString out;
    qsizetype from = 0;
    for (const QString &value : values) {
        const qsizetype at = format.indexOf(placeholder, from);
        if (at < 0)
            break;
        out += format.mid(from, at - from) + value;
        // The search resumes in the format, so a "%@" inside a value stays as text. Surplus values
        // are dropped and surplus placeholders remain.
        from = at + placeholder.size();
    }
    return out + format.mid(from);
}

} // namespace kv
