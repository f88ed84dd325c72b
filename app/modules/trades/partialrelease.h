#pragma once

#include "foundation/instant.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace kv {

class Calendar;
class DateFormatter;

/** One bound a partial release may start or end at: the instant and its time of day as shown. */
struct ShiftPartialReleaseBoundVM {
    Instant date;
    QString itemDisplayName;

    [[nodiscard]] const QString &id() const { return itemDisplayName; }
    bool operator==(const ShiftPartialReleaseBoundVM &) const = default;
};

/** The selectable beginnings (earliest first) and ends (latest first) of a partial release. */
struct PartialReleasePickerRange {
    std::vector<ShiftPartialReleaseBoundVM> start;
    std::vector<ShiftPartialReleaseBoundVM> end;
};

/** Which bound the user moves: the beginning (the end stays) or the end (the beginning stays). */
enum class PartialReleaseRangeMode { start, end };

/**
 * The bounds of a partial release of the shift from `shiftStart` to `shiftEnd`: the full hours strictly
 * inside it plus the shift's own start (beginnings) or own end (ends). None for a shift of 60 minutes
 * or less, or when the calendar cannot move the instants.
 */
[[nodiscard]] std::optional<PartialReleasePickerRange> partialReleasePickerRange(Instant shiftStart, Instant shiftEnd,
    std::int64_t minutesDuration, const Calendar &calendar, const DateFormatter &timeFormatter);

/**
 * The signed offset sent for a partial release: minutes from the shift's end to a chosen beginning
 * (negative: the last minutes go) or from its start to a chosen end (positive: the first minutes go),
 * truncated towards zero; 0 when the chosen part is the whole shift.
 */
[[nodiscard]] std::int64_t partialReleaseOffset(
    Instant shiftStart, Instant shiftEnd, std::int64_t minutesDuration, Instant chosen, PartialReleaseRangeMode mode);

/** `format` with each "%@" replaced by the next of `values`, in order (the string table's placeholders). */
[[nodiscard]] QString fillTradeFormat(const QString &format, const QStringList &values);

} // namespace kv
