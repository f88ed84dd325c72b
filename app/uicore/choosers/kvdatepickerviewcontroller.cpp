/*
 * Lets the user pick a day in a grid and a time on a wheel, and answers with the two joined. Day
 * and time are kept as separate instants, and dueDate() merges them in the calendar that the
 * grid's zone is also taken from. The dates, the bounds and the zone choice have to be set before
 * viewDidLoad(), which hands them to the grid. After that, grid choices arrive through
 * gridSelected() and wheel turns through datePickerValueChanged(); both may move the time up to
 * the earliest one before selectionChanged goes out.
 */
#include "uicore/choosers/kvdatepickerviewcontroller.h"

#include "foundation/calendar.h"
#include "foundation/instant.h"
#include "foundation/kvdatetime.h"
#include "foundation/kvdatetimeformatter.h"
#include "uicomponents/pickers/datepickercontroller.h"

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// Only the notation is UTC; the instant stays the same, and the grid gets its display zone
// separately in viewDidLoad().
QDateTime datePickerDateTime(Instant instant)
{
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(instant.toUDate()), Qt::UTC);
}

Instant datePickerInstant(const QDateTime &date)
{
    return Instant::fromMilliseconds(static_cast<double>(date.toMSecsSinceEpoch()));
}

} // namespace

// The grid is a child of this object, so Qt deletes it. The calendar starts as the server's and
// may be replaced in viewDidLoad().
KVDatePickerViewController::KVDatePickerViewController(QString clientTimeZoneName, QObject *parent)
    : kv::ViewController(parent)
    , m_clientTimeZoneName(std::move(clientTimeZoneName))
    , m_grid(new DatePickerController(this))
    , m_storeCalendar(std::make_unique<Calendar>(KVDateTimeFormatter::serverCalendar()))
    , m_selectedTime(Instant::now().secondsSince1970)
{
    connect(m_grid, &DatePickerController::daySelected, this, &KVDatePickerViewController::gridSelected);
}

// Defined where calendar.h is included, since destroying m_storeCalendar needs the complete
// Calendar type.
KVDatePickerViewController::~KVDatePickerViewController() = default;

// Without a date the stored number is just a default Instant; the flag alone tells that there is
// none. The bounds below work the same way.
void KVDatePickerViewController::setInitialDate(std::optional<Instant> date)
{
    m_hasInitialDate = date.has_value();
    m_initialDate = date.value_or(Instant{}).secondsSince1970;
}

void KVDatePickerViewController::setDatePickerHidden(bool hidden)
{
    m_datePickerHidden = hidden;
    Q_EMIT configurationChanged();
}

void KVDatePickerViewController::setTitle(QString title)
{
    m_title = std::move(title);
    Q_EMIT configurationChanged();
}

void KVDatePickerViewController::setNotes(QStringList notes)
{
    m_notes = std::move(notes);
    Q_EMIT configurationChanged();
}

void KVDatePickerViewController::setShowTodayButton(bool show)
{
    m_showTodayButton = show;
    Q_EMIT configurationChanged();
}

void KVDatePickerViewController::setEarliestSelectebleDate(std::optional<Instant> date)
{
    m_hasEarliestDate = date.has_value();
    m_earliestDate = date.value_or(Instant{}).secondsSince1970;
}

void KVDatePickerViewController::setLatestSelectableDate(std::optional<Instant> date)
{
    m_hasLatestDate = date.has_value();
    m_latestDate = date.value_or(Instant{}).secondsSince1970;
}

// A full instant rather than a bare time of day: pullUpToEarliestTime() compares it with day and
// time together.
void KVDatePickerViewController::setEarliestTime(std::optional<Instant> time)
{
    m_hasEarliestTime = time.has_value();
    m_earliestTime = time.value_or(Instant{}).secondsSince1970;
}

// When on, viewDidLoad() swaps the server calendar for the one clientCalendar() returns, so it has
// no effect on the zone once that has run.
void KVDatePickerViewController::setUseStoreTimeZone(bool use)
{
    m_useStoreTimeZone = use;
}

QString KVDatePickerViewController::timeZoneName() const
{
    return m_storeCalendar->timeZone().identifier();
}

std::optional<Instant> KVDatePickerViewController::selectedDate() const
{
    return m_hasSelectedDate ? std::optional<Instant>(Instant{m_selectedDate}) : std::nullopt;
}

Instant KVDatePickerViewController::selectedTime() const
{
    return Instant{m_selectedTime};
}

