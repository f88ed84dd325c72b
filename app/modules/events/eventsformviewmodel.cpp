/*
 * Edits a private copy of an event and sends it to the server as a create or an update. openCreate
 * or openEdit fills the form, the setters change it, and either cancelForm or a successful save
 * empties it; each step announces formChanged. Start, end and description are chosen in a picker
 * or editor, of which one at most is open, and their completions come back through the same
 * setters. Saving runs through the write request in the context, whose busy state also decides
 * whether the form can be saved.
 */
#include "eventsformviewmodel.h"

#include "datacache/kvdatacache.h"
#include "datacache/kvqtldatacache.h"
#include "foundation/localized.h"

#include "uicomponents/scene/screenrequest.h"
#include "uicore/choosers/kvchooserviewcontroller.h"
#include "uicore/choosers/kvdatepickerviewcontroller.h"

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

/** Sends a new or changed event; a refusal is the request's error, shown to the user. */
QCoro::Task<void> eventsSaveChain(QPointer<KVDataCache> cache, events::Event event)
{
    // The cache is held weakly and may be gone when the request runs; the code below relies on the
    // refusal not returning.
    if (!cache)
        eventsWriteRefused("The event could not be saved.");
    // Read before the event is moved into the call. An id of 0 marks an event the server does not
    // have yet.
    const bool isNew = event.eventID == 0;
    auto send = isNew ? cache->qtlDataCache().calendarCreateEvent(std::move(event))
                      : cache->qtlDataCache().calendarUpdateEvent(std::move(event));
    // An empty result means the server did not take the event; the saved event itself is not used
    // here.
    const std::optional<events::Event> saved = co_await std::move(send);
    if (!saved)
        eventsWriteRefused("The event could not be saved.");
}

} // namespace

EventsFormViewModel::EventsFormViewModel(EventsPageContext context, QObject *parent)
    : ViewController(parent), m_context(std::move(context))
{
    Q_ASSERT(m_context.environment && m_context.alerts && m_context.write);
}

EventsFormViewModel::~EventsFormViewModel() = default;

void EventsFormViewModel::openCreate()
{
    events::Event event;
    const Instant start = m_context.now();
    event.startTime = start;
    event.endTime = Instant::fromSecondsSince1970(start.secondsSince1970 + 3600);
    m_form = event;
    Q_EMIT formChanged();
}

void EventsFormViewModel::openEdit(const events::Event &event)
{
    // A copy, so cancelling leaves the caller's event as it was.
    m_form = event;
    Q_EMIT formChanged();
}

void EventsFormViewModel::cancelForm()
{
    if (!m_form)
        return;
    // Asked while the form still exists, because the signal that carries the answer goes out after
    // the reset.
    const bool edited = formIsEdit();
    closePicker();
    m_form.reset();
    Q_EMIT formChanged();
    Q_EMIT cancelled(edited);
}

QString EventsFormViewModel::formTitle() const
{
    return m_form ? m_form->eventTitle.value_or(QString()) : QString();
}

void EventsFormViewModel::setFormTitle(const QString &title)
{
    // A title over the limit is turned away whole and the old one stays, whereas a long
    // description is cut to its limit.
    if (!m_form || title.size() > maximumTitleLength || title == formTitle())
        return;
    // An emptied title is stored as no title, which formTitle reads back as an empty text.
    m_form->eventTitle = title.isEmpty() ? std::nullopt : std::optional<QString>(title);
    Q_EMIT formChanged();
}

QString EventsFormViewModel::formDescription() const
{
    return m_form ? m_form->eventDescription.value_or(QString()) : QString();
}

void EventsFormViewModel::setFormDescription(const QString &description)
{
    if (!m_form || description == formDescription())
        return;
    const QString kept = description.left(maximumDescriptionLength);
    m_form->eventDescription = kept.isEmpty() ? std::nullopt : std::optional<QString>(kept);
    Q_EMIT formChanged();
}

QString EventsFormViewModel::formAllDayText() const
{
    return localized(formAllDay() ? "All Day On" : "All Day Off");
}

void EventsFormViewModel::setFormAllDay(bool allDay)
{
    if (!m_form || m_form->allDay == allDay)
        return;
    m_form->allDay = allDay;
    // A new event keeps the times it has; an event being changed moves both ends to the time of day now,
    // whichever way the switch went.
    if (!formIsEdit()) {
        Q_EMIT formChanged();
        return;
    }
    const QTimeZone zone = m_context.zone();
    const Instant now = m_context.now();
    // A missing start counts as now and a missing end as the start, so both ends are set
    // afterwards. For example, 9:00 to 10:00 on January 5, switched at 14:20, becomes 14:20 to
    // 15:20 on January 5.
    const Instant start = m_form->startTime.value_or(now);
    const Instant end = m_form->endTime.value_or(start);
    const QTime timeOfDay = eventsDateTime(now, zone).time();
    const events::EventTimes moved = events::allDayTimes({start, end}, timeOfDay, zone);
    m_form->startTime = moved.start;
    m_form->endTime = moved.end;
    Q_EMIT formChanged();
}

