/*
 * Places day parts on the calendar as time spans and picks the one a shift belongs to. dayPartFor
 * lays each usable day part on the shift's starting day through dayPartPeriod, looks for a span
 * that contains the whole shift, and only then compares credited minutes. The order of the list
 * settles ties in both passes.
 */
#include "roster/daypartmatching.h"

#include "dto/calendar/storecalendar.h"
#include "foundation/calendar.h"

namespace kv {

std::optional<TimeSpan> dayPartPeriod(const DayPartDTO &dayPart, const TimeSpan &basedOn, const Calendar &cal)
{
    const Instant base = basedOn.start;
    const auto start = cal.bySettingTime(int(dayPart.startTimeHour), int(dayPart.startTimeMinute), 0, base);
    auto end = cal.bySettingTime(int(dayPart.endTimeHour), int(dayPart.endTimeMinute), 0, base);
    if (!start || !end)
        return std::nullopt;
    // The clock times decide whether the span passes midnight: 22:00-02:00 compares 7200 with
    // 79200 and moves the end on by a day. Equal times do not move it, which leaves a span of no
    // length.
    const int startSeconds = int(dayPart.startTimeHour) * 3600 + int(dayPart.startTimeMinute) * 60;
    const int endSeconds = int(dayPart.endTimeHour) * 3600 + int(dayPart.endTimeMinute) * 60;
    if (endSeconds < startSeconds) {
        end = cal.adding(CalendarComponent::day, 1, *end);
        if (!end)
            return std::nullopt;
    }
    return TimeSpan{*start, *end};
}

// Unlike dayPartPeriod, this makes no midnight adjustment of its own and takes both dates as the
// day part forms them.
std::optional<TimeSpan> timePeriod(const DayPartDTO &dayPart, const QString &timeZoneName, std::optional<Instant> day)
{
    const auto start = day ? dayPart.startDate(timeZoneName, *day) : dayPart.startDate(timeZoneName);
    const auto end = day ? dayPart.endDate(timeZoneName, *day) : dayPart.endDate(timeZoneName);
    if (!start || !end)
        return std::nullopt;
    return TimeSpan{*start, *end};
}

DayPartDTOPtr dayPartFor(
    const std::vector<DayPartDTOPtr> &dayParts, const TimeSpan &shift, const QString &clientTimeZoneName)
{
    std::vector<std::pair<DayPartDTOPtr, std::optional<TimeSpan>>> candidates;
    const Calendar cal = clientCalendar(clientTimeZoneName);
    // A day part whose span cannot be formed stays a candidate without a period: it earns 0
    // minutes but can still be the fallback.
    for (const DayPartDTOPtr &dayPart : dayParts)
        if (dayPart && dayPart->visible && !dayPart->disabled)
            candidates.emplace_back(dayPart, dayPartPeriod(*dayPart, shift, cal));
    if (candidates.empty())
        return nullptr;

    for (const auto &[dayPart, period] : candidates)
        if (period && period->start <= shift.start && period->end >= shift.end)
            return dayPart;

    double best = 0;
    std::vector<double> credits;
    credits.reserve(candidates.size());
    for (const auto &[dayPart, period] : candidates) {
        double minutes = 0;
        if (period) {
            const Instant ds = period->start;
            const Instant de = period->end;
            const bool meets = (ds < shift.start && de >= shift.start) || (ds >= shift.start && de <= shift.end)
                || (ds <= shift.end && de > shift.end);
            if (meets) {
                // A day part lying inside the shift is credited from the shift's start to its end.
                if (de < shift.end || ds < shift.start)
                    minutes = de.secondsSince(shift.start) / 60.0;
                else
                    minutes = shift.end.secondsSince(ds) / 60.0;
            }
        }
        credits.push_back(minutes);
        best = std::max(best, minutes);
    }
    // Exact comparison works because `best` is either 0 or a copy of one of the credits. For a
    // shift 10:00-16:00, a day part 06:00-11:00 earns 60 and one 11:00-17:00 earns 300, so the
    // second is returned.
    for (std::size_t i = 0; i < candidates.size(); ++i)
        if (credits[i] == best)
            return candidates[i].first;
    return candidates.front().first;
}

} // namespace kv