std::optional<Instant> KVDatePickerViewController::earliestSelectebleDate() const
{
    return m_hasEarliestDate ? std::optional<Instant>(Instant{m_earliestDate}) : std::nullopt;
}

std::optional<Instant> KVDatePickerViewController::latestSelectableDate() const
{
    return m_hasLatestDate ? std::optional<Instant>(Instant{m_latestDate}) : std::nullopt;
}

// Takes year, month and day from one instant and hour and minute from the other. A day of 14 March
// 09:20 and a time of 2 January 16:35 give 14 March 16:35:00. Empty until a day is chosen, or when
// the calendar cannot build the date.
std::optional<Instant> KVDatePickerViewController::dueDate() const
{
    if (!m_hasSelectedDate)
        return std::nullopt;
    const Calendar &calendar = *m_storeCalendar;
    const DateComponents day = calendar.components(Instant{m_selectedDate});
    const DateComponents time = calendar.components(Instant{m_selectedTime});
    DateComponents due;
    due.year = day.year;
    due.month = day.month;
    due.day = day.day;
    due.hour = time.hour;
    due.minute = time.minute;
    due.second = 0;
    return calendar.date(due);
}

// 10:47:33 becomes 10:47:00, in line with dueDate(), which also sets the seconds to 0. If the
// calendar cannot build the result, the date comes back uncut.
Instant KVDatePickerViewController::cutToMinute(Instant date) const
{
    const DateComponents parts = m_storeCalendar->components(date);
    DateComponents cut;
    cut.year = parts.year;
    cut.month = parts.month;
    cut.day = parts.day;
    cut.hour = parts.hour;
    cut.minute = parts.minute;
    cut.second = 0;
    return m_storeCalendar->date(cut).value_or(date);
}

void KVDatePickerViewController::viewDidLoad()
{
    // The calendar has to be settled first: the cut to the minute, the default end of the range
    // and the grid's zone below all depend on it.
    if (m_useStoreTimeZone) {
        *m_storeCalendar = KVDateTimeFormatter::clientCalendar(
            m_clientTimeZoneName.isEmpty() ? std::nullopt : std::optional<QString>(m_clientTimeZoneName));
    }
    // The grid and the wheel both read the calendar's zone: a wheel in another zone would answer another
    // hour than it shows.
    m_grid->setTimeZone(m_storeCalendar->timeZone());

    if (m_hasInitialDate) {
        m_selectedDate = cutToMinute(Instant{m_initialDate}).secondsSince1970;
        m_hasSelectedDate = true;
        m_selectedTime = m_selectedDate;
    } else {
        // The wheel needs a time to show even with no day chosen, so it starts at the present one.
        m_selectedTime = Instant::now().secondsSince1970;
    }

    // The default end of the range is one year after today. It is stored like a set one, so
    // latestSelectableDate() returns it from here on.
    if (!m_hasLatestDate) {
        const Instant today = KVDateTime::today();
        m_latestDate = m_storeCalendar->adding(CalendarComponent::year, 1, today).value_or(today).secondsSince1970;
        m_hasLatestDate = true;
    }
    m_grid->setRangeStart(m_hasEarliestDate ? datePickerDateTime(Instant{m_earliestDate}) : QDateTime());
    m_grid->setRangeEnd(datePickerDateTime(Instant{m_latestDate}));

    Q_EMIT configurationChanged();
    if (m_hasInitialDate) {
        // The day the picker opens on is shown as it is, even when it lies before the earliest time (an
        // overdue due date): only the user's own choices are pulled up to that time.
        m_showingInitialDate = true;
        // The flag is up only around this call, so that a daySelected raised during it skips the
        // pull in gridSelected().
        m_grid->selectDate(datePickerDateTime(Instant{m_selectedDate}));
        m_showingInitialDate = false;
    } else
        m_grid->clearSelection();
    Q_EMIT selectionChanged();
}

// Only the day is replaced. m_selectedTime keeps the hour and minute, so the time of day the
// grid's value carries does not reach dueDate().
void KVDatePickerViewController::gridSelected(const QDateTime &day)
{
    m_selectedDate = datePickerInstant(day).secondsSince1970;
    m_hasSelectedDate = true;
    if (!m_showingInitialDate)
        pullUpToEarliestTime();
    Q_EMIT selectionChanged();
}

// With an earliest time of 14 March 15:30, choosing 14 March with the wheel at 09:00 moves the
// wheel to 15:30, while 15 March at 09:00 stays. The chosen day is not altered, and without one
// there is nothing to compare.
void KVDatePickerViewController::pullUpToEarliestTime()
{
    if (!m_hasEarliestTime)
        return;
    const std::optional<Instant> due = dueDate();
    // The wheel moves to the bound and the answer with it.
    if (due && Instant{m_earliestTime} > *due)
        m_selectedTime = m_earliestTime;
}

