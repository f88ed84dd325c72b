/*
 * Holds a working instant and a grid of day cells, each stored as the instant of its noon, and
 * serves the cells as list rows. Changes of the working date go through setInnerDate(), which
 * stores the instant and refreshes the marks; showMonthOf() follows where the month may differ and
 * rebuilds the rows only if it does. Noons, range checks and marks are all worked out with the one
 * calendar, so a change of its zone needs a rebuild. The outer date changes only in setDate() and
 * done().
 */
#include "uicomponents/pickers/datepickercontroller.h"

#include "foundation/calendar.h"
#include "foundation/dateformatter.h"
#include "foundation/instant.h"
#include "foundation/timezone.h"

using namespace Qt::StringLiterals;

namespace kv {

namespace {

constexpr int datePickerGridCells = 42;

Instant instantOf(const QDateTime &date)
{
    return Instant::fromMilliseconds(double(date.toMSecsSinceEpoch()));
}

// The result is in the system's local time even after setTimeZone() has given the calendar another
// zone; what it keeps is the instant.
QDateTime dateTimeOf(Instant instant)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(instant.toUDate()));
}

} // namespace

DatePickerController::DatePickerController(QObject *parent)
    : QAbstractListModel(parent)
    , m_calendar(std::make_unique<Calendar>(Calendar::device()))
    , m_innerSeconds(Instant::now().secondsSince1970)
{
    // Fills the grid at once, so there are rows to show before a date is set.
    showMonthOf(Instant{m_innerSeconds});
}

DatePickerController::~DatePickerController() = default;

std::optional<QSizeF> DatePickerController::popupFrameSize(UserInterfaceIdiom idiom)
{
    return idiom == UserInterfaceIdiom::pad ? std::optional<QSizeF>(popupFrame) : std::nullopt;
}

void DatePickerController::setDate(const QDateTime &date)
{
    m_date = date;
    // An invalid date is stored and announced but does not use up the one takeover, so the first
    // valid date after it still moves the working date.
    if (!m_innerTaken && date.isValid()) {
        m_innerTaken = true;
        setInnerDate(instantOf(date));
        showMonthOf(Instant{m_innerSeconds});
    }
    Q_EMIT dateChanged();
}

QDateTime DatePickerController::innerDate() const
{
    return dateTimeOf(Instant{m_innerSeconds});
}

void DatePickerController::setRangeStart(const QDateTime &start)
{
    m_rangeStart = start;
    Q_EMIT rangeChanged();
    rebuild();
}

void DatePickerController::setRangeEnd(const QDateTime &end)
{
    m_rangeEnd = end;
    Q_EMIT rangeChanged();
    rebuild();
}

QString DatePickerController::monthTitle() const
{
    // The grid may open with days of the previous month, so the title comes from the first cell
    // that belongs to the shown one.
    for (const Cell &cell : m_cells) {
        if (cell.inMonth)
            return DateFormatter::withSkeleton(u"MMMMy"_s).string(Instant{cell.noonSeconds});
    }
    return {};
}

QStringList DatePickerController::weekdaySymbols() const
{
    QStringList symbols;
    const DateFormatter format = DateFormatter::withPattern(u"EEE"_s);
    // The first seven cells are one week starting at the calendar's first weekday, so the names
    // come out in column order.
    for (int i = 0; i < 7 && i < m_cells.size(); ++i)
        symbols << format.string(Instant{m_cells.at(i).noonSeconds}).toUpper();
    return symbols;
}

int DatePickerController::rowOf(int day) const
{
    for (int row = 0; row < m_cells.size(); ++row) {
        if (m_cells.at(row).inMonth && m_cells.at(row).day == day)
            return row;
    }
    return -1;
}

void DatePickerController::setTimeZone(const TimeZone &zone)
{
    m_calendar->setTimeZone(zone);
    // The same month again, as the new zone sees it.
    m_year = 0;
    // With m_year cleared, the early return in showMonthOf() cannot apply, and every noon is
    // computed again in the new zone.
    showMonthOf(Instant{m_innerSeconds});
}

