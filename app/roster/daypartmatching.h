#pragma once

#include "dto/schedule/daypartdto.h"
#include "foundation/instant.h"

#include <QString>

#include <optional>
#include <vector>

namespace kv {

class Calendar;

/** A span of time from `start` to `end`. */
struct TimeSpan {
    Instant start;
    Instant end;
};

/**
 * The day part's span placed on the store day on which `basedOn` starts: its start and end times
 * of that day, the end moved to the next day when it is earlier in the day than the start.
 */
[[nodiscard]] std::optional<TimeSpan> dayPartPeriod(
    const DayPartDTO &dayPart, const TimeSpan &basedOn, const Calendar &cal);

/**
 * The day part's span from its start to its end on the store day holding `day` (the store's today when none
 * is given), as its own start and end dates give them; none when either cannot be formed.
 */
[[nodiscard]] std::optional<TimeSpan> timePeriod(
    const DayPartDTO &dayPart, const QString &timeZoneName, std::optional<Instant> day = std::nullopt);

/**
 * The day part of a shift among the visible, enabled ones: the first whose span contains the shift
 * (ends included), else the one credited with the largest overlap in minutes (the first on a tie,
 * so the first candidate when none meets the shift); none without a candidate.
 */
[[nodiscard]] DayPartDTOPtr dayPartFor(
    const std::vector<DayPartDTOPtr> &dayParts, const TimeSpan &shift, const QString &clientTimeZoneName);

} // namespace kv
