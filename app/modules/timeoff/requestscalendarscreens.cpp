/*
 * Backs the calendar's two request screens: one composes a new request, the other shows an
 * existing one and lets its reason be edited. Both keep their state in members, and rebuild writes
 * it into the form's rows. A tapped row comes back by its key and opens a chooser, whose result
 * goes into the state before the next rebuild. The choosers are held in QPointers and announced by
 * choosersChanged. Neither screen stores a request or closes itself: sending, cancelling, editing
 * and deleting go to the delegate.
 */
#include "requestscalendarscreens.h"

#include "requestsdelegateimpl.h"
#include "requestshiftchoosercontroller.h"

#include "uicore/choosers/kvchooserviewcontroller.h"
#include "uicore/choosers/kvdatepickerviewcontroller.h"
#include "uicore/forms/formmodel.h"

#include "foundation/dateformatter.h"
#include "foundation/kvdatetimeformatter.h"
#include "foundation/localized.h"
#include "uicomponents/alerts/alert.h"

#include <QStringList>

namespace kv {

namespace {

// Formats in the store's zone so that the text names the store's day: 03:00 UTC on the 5th is
// still the 4th in a zone five hours behind.
QString requestsCalendarShortDate(Instant date, const QString &storeTimeZoneName)
{
    DateFormatOptions options;
    options.timeZone = KVDateTimeFormatter::clientTimeZone(storeTimeZoneName);
    return DateFormatter::withStyles(DateStyle::shortStyle, DateStyle::none, options).string(date);
}

/** The name a request screen is viewed under: "Request <what> To Work Screen" or "... Off Screen". */
QString requestsCalendarScreenName(const QString &what, const QString &requestType)
{
    // "Create" with type "1" gives "Request Create To Work Screen"; a type other than "0" and "1"
    // gives an empty name, which requestsCalendarTrackScreen takes as nothing to record.
    if (requestType == QLatin1String("1"))
        return QStringLiteral("Request %1 To Work Screen").arg(what);
    if (requestType == QLatin1String("0"))
        return QStringLiteral("Request %1 Off Screen").arg(what);
    return {};
}

void requestsCalendarTrackScreen(
    const std::function<void(const QString &)> &track, const QString &what, const QString &requestType)
{
    const QString name = requestsCalendarScreenName(what, requestType);
    if (track && !name.isEmpty())
        track(name);
}

} // namespace

RequestsCalendarCRUDDelegate::~RequestsCalendarCRUDDelegate() = default;

RequestsCalendarCreateRequestViewController::RequestsCalendarCreateRequestViewController(Setup setup, QObject *parent)
    : QObject(parent), m_setup(std::move(setup)), m_alerts(this), m_form(new FormModel(this))
{
    // Without a pressed day the request starts on the earliest day. If that is absent too, both
    // dates stay empty and done() sends nothing until a day is chosen.
    m_starts = m_setup.day ? m_setup.day : m_setup.earliest;
    m_ends = m_starts;
    // Ids arrive as text in the records and are kept as numbers; rebuild and the shift chooser
    // convert them the same way, so that they match this set.
    for (const older::RequestRecord &part : m_setup.requestsDelegate->dayParts())
        m_shifts.insert(part.value(QStringLiteral("id")).toLongLong());
    connect(m_form, &FormModel::rowTapped, this, &RequestsCalendarCreateRequestViewController::rowTapped);
    rebuild();
    requestsCalendarTrackScreen(m_setup.trackScreen, QStringLiteral("Create"), m_setup.requestType);
}

RequestsCalendarCreateRequestViewController::~RequestsCalendarCreateRequestViewController() = default;

// Replaces the whole list of rows from the members, so a change to a date, the shifts or the
// reason shows only after a call to this. The names follow the order of dayParts(), not that of
// the ids in the set.
void RequestsCalendarCreateRequestViewController::rebuild()
{
    QStringList names;
    for (const older::RequestRecord &part : m_setup.requestsDelegate->dayParts())
        if (m_shifts.contains(part.value(QStringLiteral("id")).toLongLong()))
            names << part.value(QStringLiteral("name"));
    QList<FormRow> rows;
    // The key is what rowTapped receives and branches on, so a key changed here has to change
    // there as well.
    const auto add = [&rows](const char *key, int kind, QString title, QString value) {
        FormRow row;
        row.key = QString::fromLatin1(key);
        row.kind = kind;
        row.title = std::move(title);
        row.value = std::move(value);
        row.disclosure = kind == FormModel::Value;
        rows.push_back(std::move(row));
    };
    const QString &zone = m_setup.storeTimeZoneName;
    add("start", FormModel::Value, localized("Starts"),
        m_starts ? requestsCalendarShortDate(*m_starts, zone) : QString());
    add("end", FormModel::Value, localized("Ends"), m_ends ? requestsCalendarShortDate(*m_ends, zone) : QString());
    add("shifts", FormModel::Value, localized("Shifts"), names.join(QStringLiteral(", ")));
    add("reason", FormModel::TextArea, localized("Reason"), m_reason);
    // Applies to the row added last, so it has to follow the reason row directly.
    rows.back().placeholder = localized("Add a reason");
    m_form->setRows(std::move(rows));
}

// Opens the chooser that belongs to the tapped row. The choosers are children of this screen and
// stay open until closeChooser; an unknown key returns before choosersChanged is emitted.
void RequestsCalendarCreateRequestViewController::rowTapped(const QString &key)
{
    // One chooser at a time: a further tap would overwrite the pointer to the open one, or put a
    // second beside it.
    if (m_datePicker || m_textEditor || m_shiftChooser)
        return;
    if (key == QLatin1String("start") || key == QLatin1String("end")) {
        const int row = key == QLatin1String("start") ? 1 : 2;
        // The chooser counts the store's days, as the calendar does: in another zone the store's day begins
        // on another date, and the day picked would not be the day sent.
        m_datePicker = new KVDatePickerViewController(m_setup.storeTimeZoneName, this);
        m_datePicker->setUseStoreTimeZone(true);
        m_datePicker->setDatePickerHidden(true);
        m_datePicker->setInitialDate(row == 1 ? m_starts : m_ends);
        m_datePicker->setEarliestSelectebleDate(m_setup.earliest);
        m_datePicker->setLatestSelectableDate(m_setup.latest);
        // The chooser says which day comes first and until when it can be asked for, as the screen does.
        QStringList notes;
        // The value is tested and not the joined text, because the caption alone would already
        // make that text non-empty.
        if (!m_setup.earliestValue.isEmpty())
            notes << earliestText();
        if (!m_setup.deadlineValue.isEmpty())
            notes << deadlineText();
        m_datePicker->setNotes(notes);
        // Without a date the picker just closes and both days stay as they were. The row is
        // captured by value because the answer comes after this method has returned.
        m_datePicker->setCompletion([this, row](std::optional<Instant> date) {
            if (date)
                chooseDate(row, *date);
            closeChooser();
        });
    } else if (key == QLatin1String("shifts")) {
        std::vector<RequestShiftChooserController::Shift> shifts;
        for (const older::RequestRecord &part : m_setup.requestsDelegate->dayParts())
            shifts.push_back({part.value(QStringLiteral("id")).toLongLong(), part.value(QStringLiteral("name"))});
        m_shiftChooser = new RequestShiftChooserController(
            shifts, {m_shifts.begin(), m_shifts.end()}, RequestShiftChooserController::Mode::eachFlip, this);
        // Each change replaces the whole set and redraws the form behind the chooser, which stays
        // open until it reports finished.
        connect(m_shiftChooser, &RequestShiftChooserController::changed, this, [this](const QList<qint64> &chosen) {
            m_shifts = {chosen.begin(), chosen.end()};
            rebuild();
        });
        connect(m_shiftChooser, &RequestShiftChooserController::finished, this,
            &RequestsCalendarCreateRequestViewController::closeChooser);
        // This name does not depend on the request type, so it is passed on directly and not built
        // by requestsCalendarScreenName.
        if (m_setup.trackScreen)
            m_setup.trackScreen(QStringLiteral("Requested Shifts Screen"));
    } else if (key == QLatin1String("reason")) {
        m_textEditor = new CommonTextEditorViewController(this);
        m_textEditor->configure(localized("Reason"), m_reason, reasonLimit, [this](const QString &text) {
            setReason(text);
            closeChooser();
        });
        connect(m_textEditor, &CommonTextEditorViewController::dismissRequested, this,
            &RequestsCalendarCreateRequestViewController::closeChooser);
    } else {
        return;
    }
    Q_EMIT choosersChanged();
}

// Keeps the start from passing the end by moving the other date to the chosen one. With 3 to 5,
// choosing 8 as the start gives 8 to 8; choosing 1 as the end after that gives 1 to 1. A row other
// than 1 or 2 leaves both dates alone.
void RequestsCalendarCreateRequestViewController::chooseDate(int row, Instant date)
{
    if (row == 1) {
        m_starts = date;
        if (m_ends && *m_starts > *m_ends)
            m_ends = date;
    } else if (row == 2) {
        m_ends = date;
        if (m_starts && *m_starts > *m_ends)
            m_starts = date;
    }
    rebuild();
}

void RequestsCalendarCreateRequestViewController::setReason(const QString &reason)
{
    // Cuts here as well, so the limit holds for callers other than the editor. QString counts
    // UTF-16 units, so a character outside the basic plane, such as most emoji, takes two of the
    // 126.
    m_reason = reason.left(reasonLimit);
    rebuild();
}

void RequestsCalendarCreateRequestViewController::done()
{
    // A second tap sends nothing.
    if (m_sent || !m_starts || !m_ends)
        return;
    // Set before the delegate is called and not cleared again, so one screen sends at most one
    // request; another attempt needs a new screen.
    m_sent = true;
    m_setup.delegate->createCRUDRequestType(m_setup.requestType, *m_starts, *m_ends, m_shifts, m_reason);
}

void RequestsCalendarCreateRequestViewController::cancel()
{
    m_setup.delegate->cancelCRUDRequest();
}

// Closes whichever chooser is open. With none open it just emits choosersChanged.
void RequestsCalendarCreateRequestViewController::closeChooser()
{
    // deleteLater is needed because this runs from the choosers' own callbacks and signals:
    // deleting at once would destroy an object whose code is still on the call stack.
    for (QObject *open : std::initializer_list<QObject *>{m_datePicker, m_textEditor, m_shiftChooser})
        if (open)
            open->deleteLater();
    m_datePicker = nullptr;
    m_textEditor = nullptr;
    m_shiftChooser = nullptr;
    Q_EMIT choosersChanged();
}

RequestsCalendarReadRequestViewController::RequestsCalendarReadRequestViewController(Setup setup, QObject *parent)
    : QObject(parent), m_setup(std::move(setup)), m_alerts(this), m_form(new FormModel(this))
{
    // The reason is the one row that reacts; a tap while its editor is open does nothing.
    connect(m_form, &FormModel::rowTapped, this, [this](const QString &key) {
        if (key != QLatin1String("reason") || m_textEditor)
            return;
        m_textEditor = new CommonTextEditorViewController(this);
        requestsCalendarTrackScreen(m_setup.trackScreen, QStringLiteral("Edit"), m_setup.requestType);
        m_textEditor->configure(m_setup.editTitle.isEmpty() ? localized("Reason") : m_setup.editTitle, m_setup.reason,
            RequestsCalendarCreateRequestViewController::reasonLimit, [this](const QString &text) {
                // The form takes the new text and the editor closes before the delegate is told,
                // so the screen does not wait for the outcome of the write.
                m_setup.reason = text;
                rebuild();
                closeChooser();
                m_setup.delegate->updateCRUDRequestID(m_setup.requestID, text);
            });
        connect(m_textEditor, &CommonTextEditorViewController::dismissRequested, this,
            &RequestsCalendarReadRequestViewController::closeChooser);
        Q_EMIT choosersChanged();
    });
    rebuild();
}

RequestsCalendarReadRequestViewController::~RequestsCalendarReadRequestViewController() = default;

// The date and the shifts are disabled because they cannot be changed here; the reason row is left
// enabled, and its key is the one the tap handler looks for.
void RequestsCalendarReadRequestViewController::rebuild()
{
    QList<FormRow> rows;
    FormRow date;
    date.key = QStringLiteral("date");
    date.title = localized("Date");
    date.value = m_setup.date;
    date.enabled = false;
    rows.push_back(date);
    FormRow shifts;
    shifts.key = QStringLiteral("shifts");
    shifts.title = localized("Shifts");
    shifts.value = m_setup.shifts;
    shifts.enabled = false;
    rows.push_back(shifts);
    FormRow reason;
    reason.key = QStringLiteral("reason");
    reason.kind = FormModel::TextArea;
    reason.title = localized("Reason");
    reason.value = m_setup.reason;
    rows.push_back(reason);
    m_form->setRows(std::move(rows));
}

void RequestsCalendarReadRequestViewController::deleteRequest()
{
    // The alert's button may run after this screen has gone, so it holds a guarded pointer and
    // does nothing once that is null.
    const QPointer<RequestsCalendarReadRequestViewController> self(this);
    Alert alert;
    alert.title = localized("Are you sure you want to delete this item?");
    alert.accessibilityIdentifier = QStringLiteral("calendarDeleteConfirmation");
    alert.buttons = {AlertButton{localized("DeleteRequest"), AlertButton::Style::destructive,
                         [self] {
                             if (self)
                                 self->m_setup.delegate->deleteCRUDRequestID(self->m_setup.requestID);
                         }},
        AlertButton{localized("Cancel"), AlertButton::Style::cancel, [] {}}};
    m_alerts.present(std::move(alert));
}

void RequestsCalendarReadRequestViewController::close()
{
    m_setup.delegate->cancelCRUDRequest();
}

void RequestsCalendarReadRequestViewController::closeChooser()
{
    if (m_textEditor)
        m_textEditor->deleteLater();
    m_textEditor = nullptr;
    Q_EMIT choosersChanged();
}

// This getter and the three after it belong in the source file: QPointer casts its QObject to the
// chooser's type, which needs the complete class, and the header merely forward declares it.
KVDatePickerViewController *RequestsCalendarCreateRequestViewController::datePicker() const
{
    return m_datePicker;
}

CommonTextEditorViewController *RequestsCalendarCreateRequestViewController::textEditor() const
{
    return m_textEditor;
}

RequestShiftChooserController *RequestsCalendarCreateRequestViewController::shiftChooser() const
{
    return m_shiftChooser;
}

CommonTextEditorViewController *RequestsCalendarReadRequestViewController::textEditor() const
{
    return m_textEditor;
}

} // namespace kv