void DatePickerController::selectDate(const QDateTime &date)
{
    if (!date.isValid())
        return;
    const bool wasShown = m_selectionShown;
    m_selectionShown = true;
    setInnerDate(instantOf(date));
    showMonthOf(Instant{m_innerSeconds});
    // If the chosen instant equals the one already held, setInnerDate() signals nothing, yet the
    // mark has just become visible and the rows must be read again.
    if (!wasShown && !m_cells.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_cells.size()) - 1), {IsSelectedRole});
    Q_EMIT daySelected(innerDate());
}

void DatePickerController::clearSelection()
{
    if (!m_selectionShown)
        return;
    // Only the mark goes; the working date stays, and done() would still write it.
    m_selectionShown = false;
    if (!m_cells.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_cells.size()) - 1), {IsSelectedRole});
}

void DatePickerController::setInnerDate(const Instant &date)
{
    if (m_innerSeconds == date.secondsSince1970)
        return;
    m_innerSeconds = date.secondsSince1970;
    Q_EMIT innerDateChanged();
    // The old and the new day may both be on the grid, so the whole grid is refreshed rather than
    // two rows looked up.
    if (!m_cells.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_cells.size()) - 1), {IsSelectedRole});
}

void DatePickerController::showMonthOf(const Instant &date)
{
    const DateComponents parts = m_calendar->components(date);
    const int year = parts.year.value_or(1970);
    const int month = parts.month.value_or(1);
    // A move within the shown month keeps the rows and avoids a model reset. An empty grid is
    // always built again.
    if (year == m_year && month == m_month && !m_cells.isEmpty())
        return;
    m_year = year;
    m_month = month;
    rebuild();
    Q_EMIT displayedMonthChanged();
}

void DatePickerController::rebuild()
{
    const Calendar &calendar = *m_calendar;
    DateComponents firstParts;
    firstParts.year = m_year;
    firstParts.month = m_month;
    firstParts.day = 1;
    // Noon keeps every day clear of a skipped midnight.
    firstParts.hour = 12;
    const std::optional<Instant> first = calendar.date(firstParts);
    QList<Cell> cells;
    if (first) {
        // The number of cells before the 1st. If the 1st falls on weekday 1 and weeks start on
        // weekday 2, that is (1 - 2 + 7) % 7 = 6; adding 7 keeps the remainder from going
        // negative.
        const int lead = (calendar.component(CalendarComponent::weekday, *first) - calendar.firstWeekday() + 7) % 7;
        for (int i = 0; i < datePickerGridCells; ++i) {
            // The offset is negative for the leading cells: with a lead of 6, cell 0 lies six days
            // before the 1st and cell 6 is the 1st itself.
            const std::optional<Instant> noon = calendar.adding(CalendarComponent::day, i - lead, *first);
            if (!noon)
                continue;
            const DateComponents parts = calendar.components(*noon);
            cells.append(
                {noon->secondsSince1970, parts.day.value_or(0), parts.month == m_month && parts.year == m_year});
        }
    }
    // The new cells are complete before the reset starts, so views never see a half-filled grid.
    beginResetModel();
    m_cells = std::move(cells);
    endResetModel();
}

bool DatePickerController::isTappable(const Cell &cell) const
{
    if (!cell.inMonth)
        return false;
    // Both ends are compared by day, not by instant: a range that starts at 18:00 still admits
    // that day, although the cell's noon is earlier. An invalid end leaves its side open.
    const Calendar &calendar = *m_calendar;
    if (m_rangeStart.isValid()
        && calendar.compare(Instant{cell.noonSeconds}, instantOf(m_rangeStart), CalendarComponent::day) < 0)
        return false;
    if (m_rangeEnd.isValid()
        && calendar.compare(Instant{cell.noonSeconds}, instantOf(m_rangeEnd), CalendarComponent::day) > 0)
        return false;
    return true;
}

