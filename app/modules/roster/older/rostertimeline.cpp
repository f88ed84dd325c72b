/*
 * Turns instants into the geometry and texts of the time-line chart. axisOf() fixes the origin and
 * the number of hours, and the other functions take these to place bars, hour labels, day-part
 * bands and the current-time line on one shared scale. That scale runs between the name column and
 * the right margin, so all of them must be given the same width, hours and origin to line up. The
 * functions keep no state, and an axis of zero hours is handled before anything is divided by it.
 */
#include "rostertimeline.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace kv::rostertimeline {

namespace {

// Rounds to the nearest millisecond, since a product just below a whole one would otherwise be cut
// to the millisecond before and could show the previous minute.
QDateTime timelineDateTime(Instant t, const QTimeZone &zone)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(t.secondsSince1970 * 1000)), zone);
}

} // namespace

// Cuts toward zero on both sides of the origin: 90 seconds after gives 1, 90 seconds before gives
// -1.
int minutesFrom(Instant origin, Instant t)
{
    return int(std::trunc(t.secondsSince(origin) / 60.0));
}

// A started hour counts as a whole one: 480 minutes give 8, 485 give 9.
int wholeHours(Instant from, Instant to)
{
    const int minutes = minutesFrom(from, to);
    return minutes / 60 + (minutes % 60 > 0 ? 1 : 0);
}

Axis axisOf(std::optional<Instant> earliest, std::optional<Instant> latest, bool hasScheduleNames, Instant todayNoon,
    const QTimeZone &zone)
{
    if (!earliest || !latest)
        return {0, todayNoon, false};
    if (!hasScheduleNames)
        return {0, todayNoon, true};
    // Shifts from 9:30 to 17:15 span 465 minutes, so 8 whole hours plus 2 make 10. The origin is
    // 9:30 cut to 9:00 less one hour, and the axis runs from 8:00 to 18:00, leaving room on both
    // sides.
    QDateTime first = timelineDateTime(*earliest, zone);
    first.setTime(QTime(first.time().hour(), 0));
    const QDateTime origin = first.addSecs(-3600);
    return {wholeHours(*earliest, *latest) + 2, Instant{double(origin.toMSecsSinceEpoch()) / 1000.0}, true};
}

double xOf(double width, int hours, int minutes)
{
    if (hours <= 0)
        return nameColumnWidth;
    // On a 10-hour axis minute 300 lies halfway, 300 / 600, between the name column and the right
    // margin.
    return nameColumnWidth + (width - nameColumnWidth - rightMargin) * minutes / (60.0 * hours);
}

Bar barOf(double width, int hours, int startMinutes, int endMinutes)
{
    if (hours <= 0)
        return {nameColumnWidth, emptyBarWidth};
    // Minutes 90 to 570 on a 10-hour axis cover 480 / 600, or 0.8 of the scale. A shift of no
    // length gets a fixed width so that it stays visible.
    const double span = (width - nameColumnWidth - rightMargin) * (endMinutes - startMinutes) / (60.0 * hours);
    return {xOf(width, hours, startMinutes), span == 0 ? emptyBarWidth : span};
}

std::vector<HourLabel> hourLabels(double width, int hours, Instant origin, const QTimeZone &zone)
{
    std::vector<HourLabel> labels;
    if (hours <= 0)
        return labels;
    // Both ends are labelled, so 10 hours from 8:00 give 11 labels, from "8" through "12" to "6".
    for (int k = 0; k <= hours; ++k) {
        // The axis counts elapsed hours; a label reads the clock there.
        const int hour = timelineDateTime(origin.addingSeconds(k * 3600.0), zone).time().hour() % 12;
        labels.push_back({QString::number(hour == 0 ? 12 : hour),
            nameColumnWidth + k * (width - nameColumnWidth - rightMargin) / hours});
    }
    return labels;
}

std::vector<Band> dayPartBands(double width, int hours, Instant origin, const std::vector<DayPartSpan> &parts)
{
    std::vector<Band> bands;
    if (hours <= 0)
        return bands;
    const double axis = width - nameColumnWidth - rightMargin;
    const double area = width - nameColumnWidth;
    bool reachedEnd = false;
    for (const DayPartSpan &part : parts) {
        // A part that began before the origin is cut to the left edge: with the origin at 8:00 and
        // 10 hours, 6:00 to 11:00 covers 0 to 0.3 of the scale.
        const double s = std::max(0.0, axis * minutesFrom(origin, part.start) / (60.0 * hours));
        double f = axis * minutesFrom(origin, part.end) / (60.0 * hours);
        // The limit includes the right margin, so a band may run on to the chart's edge although
        // the hour scale stops before it.
        if (f >= area) {
            f = area;
            reachedEnd = true;
        }
        // Also drops a part that ended before the origin, whose end is negative while its start
        // was raised to 0.
        if (f - s <= 0)
            continue;
        Band band;
        band.lightBlue = part.odd;
        // At its own time, like the bars and labels: laid one after the other from the area's left edge,
        // a band after a gap or before a later first day part would show other hours than its own.
        band.x = nameColumnWidth + s;
        band.width = reachedEnd ? width - band.x : f - s;
        if (band.width <= 0)
            continue;
        bands.push_back(band);
    }
    return bands;
}

std::optional<double> currentTimeX(
    double width, int hours, Instant origin, Instant earliest, Instant latest, Instant now)
{
    // Bound to the shifts, not the axis: with a latest end of 17:15 there is no line at 17:20,
    // even if the axis reaches 18:00. Both limits themselves still show it.
    if (hours <= 0 || now < earliest || latest < now)
        return std::nullopt;
    return xOf(width, hours, minutesFrom(origin, now));
}

QString timeText(Instant t, const QTimeZone &zone)
{
    return timelineDateTime(t, zone).toString(QStringLiteral("h:mmap")).toLower();
}

namespace {

QString barHead(const QString &job, const QString &location)
{
    QString head = job;
    if (!location.isEmpty())
        head += QStringLiteral(" - ") + location;
    return head.toUpper();
}

QString barTimes(Instant start, Instant end, const QTimeZone &zone)
{
    return QStringLiteral(", ") + timeText(start, zone) + QStringLiteral(" - ") + timeText(end, zone);
}

} // namespace

// "Cook" at "Main" from 9:00 to 17:30 reads "COOK - MAIN, 9:00am - 5:30pm"; without a location the
// dash before it is left out.
QString barText(const QString &job, const QString &location, Instant start, Instant end, const QTimeZone &zone)
{
    return barHead(job, location) + barTimes(start, end, zone);
}

// The head is put in upper case before it is escaped, because the reverse order would also change
// the letters of the escape sequences.
QString barMarkup(const QString &job, const QString &location, Instant start, Instant end, const QTimeZone &zone)
{
    // The names come from the store: escaped, so a "<" in a job or location is text, not markup.
    return QStringLiteral("<b>") + barHead(job, location).toHtmlEscaped() + QStringLiteral("</b>")
        + barTimes(start, end, zone).toHtmlEscaped();
}

} // namespace kv::rostertimeline