QString EventsFormViewModel::formDateText(const std::optional<Instant> &instant) const
{
    if (!instant)
        return {};
    const QString day = m_context.dayText(events::storeDay(*instant, m_context.zone()));
    return m_form && m_form->allDay ? day : day + u" @ "_s + m_context.timeText(*instant);
}

QString EventsFormViewModel::formStartText() const
{
    return m_form ? formDateText(m_form->startTime) : QString();
}

QString EventsFormViewModel::formEndText() const
{
    return m_form ? formDateText(m_form->endTime) : QString();
}

bool EventsFormViewModel::formCanSave() const
{
    // Trimming serves only this test: a title of spaces cannot be saved, but other titles keep
    // their outer spaces. The busy check keeps a second save from starting while a write is
    // running.
    return m_form && !formTitle().trimmed().isEmpty() && !m_context.write->isBusy();
}

void EventsFormViewModel::setFormStart(Instant start)
{
    if (!m_form)
        return;
    m_form->startTime = start;
    // Keeps the end from falling before the start: with an end at 14:00, a start moved to 15:00
    // pushes the end to 16:00. An end equal to the new start stays.
    if (m_form->endTime && m_form->endTime->secondsSince1970 < start.secondsSince1970)
        m_form->endTime = Instant::fromSecondsSince1970(start.secondsSince1970 + 3600);
    Q_EMIT formChanged();
}

void EventsFormViewModel::setFormEnd(Instant end)
{
    if (!m_form)
        return;
    m_form->endTime = end;
    // Here the start gives way and no hour is added: with a start at 10:00, an end set to 9:00
    // makes both 9:00.
    if (m_form->startTime && m_form->startTime->secondsSince1970 > end.secondsSince1970)
        m_form->startTime = end;
    Q_EMIT formChanged();
}

void EventsFormViewModel::openStartPicker()
{
    openPicker(false);
}

void EventsFormViewModel::openEndPicker()
{
    openPicker(true);
}

void EventsFormViewModel::openDescriptionEditor()
{
    // A second tap while a picker or editor is open does nothing, so neither pointer is
    // overwritten while its object is in use.
    if (!m_form || m_datePicker || m_textEditor)
        return;
    auto *editor = new CommonTextEditorViewController(this);
    // The completion holds the form weakly, so a call that comes after the form is gone does
    // nothing.
    const QPointer<EventsFormViewModel> self(this);
    editor->configure(
        localized("Description"), formDescription(), maximumDescriptionLength, [self](const QString &text) {
            if (!self)
                return;
            self->setFormDescription(text);
            self->closePicker();
        });
    // Leaving the editor without finishing closes it and keeps the description as it was.
    connect(editor, &CommonTextEditorViewController::dismissRequested, this, &EventsFormViewModel::closePicker);
    m_textEditor = editor;
    // The editor shares the date picker's signal, as closePicker does for both.
    Q_EMIT datePickerChanged();
}

void EventsFormViewModel::openPicker(bool end)
{
    if (!m_form || m_datePicker || m_textEditor)
        return;
    // The store's days and hours; an all-day event chooses the day alone.
    auto *picker = new KVDatePickerViewController(QString::fromUtf8(m_context.zone().id()), this);
    picker->setUseStoreTimeZone(true);
    picker->setInitialDate(end ? m_form->endTime : m_form->startTime);
    picker->setDatePickerHidden(m_form->allDay);
    picker->setTitle(localized(end ? "End Date" : "Start Date"));
    const QPointer<EventsFormViewModel> self(this);
    picker->setCompletion([self, end](std::optional<Instant> chosen) {
        if (!self)
            return;
        // No chosen date means the picker was left without a choice: the times stay and only the
        // picker closes.
        if (chosen) {
            if (end)
                self->setFormEnd(*chosen);
            else
                self->setFormStart(*chosen);
        }
        self->closePicker();
    });
    m_datePicker = picker;
    Q_EMIT datePickerChanged();
}

void EventsFormViewModel::closePicker()
{
    // Makes a repeated close harmless, as when a completion and a dismissal both arrive.
    if (!m_datePicker && !m_textEditor)
        return;
    // The picker or editor is inside its own completion: it goes once that has returned.
    for (QObject *open : std::initializer_list<QObject *>{m_datePicker, m_textEditor})
        if (open)
            open->deleteLater();
    // Cleared before the signal, so readers see nothing open although the objects live until the
    // event loop deletes them.
    m_datePicker = nullptr;
    m_textEditor = nullptr;
    Q_EMIT datePickerChanged();
}

void EventsFormViewModel::saveForm()
{
    if (!formCanSave())
        return;
    // The request gets a copy of the form, and the form itself stays in place until the server has
    // answered.
    const bool started
        = m_context.write->run([cache = m_context.dataCache, event = *m_form] { return eventsSaveChain(cache, event); },
            [this] {
                // The same order as in cancelForm: the kind of form is noted, the form emptied,
                // and only then is the save reported.
                const bool edited = formIsEdit();
                m_form.reset();
                Q_EMIT formChanged();
                Q_EMIT saved(edited);
            },
            // A refused save keeps the form as the user left it.
            [this](const std::exception_ptr &) { Q_EMIT formChanged(); });
    // Nothing in the form changed, but formCanSave depends on the request being busy and has to be
    // read again.
    if (started)
        Q_EMIT formChanged();
}

} // namespace kv