void DatePickerController::selectDay(int row)
{
    if (row < 0 || row >= m_cells.size() || !isTappable(m_cells.at(row)))
        return;
    // The day changes; the time of day stays.
    const Calendar &calendar = *m_calendar;
    const DateComponents time = calendar.components(Instant{m_innerSeconds});
    // With a working date of 14:30:20 on the 3rd, a tap on the 9th gives 14:30:20 on the 9th. The
    // month shown needs no update, since only its own days pass isTappable().
    const std::optional<Instant> chosen = calendar.bySettingTime(
        time.hour.value_or(0), time.minute.value_or(0), time.second.value_or(0), Instant{m_cells.at(row).noonSeconds});
    if (!chosen)
        return;
    const bool wasShown = m_selectionShown;
    m_selectionShown = true;
    setInnerDate(*chosen);
    // No check for an empty grid is needed, because the row was found inside it above.
    if (!wasShown)
        Q_EMIT dataChanged(index(0), index(int(m_cells.size()) - 1), {IsSelectedRole});
    Q_EMIT daySelected(innerDate());
}

void DatePickerController::setTodayDate(const QDateTime &today)
{
    if (today == m_todayDate)
        return;
    m_todayDate = today;
    Q_EMIT todayDateChanged();
}

void DatePickerController::today()
{
    // The whole instant is taken over, so unlike a tapped day this also replaces the time of day.
    setInnerDate(m_todayDate.isValid() ? instantOf(m_todayDate) : Instant::now());
    showMonthOf(Instant{m_innerSeconds});
}

void DatePickerController::showPreviousMonth()
{
    // The middle cell, row 21, always lies in the shown month: with a lead of 0 to 6 it is day 22
    // to 16. A month's step from there lands on a day that the neighbouring month has too, which a
    // step from the 31st might not.
    const std::optional<Instant> earlier
        = m_calendar->adding(CalendarComponent::month, -1, Instant{m_cells.value(datePickerGridCells / 2).noonSeconds});
    if (earlier)
        showMonthOf(*earlier);
}

void DatePickerController::showNextMonth()
{
    const std::optional<Instant> later
        = m_calendar->adding(CalendarComponent::month, 1, Instant{m_cells.value(datePickerGridCells / 2).noonSeconds});
    if (later)
        showMonthOf(*later);
}

void DatePickerController::cancel()
{
    Q_EMIT dismissRequested();
}

void DatePickerController::done()
{
    // The request to close goes out before the write, so whoever handles dateWritten() runs after
    // it. The date is stored before dateChanged(), so that bindings read the new value.
    Q_EMIT dismissRequested();
    const QDateTime chosen = innerDate();
    m_date = chosen;
    Q_EMIT dateChanged();
    Q_EMIT dateWritten(chosen);
}

int DatePickerController::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_cells.size());
}

QVariant DatePickerController::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Cell &cell = m_cells.at(index.row());
    switch (role) {
    case DayNumberRole:
        return cell.day;
    case InMonthRole:
        return cell.inMonth;
    case IsSelectedRole:
        // A neighbouring month's cell is never marked, even when it is the working date's own day.
        return m_selectionShown && cell.inMonth
            && m_calendar->isSameDay(Instant{cell.noonSeconds}, Instant{m_innerSeconds});
    case IsTodayRole:
        return cell.inMonth && m_calendar->isSameDay(Instant{cell.noonSeconds}, Instant::now());
    case IsEnabledRole:
        return isTappable(cell);
    default:
        return {};
    }
}

QHash<int, QByteArray> DatePickerController::roleNames() const
{
    return {{DayNumberRole, "dayNumber"}, {InMonthRole, "inMonth"}, {IsSelectedRole, "isSelected"},
        {IsTodayRole, "isToday"}, {IsEnabledRole, "isEnabled"}};
}

} // namespace kv
