/*
 * Lays out one day's shifts as bars on a time axis, under a header row per schedule, with a line
 * at the current time. drawDay works out the earliest start, the latest end and the axis;
 * rebuildChart then derives the rows, the map from row key to shift and the line from them.
 * Opening or closing a detail runs only rebuildChart, so the axis stays as drawDay left it. Places
 * are kept as minutes from the axis origin and become x positions only when the caller gives a
 * width.
 */
#include "olderrosterchartviewcontroller.h"

#include "olderrosterdetailcontroller.h"
#include "olderrosterenvironment.h"
#include "olderrostertexts.h"

#include "rosterdatamanager.h"

#include "foundation/localized.h"

#include <QDateTime>
#include <QLocale>

namespace kv {

OlderRosterChartViewController::OlderRosterChartViewController(Dependencies deps, QObject *parent)
    : OlderRosterDay(std::move(deps), parent)
{
    connect(&m_timeLineTimer, &QTimer::timeout, this, [this] {
        // The first tick comes at the next full minute, the later ones every minute.
        m_timeLineTimer.setSingleShot(false);
        m_timeLineTimer.setInterval(60 * 1000);
        timeLineTick();
    });
}

void OlderRosterChartViewController::drawDay()
{
    RosterDataManager &manager = this->manager();
    const std::optional<std::vector<older::ClientShift>> selected = selectedDayParts();
    // The bounds follow the selected day parts, and rebuildChart and timeLineTick read them later,
    // so they must be set before the chart is rebuilt.
    m_earliest = manager.rosterEarliestStartDateForDate(date(), std::nullopt, selected);
    m_latest = manager.rosterLatestEndDateForDate(date(), std::nullopt, selected);
    const bool named = !manager.rosterScheduleNamesForDate(date()).isEmpty();
    const QDateTime noon(today(), QTime(12, 0), deps().zone);
    // Instant holds seconds since 1970 while Qt counts milliseconds, hence the division here and
    // the multiplication by 1000 on the way back.
    m_axis = rostertimeline::axisOf(
        m_earliest, m_latest, named, Instant{double(noon.toMSecsSinceEpoch()) / 1000.0}, deps().zone);
    // A new day opens with no row marked; the detail goes with it.
    m_detailKey.clear();
    rebuildChart();
}

Instant OlderRosterChartViewController::now() const
{
    return deps().environment->now();
}

QString OlderRosterChartViewController::chartTitle() const
{
    QStringList names;
    const auto selected = selectedDayParts();
    // With no selection the title names the store's own day parts. Two names get a separator of
    // their own; three or more are joined by the comma text, and a single name stands alone.
    for (const older::ClientShift &part : selected ? *selected : storeDayParts())
        names.append(part.partName);
    QString parts;
    if (names.size() == 2)
        parts = names.first() + localized("TwoItemSep") + names.last();
    else
        parts = names.join(localized("CommaSeparator"));
    return olderRosterDayText(date()) + QStringLiteral(" - ") + parts;
}

void OlderRosterChartViewController::rebuildChart()
{
    QList<OlderRosterChartRow> rows;
    m_chartShifts.clear();
    // An axis without hours leaves the list and the map empty and, further down, the line hidden.
    if (m_axis.hours > 0) {
        const std::optional<std::vector<older::ClientShift>> selected = selectedDayParts();
        const QStringList names = deps().manager->rosterScheduleNamesForDate(date());
        for (int section = 0; section < names.size(); ++section) {
            OlderRosterChartRow header;
            header.key = QStringLiteral("schedule:") + names[section];
            header.header = true;
            header.section = section;
            header.name = names[section];
            rows.push_back(header);
            for (const older::ShiftPtr &shift :
                deps().manager->rosterEmployeeShiftsForDate(date(), names[section], selected)) {
                const auto start = shift->getStartDate();
                const auto end = shift->getEndDate();
                // A shift lacking either time has no bar to place. It gets neither a row nor a map
                // entry, so it cannot be opened.
                if (!start || !end)
                    continue;
                OlderRosterChartRow row;
                // The schedule's name is part of the key, so a shift listed under two schedules
                // has two distinct rows and only the opened one is marked active.
                row.key = header.key + QStringLiteral("/shift:") + shift->shiftId;
                row.section = section;
                row.name = shift->ownerName.value_or(localized("NoName"));
                row.barText = rostertimeline::barText(
                    shift->jobJob.value_or(QString()), shift->loc.value_or(QString()), *start, *end, deps().zone);
                row.barMarkup = rostertimeline::barMarkup(
                    shift->jobJob.value_or(QString()), shift->loc.value_or(QString()), *start, *end, deps().zone);
                row.startMinutes = rostertimeline::minutesFrom(m_axis.origin, *start);
                row.endMinutes = rostertimeline::minutesFrom(m_axis.origin, *end);
                row.overtime = shift->hours > olderRosterWeekHours;
                row.active = row.key == m_detailKey;
                m_chartShifts[row.key] = shift;
                rows.push_back(row);
            }
        }
    }
    m_chartRows.setItems(std::move(rows));
    // The old timer and line are dropped before the new ones are decided, so a day that does not
    // contain the present keeps neither. A value of -1 with an empty text means no line.
    m_timeLineTimer.stop();
    m_nowMinutes = -1;
    m_nowText.clear();
    if (m_axis.hours > 0 && m_earliest && m_latest) {
        const Instant at = now();
        // Both ends count as inside: the line shows at the very instant of the first start and of
        // the last end.
        if (!(at < *m_earliest) && !(*m_latest < at)) {
            m_nowMinutes = rostertimeline::minutesFrom(m_axis.origin, at);
            m_nowText = olderRosterTimeOfDay(
                QDateTime::fromMSecsSinceEpoch(qint64(at.secondsSince1970 * 1000), deps().zone).time());
            const int second
                = QDateTime::fromMSecsSinceEpoch(qint64(at.secondsSince1970 * 1000), deps().zone).time().second();
            m_timeLineTimer.setSingleShot(true);
            // The first wait runs to the next full minute: at second 45 it is 15 seconds, at
            // second 0 a whole 60.
            m_timeLineTimer.start((60 - second) * 1000);
        }
    }
    Q_EMIT nowChanged();
}

void OlderRosterChartViewController::timeLineTick()
{
    // Without a last end or axis hours there is no place for a line, so the tick changes nothing
    // and signals nothing.
    if (!m_latest || m_axis.hours <= 0)
        return;
    const Instant at = now();
    if (*m_latest < at) {
        // The day's last shift has ended: the line goes, and its timer with it.
        m_timeLineTimer.stop();
        m_nowMinutes = -1;
        m_nowText.clear();
    } else {
        m_nowMinutes = rostertimeline::minutesFrom(m_axis.origin, at);
        m_nowText = olderRosterTimeOfDay(
            QDateTime::fromMSecsSinceEpoch(qint64(at.secondsSince1970 * 1000), deps().zone).time());
    }
    Q_EMIT nowChanged();
}

double OlderRosterChartViewController::chartX(double width, int minutes) const
{
    return rostertimeline::xOf(width, m_axis.hours, minutes);
}

double OlderRosterChartViewController::barWidth(double width, int startMinutes, int endMinutes) const
{
    return rostertimeline::barOf(width, m_axis.hours, startMinutes, endMinutes).width;
}

QStringList OlderRosterChartViewController::hourLabels() const
{
    QStringList texts;
    // The texts do not depend on the width; their places do.
    for (const rostertimeline::HourLabel &label :
        rostertimeline::hourLabels(1000, m_axis.hours, m_axis.origin, deps().zone))
        texts.append(label.text);
    return texts;
}

QVariantList OlderRosterChartViewController::bands(double width) const
{
    std::vector<rostertimeline::DayPartSpan> spans;
    // The bands cover the day parts the manager gives for the date; the selection that narrows the
    // rows is not applied here.
    for (const older::ClientShift &part : deps().manager->rosterClientShiftsForDate(date())) {
        const QDateTime start(date(), QTime(int(part.startHour), int(part.startMinute)), deps().zone);
        QDateTime end(date(), QTime(int(part.endHour), int(part.endMinute)), deps().zone);
        // A part that crosses midnight ends on the next day: with start hour 22 and end hour 2,
        // the end moves to 2 o'clock tomorrow, which keeps the span from running backwards.
        if (part.endHour <= part.startHour)
            end = end.addDays(1);
        // Odd day indexes set the flag, so neighbouring parts alternate: 0 is off, 1 on, 2 off.
        spans.push_back({Instant{double(start.toMSecsSinceEpoch()) / 1000.0},
            Instant{double(end.toMSecsSinceEpoch()) / 1000.0}, part.dayIndex % 2 == 1});
    }
    QVariantList out;
    for (const rostertimeline::Band &band : rostertimeline::dayPartBands(width, m_axis.hours, m_axis.origin, spans))
        out.append(QVariant::fromValue(OlderRosterBand{band.x, band.width, band.lightBlue}));
    return out;
}

void OlderRosterChartViewController::openDetail(const QString &key)
{
    const auto found = m_chartShifts.find(key);
    // Header rows are not in the map, so opening one does nothing, as does a key left from an
    // earlier drawing.
    if (found == m_chartShifts.end())
        return;
    // The chart is drawn anew with this row active, and its shifts with it.
    const older::ShiftPtr shift = found->second;
    m_detailKey = key;
    // The key must be set by now, as the rebuild marks the active row by comparing keys. The
    // rebuild also clears the map, so found is invalid from here on and the detail uses the copy
    // in shift.
    rebuildChart();
    detail()->show(*shift, date());
}

// Returns true only if a row was marked. The key is cleared before the rebuild so that no row
// comes out active; a second call finds it empty and skips the redraw.
bool OlderRosterChartViewController::detailClosing()
{
    if (m_detailKey.isEmpty())
        return false;
    m_detailKey.clear();
    rebuildChart();
    return true;
}

} // namespace kv