// Row 0 is the label 12, so hours 0 and 12 both give 0, and 15 gives 3; wheelPeriodIndex() tells
// the halves of the day apart.
int KVDatePickerViewController::wheelHourIndex() const
{
    return m_storeCalendar->component(CalendarComponent::hour, Instant{m_selectedTime}) % 12;
}

// Integer division picks the row at or just before the minute.
int KVDatePickerViewController::wheelMinuteIndex() const
{
    return m_storeCalendar->component(CalendarComponent::minute, Instant{m_selectedTime}) / minuteInterval;
}

int KVDatePickerViewController::wheelPeriodIndex() const
{
    return m_storeCalendar->component(CalendarComponent::hour, Instant{m_selectedTime}) >= 12 ? 1 : 0;
}

// 12 comes first to match the modulo in wheelHourIndex(); another order would show a different
// hour from the one stored.
QStringList KVDatePickerViewController::hourLabels() const
{
    QStringList labels{u"12"_s};
    for (int hour = 1; hour < 12; ++hour)
        labels << QString::number(hour);
    return labels;
}

// minuteInterval has to divide 60 evenly, or the number of labels here and the index limit in
// datePickerValueChanged() would differ.
QStringList KVDatePickerViewController::minuteLabels() const
{
    QStringList labels;
    for (int minute = 0; minute < 60; minute += minuteInterval)
        labels << u"%1"_s.arg(minute, 2, 10, QChar(u'0'));
    return labels;
}

QStringList KVDatePickerViewController::periodLabels() const
{
    return {u"AM"_s, u"PM"_s};
}

// With m_datePickerHidden set, the text leaves out the wheel's time, just as doneButtonPressed()
// then answers with the plain selected date.
QString KVDatePickerViewController::selectionText() const
{
    if (!m_hasSelectedDate)
        return {};
    const QString zone = timeZoneName();
    if (m_datePickerHidden)
        return KVDateTimeFormatter::initWeekdayMonthDayYearTimeZone(zone).stringFromDate(Instant{m_selectedDate});
    const Instant due = dueDate().value_or(Instant{m_selectedDate});
    return KVDateTimeFormatter::initWeekdayMonthDayYearTimeZone(zone).stringFromDate(due) + u"  "_s
        + KVDateTimeFormatter::initHourMinutePeriodAtClientTimeZone(zone).stringFromDate(due);
}

// Goes through the grid instead of setting the day here, so the choice follows the same path as a
// tapped day, including the pull to the earliest time.
void KVDatePickerViewController::todayAction()
{
    const Instant today = cutToMinute(KVDateTime::todayAtClientTimeZone(m_clientTimeZoneName));
    m_grid->selectDate(datePickerDateTime(today));
}

void KVDatePickerViewController::datePickerValueChanged(int hourIndex, int minuteIndex, int periodIndex)
{
    if (hourIndex < 0 || hourIndex >= 12 || minuteIndex < 0 || minuteIndex >= 60 / minuteInterval || periodIndex < 0
        || periodIndex > 1)
        return;
    // Undoes the split of the wheel: row 3 with PM gives 15, row 0 with AM gives 0 and row 0 with
    // PM gives 12.
    wheelChanged(hourIndex + 12 * periodIndex, minuteIndex * minuteInterval);
}

void KVDatePickerViewController::wheelChanged(int hour, int minute)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return;
    // The day inside m_selectedTime plays no part in the answer. If the calendar cannot set this
    // time, the old one stays and no signal is sent.
    const std::optional<Instant> turned = m_storeCalendar->bySettingTime(hour, minute, 0, Instant{m_selectedTime});
    if (!turned)
        return;
    m_selectedTime = turned->secondsSince1970;
    // Has to come before the signal, so that the view reads the corrected time and moves the wheel
    // to it.
    pullUpToEarliestTime();
    Q_EMIT selectionChanged();
}

void KVDatePickerViewController::doneButtonPressed()
{
    // Before a day is chosen there is no answer to give; the page keeps Done off until then.
    if (!m_completion || !m_hasSelectedDate)
        return;
    m_completion(m_datePickerHidden ? selectedDate() : dueDate());
}

// Cancel does answer, with an empty value, so the callback has to expect one.
void KVDatePickerViewController::cancelButtonPressed()
{
    if (m_completion)
        m_completion(std::nullopt);
}

} // namespace kv
