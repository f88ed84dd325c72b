/*
 * Runs an editing session on an optional copy of a recurrence rule: a value means the editor is
 * open, none means it is closed. Setters do nothing while it is closed; otherwise they limit their
 * input, change the copy and pass through changed(), which announces all the derived properties
 * with one signal. Getters compute from the copy on each call and have fallbacks for the closed
 * state. A date picker exists only while an end date is being chosen, and its result returns
 * through a completion callback. Confirming, removing or closing empties the copy.
 */
#include "todorecurrenceviewcontroller.h"

#include "todorules.h"

#include "foundation/kvdatetimeformatter.h"
#include "uicore/choosers/kvdatepickerviewcontroller.h"

#include <QDateTime>
#include <QPointer>

#include <algorithm>

namespace kv::todos {

ToDoRecurrenceViewController::ToDoRecurrenceViewController(ZoneSource storeZone, QObject *parent)
    : kv::ViewController(parent), m_storeZone(std::move(storeZone))
{
}

ToDoRecurrenceViewController::~ToDoRecurrenceViewController() = default;

// The rule is taken as it stands, without limiting its numbers; the setters do that as each value
// is edited.
void ToDoRecurrenceViewController::open(const std::optional<ToDoRecurrence> &rule)
{
    m_editing = rule.value_or(ToDoRecurrence::defaults(ToDoRecurrence::daily));
    changed();
}

// A picker makes no sense once the editor is closed or the series ends by count, so it goes before
// views are told to read again.
void ToDoRecurrenceViewController::changed()
{
    if (!m_editing || !m_editing->afterDate)
        closeEndDatePicker();
    Q_EMIT editorChanged();
}

void ToDoRecurrenceViewController::openEndDatePicker()
{
    // Needs a rule that ends on a date, and lets one picker exist at a time; a second call leaves
    // the open one alone.
    if (!m_editing || !m_editing->afterDate || m_endDatePicker)
        return;
    const QString zoneName = QString::fromUtf8(m_storeZone().id());
    // The controller is the parent, so a picker still open is destroyed with it.
    auto *picker = new KVDatePickerViewController(zoneName, this);
    picker->setUseStoreTimeZone(true);
    // A day only: the series' last to-do falls on it, whatever the hour.
    picker->setDatePickerHidden(true);
    picker->setInitialDate(m_editing->endDate);
    const Calendar calendar = KVDateTimeFormatter::clientCalendar(zoneName);
    const Instant now = Instant::now();
    // Both limits are built from noon today, the hour setEndsOnDate also uses. If the calendar
    // gives no noon, the present moment stands in.
    const Instant today = calendar.bySettingTime(12, 0, 0, now).value_or(now);
    picker->setEarliestSelectebleDate(today);
    picker->setLatestSelectableDate(calendar.adding(CalendarComponent::year, 10, today));
    // The callback may outlive the controller; the guarded pointer then reads as null and the
    // callback does nothing.
    const QPointer<ToDoRecurrenceViewController> self(this);
    picker->setCompletion([self](std::optional<Instant> chosen) {
        if (!self)
            return;
        // Without a chosen day the end date stays as it was, and the picker closes all the same.
        if (chosen && self->m_editing && self->m_editing->afterDate)
            self->m_editing->endDate = *chosen;
        // Has to be explicit: changed() leaves the picker open while the rule still ends on a
        // date.
        self->closeEndDatePicker();
        self->changed();
    });
    m_endDatePicker = picker;
    Q_EMIT endDatePickerChanged();
}

void ToDoRecurrenceViewController::closeEndDatePicker()
{
    if (!m_endDatePicker)
        return;
    // Deletion is deferred because this can run inside the picker's own completion callback. The
    // pointer is cleared before the signal, so a view that reads it in response finds none.
    m_endDatePicker->deleteLater();
    m_endDatePicker = nullptr;
    Q_EMIT endDatePickerChanged();
}

// A closed editor reports daily, so the rows and interval choices derived from the kind are the
// daily ones then.
int ToDoRecurrenceViewController::kind() const
{
    return m_editing ? m_editing->recurringType : 0;
}

int ToDoRecurrenceViewController::interval() const
{
    return m_editing ? m_editing->interval : 1;
}

int ToDoRecurrenceViewController::intervalChoices() const
{
    // The namespace is spelled out because the member of the same name hides the free function;
    // toggleWeekday and setEndsOnDate need it too.
    return todos::intervalChoices(kind());
}

bool ToDoRecurrenceViewController::byWeek() const
{
    return m_editing && m_editing->byWeek;
}

QList<int> ToDoRecurrenceViewController::days() const
{
    QList<int> days;
    if (m_editing)
        for (int d : m_editing->days)
            days << d;
    return days;
}

QList<int> ToDoRecurrenceViewController::rowKinds() const
{
    QList<int> kinds;
    for (const RecurrenceRow row : recurrenceRows(kind()))
        kinds << int(row);
    return kinds;
}

// Days {2, 4, 6} give 4 + 16 + 64 = 84. Days read from a stored rule are not range-checked, so the
// clamp keeps the shift valid for an int.
int ToDoRecurrenceViewController::dayMask() const
{
    int mask = 0;
    for (int day : days())
        mask |= 1 << std::clamp(day, 0, 30);
    return mask;
}

// A weekly rule shows rows 0, 1 and 3 to 7, which gives 251. The row values end at 7, so no clamp
// is needed.
int ToDoRecurrenceViewController::rowMask() const
{
    int mask = 0;
    for (int row : rowKinds())
        mask |= 1 << row;
    return mask;
}

bool ToDoRecurrenceViewController::endsOnDate() const
{
    return m_editing && m_editing->afterDate;
}

int ToDoRecurrenceViewController::occurrences() const
{
    return m_editing ? m_editing->occurrences : 1;
}

QString ToDoRecurrenceViewController::intervalText() const
{
    return m_editing ? repeatLabelText(*m_editing) : QString();
}

QString ToDoRecurrenceViewController::valueText() const
{
    return m_editing ? repeatValueText(*m_editing) : QString();
}

// The zone is asked for on each call, since the end date is worded as a day in the store.
QString ToDoRecurrenceViewController::endText() const
{
    return m_editing ? endValueText(*m_editing, m_storeZone()) : QString();
}

QString ToDoRecurrenceViewController::summaryText() const
{
    return m_editing ? recurrenceSummary(*m_editing, m_storeZone()) : QString();
}

// Choosing the current kind again keeps the edits. Another kind starts from its defaults, so the
// end is reset too and an open date picker closes.
void ToDoRecurrenceViewController::setKind(int kind)
{
    if (!m_editing || kind < 0 || kind > 3 || kind == m_editing->recurringType)
        return;
    m_editing = ToDoRecurrence::defaults(kind);
    changed();
}

void ToDoRecurrenceViewController::setInterval(int interval)
{
    if (!m_editing)
        return;
    // The limit follows the kind: 12 becomes 5 for weeks and 9 for years, but stays 12 for days
    // and months.
    m_editing->interval = std::clamp(interval, 1, todos::intervalChoices(m_editing->recurringType));
    changed();
}

void ToDoRecurrenceViewController::setByWeek(bool byWeek)
{
    if (!m_editing)
        return;
    setRepeatByWeek(*m_editing, byWeek);
    changed();
}

void ToDoRecurrenceViewController::toggleWeekday(int weekday)
{
    if (!m_editing)
        return;
    todos::toggleWeekday(*m_editing, weekday);
    changed();
}

void ToDoRecurrenceViewController::setEndsOnDate(bool onDate)
{
    if (!m_editing)
        return;
    // Choosing the current segment again must not replace an end date or count already picked.
    if (onDate == m_editing->afterDate)
        return;
    const QTimeZone zone = m_storeZone();
    // One year after today, at noon in the store's zone.
    const QDateTime noon(storeDay(Instant::now(), zone).addYears(1), QTime(12, 0), zone);
    // The date is used only when switching to an end date. A year after 29 February is 28
    // February, as addYears gives the last valid day.
    todos::setEndsOnDate(*m_editing, onDate, Instant::fromMilliseconds(double(noon.toMSecsSinceEpoch())));
    // The rule must already end on a date at this point, or openEndDatePicker below would return
    // at once.
    changed();
    // Ending on a date: its month grid opens at once, on the day a year ahead.
    if (onDate)
        openEndDatePicker();
}

void ToDoRecurrenceViewController::setOccurrences(int occurrences)
{
    if (!m_editing)
        return;
    m_editing->occurrences = std::clamp(occurrences, 1, 99);
    changed();
}

void ToDoRecurrenceViewController::setMonthDay(int day)
{
    if (!m_editing)
        return;
    // The same field holds a weekday or a day of the month, so 30 becomes 7 by week and 28
    // otherwise. Every month has a 28th.
    m_editing->day = std::clamp(day, 1, m_editing->byWeek ? 7 : 28);
    changed();
}

void ToDoRecurrenceViewController::setMonth(int month)
{
    if (!m_editing)
        return;
    m_editing->month = std::clamp(month, 0, 11);
    changed();
}

void ToDoRecurrenceViewController::setWeek(int week)
{
    if (!m_editing)
        return;
    m_editing->week = std::clamp(week, 1, 5);
    changed();
}

// Writes the same field as setMonthDay, but with the weekday limit whatever byWeek says. The days
// of a weekly rule are changed by toggleWeekday instead.
void ToDoRecurrenceViewController::setWeekday(int weekday)
{
    if (!m_editing)
        return;
    m_editing->day = std::clamp(weekday, 1, 7);
    changed();
}

void ToDoRecurrenceViewController::confirm()
{
    if (!m_editing)
        return;
    // Copied before the reset empties the original. The editor is closed by the time confirmed is
    // sent, so a handler sees it closed and may open it again.
    const ToDoRecurrence rule = *m_editing;
    m_editing.reset();
    changed();
    Q_EMIT confirmed(rule);
}

// Has no check for an open editor, so removed is sent even when it was already closed.
void ToDoRecurrenceViewController::removeAll()
{
    m_editing.reset();
    changed();
    Q_EMIT removed();
}

// Sends neither confirmed nor removed, which is how the edits are dropped. A second call is
// silent.
void ToDoRecurrenceViewController::close()
{
    if (!m_editing)
        return;
    m_editing.reset();
    changed();
}

} // namespace kv::todos
