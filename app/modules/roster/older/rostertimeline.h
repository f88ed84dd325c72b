#pragma once

// The one horizontal scale of the tablet roster chart: the hour axis of a day, its hour labels, the day
// parts' bands, the shift bars and the current-time line. A view of width W keeps its first 150 points
// for the employees' names; the axis runs from there to 15 points before its right edge, and a time lies
// at 150 + (W - 165) × m / (60 × h), m the whole minutes from the axis' origin and h its hours.

#include "foundation/instant.h"

#include <QString>
#include <QTimeZone>

#include <optional>
#include <vector>

namespace kv::rostertimeline {

inline constexpr double nameColumnWidth = 150;
inline constexpr double rightMargin = 15;
/** The width of a bar of a shift that ends when it starts. */
inline constexpr double emptyBarWidth = 2;

/** The hour axis of a day. */
struct Axis {
    int hours = 0;
    Instant origin;
    /** The day has shifts within the day-part filter. */
    bool hasShifts = false;
    bool operator==(const Axis &) const = default;
};

/**
 * The axis of the day whose shifts (within the day-part filter) run from `earliest` to `latest`: from the
 * hour before the first start's hour, for the whole hours of the day's span plus 2. Without schedule
 * names (a role filter hides them all), or without shifts, no hours from `todayNoon`.
 */
[[nodiscard]] Axis axisOf(std::optional<Instant> earliest, std::optional<Instant> latest, bool hasScheduleNames,
    Instant todayNoon, const QTimeZone &zone);

/** The hours of a span: its hour part, plus one when minutes are left. */
[[nodiscard]] int wholeHours(Instant from, Instant to);
/** The whole minutes from `origin` to `t`, seconds dropped toward zero. */
[[nodiscard]] int minutesFrom(Instant origin, Instant t);
/** The x of `minutes` past the origin on a view of width `width`. */
[[nodiscard]] double xOf(double width, int hours, int minutes);

struct Bar {
    double x = 0;
    double width = 0;
    bool operator==(const Bar &) const = default;
};
/** A shift's bar from its start and end minutes; 2 points wide when it ends where it starts. */
[[nodiscard]] Bar barOf(double width, int hours, int startMinutes, int endMinutes);

struct HourLabel {
    QString text;
    double centerX = 0;
    bool operator==(const HourLabel &) const = default;
};
/**
 * One label more than hours, on a 12-hour clock (noon and midnight read 12): each the wall-clock hour in `zone`
 * of its place, whole hours after the origin, so a day that skips or repeats an hour skips or repeats its label.
 */
[[nodiscard]] std::vector<HourLabel> hourLabels(double width, int hours, Instant origin, const QTimeZone &zone);

/** A day part on the shown day, and whether its `dayIndex` is odd (drawn light blue). */
struct DayPartSpan {
    Instant start;
    Instant end;
    bool odd = false;
};
struct Band {
    double x = 0;
    double width = 0;
    bool lightBlue = false;
    bool operator==(const Band &) const = default;
};
/**
 * The day parts' bands in the chart area (x from 150 to the view's right edge), each from its start (not
 * before the area's left edge); a band that reaches the axis' end, and every band after it, ends at the
 * area's right edge; an empty band is not drawn.
 */
[[nodiscard]] std::vector<Band> dayPartBands(
    double width, int hours, Instant origin, const std::vector<DayPartSpan> &parts);

/** The x of the current-time line, only while `now` lies from the first start to the last end. */
[[nodiscard]] std::optional<double> currentTimeX(
    double width, int hours, Instant origin, Instant earliest, Instant latest, Instant now);

/** The bar's text: job, " - " and the location when set, in capitals, then ", " and "6:30am - 2:00pm". */
[[nodiscard]] QString barText(
    const QString &job, const QString &location, Instant start, Instant end, const QTimeZone &zone);
/** The bar's text as styled text: its job part (up to the ", " before the times) in bold, the rest regular. */
[[nodiscard]] QString barMarkup(
    const QString &job, const QString &location, Instant start, Instant end, const QTimeZone &zone);
/** A time of day as "6:30am". */
[[nodiscard]] QString timeText(Instant t, const QTimeZone &zone);

} // namespace kv::rostertimeline
