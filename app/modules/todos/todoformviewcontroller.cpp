/*
 * Runs the form that creates a to-do or edits an existing one, holding the user's changes in a
 * working copy, m_draft, until a save sends them. openCreate or openEdit fills the draft, taps,
 * pickers and text edits change it, and rebuildForm turns it back into rows whose rights come from
 * mayChange. The alert choice and the recurrence rule live beside the draft and are merged into a
 * copy by save. That copy goes to runCreate or runUpdate, coroutines that send their requests one
 * after another through m_request. A draft that is set means the form is open: another open is
 * refused until reset has cleared it.
 */
#include "todoformviewcontroller.h"

#include "todomodel.h"
#include "todophotos.h"
#include "todorecurrenceviewcontroller.h"
#include "todosenvironment.h"

#include "foundation/kvdatetime.h"
#include "foundation/localized.h"
#include "shell/shiftlocation/localnotifications.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/theme/color.h"
#include "uicomponents/scene/screenrequest.h"
#include "uicore/alerts/kverroralertcontrollerfactory.h"
#include "uicore/choosers/kvchooserviewcontroller.h"
#include "uicore/choosers/kvdatepickerviewcontroller.h"
#include "uicore/forms/formmodel.h"
#include "uicore/photos/photoattachments.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QUrl>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace kv::todos {

namespace {

// These keys tie the form together: rebuildForm puts them on the rows, FormModel's signals hand
// them back to onFormTap and onFormSwitch, and mayChange decides by them. A new row needs its key
// handled in each of these places.
const QString toDoFormAssignee = QStringLiteral("assignee");
const QString toDoFormStatus = QStringLiteral("status");
const QString toDoFormDue = QStringLiteral("due");
const QString toDoFormPriority = QStringLiteral("priority");
const QString toDoFormAlert = QStringLiteral("alert");
const QString toDoFormRecurrence = QStringLiteral("recurrence");
const QString toDoFormNotify = QStringLiteral("notify");

/** A due date may be moved up to ten years ahead. */
constexpr int toDoDueYearsAhead = 10;

} // namespace

// m_alerts has to exist before m_request and m_photos, which are both given it. The recurrence
// editor gets a function rather than a zone, so it reads the store's time zone when it needs it.
ToDoFormViewController::ToDoFormViewController(Dependencies deps, QObject *parent)
    : kv::ViewController(parent)
    , m_deps(std::move(deps))
    , m_form(new FormModel(this))
    , m_alerts(new AlertPresenter(this))
    , m_request(std::make_unique<ScreenRequest>(this, m_alerts))
    , m_recurrenceEditor(new ToDoRecurrenceViewController([this] { return storeZone(); }, this))
    , m_noCommentsCell(new KVNoCommentsCellModel(this))
{
    PhotoAttachments::Options photos;
    photos.limit = toDoPhotoLimit;
    photos.limitTitle = localized("ToDoPhotoLimitMsg");
    photos.unreadableTitle = localized("Unable to add the photo");
    photos.unreadableMessage = localized("The picture could not be read.");
    photos.library = m_deps.photoLibrary;
    photos.preparation = {toDoPhotoMaximumSide, toDoPhotoJpegQuality, photoFolder()};
    m_photos = new PhotoAttachments(std::move(photos), m_alerts, this);
    // The count is read from the draft at the time of the call and takes in photos already on the
    // server as well as new ones, so both use up the limit. With no draft or no photo list it is
    // 0.
    m_photos->setHeldCount([this] { return m_draft && m_draft->photoInfo ? m_draft->photoInfo->size() : 0; });
    connect(m_photos, &PhotoAttachments::prepared, this, &ToDoFormViewController::photoPrepared);
    connect(m_photos, &PhotoAttachments::chooserChanged, this, [this] {
        // Recorded as the chooser opens, not as it closes; the desktop's only source is the photo library.
        const bool open = m_photos->chooserOpen();
        // m_chooserWasOpen holds the state at the last signal, so an event is recorded on the
        // change from closed to open and not again by a further signal while the chooser stays
        // open.
        if (open && !m_chooserWasOpen && m_draft) {
            if (!m_editOriginal)
                m_deps.environment->trackEvent(u"Create ToDo"_s, u"Choose from Library Photo"_s,
                    u"Choose from Photo Library button selected for Create ToDo"_s);
            else if (userIsAssignee())
                m_deps.environment->trackEvent(u"My ToDos"_s, u"Choose from Library Photo"_s,
                    u"Choose from Photo Library button selected for My ToDo"_s);
            else
                m_deps.environment->trackEvent(u"Assigned to Others"_s, u"Choose from Library Photo"_s,
                    u"Choose from Photo Library button selected for Assigned to Others"_s);
        }
        m_chooserWasOpen = open;
    });

    // Done follows the save: off while it runs, on again when a failed save leaves the form open.
    connect(m_request.get(), &ScreenRequest::busyChanged, this, &ToDoFormViewController::formChanged);
    connect(m_form, &FormModel::rowTapped, this, &ToDoFormViewController::onFormTap);
    connect(m_form, &FormModel::switchToggled, this, &ToDoFormViewController::onFormSwitch);
    // The editor hands back a whole rule, which replaces the held one. It stays in m_recurrence,
    // outside the draft, until save turns it into a DTO for a new to-do.
    connect(m_recurrenceEditor, &ToDoRecurrenceViewController::confirmed, this, [this](const ToDoRecurrence &rule) {
        m_recurrence = rule;
        rebuildForm();
    });
    connect(m_recurrenceEditor, &ToDoRecurrenceViewController::removed, this, [this] {
        m_recurrence.reset();
        rebuildForm();
    });
}

// The list can still name files that removePhoto or dropUnsentPhotos has deleted already;
// QFile::remove then returns false and the loop goes on.
ToDoFormViewController::~ToDoFormViewController()
{
    // The module goes: the photos picked for its to-dos are not kept on the device, sent or not.
    for (const QString &file : std::as_const(m_writtenPhotoFiles))
        QFile::remove(file);
}

QString ToDoFormViewController::photoFolder() const
{
    return m_deps.photoFolder.isEmpty() ? QDir(QDir::tempPath()).filePath(QStringLiteral("ToDo")) : m_deps.photoFolder;
}

QTimeZone ToDoFormViewController::storeZone() const
{
    return toDoStoreZone(m_deps.environment->storeTimeZone());
}

// ---------------------------------------------------------------- opening and closing

bool ToDoFormViewController::openCreate()
{
    // An open form keeps its unsaved draft: the call is refused rather than replacing it.
    if (m_draft)
        return false;
    reset();
    older::ToDoItemDTO toDo;
    toDo.status = older::ToDoItemDTO::notStartedStatus;
    // 2 is normal, the value from which the tap cycle in onFormTap goes on to 1, low.
    toDo.priority = 2;
    toDo.reminder = false;
    // -1 counts as not recurring, since the tests in this class ask for recurringId >= 1; save
    // sets it to 1 once a rule was chosen.
    toDo.recurringId = -1;
    toDo.statusChangeNotification = false;
    // The user starts as both creator and assignee. No assigneeName is set, so rebuildForm looks
    // the name up by id and shows "NoName" until the employee list has an entry for it.
    toDo.assigneeId = m_deps.model->userId();
    toDo.creatorId = toDo.assigneeId;
    // A new to-do starts out due one hour (3600 seconds) from now.
    toDo.dueDate = Instant::now().addingSeconds(3600);
    m_draft = toDo;
    rebuildPhotoRows();
    rebuildCommentRows();
    rebuildForm();
    m_deps.environment->trackScreen(u"QTL Create New ToDo Screen"_s);
    // The employees are asked for while the form opens; the chooser waits for them.
    const QPointer<ToDoFormViewController> self(this);
    // The result of the load is ignored: the rows are rebuilt either way, which fills in the
    // assignee's name if it can now be found. The form may have been destroyed or closed by then,
    // hence the checks on self and on the draft.
    auto load = m_deps.model->loadAssignable(KVDataCacheRefreshPolicy::ifExpired);
    QCoro::connect(std::move(load), this, [self](bool) {
        if (self && self->m_draft)
            self->rebuildForm();
    });
    return true;
}

bool ToDoFormViewController::openEdit(const older::ToDoItemDTO &toDo, const QHash<qint64, QString> &shownPhotos)
{
    if (m_draft)
        return false;
    reset();
    // Two copies are kept. m_editOriginal stays as the to-do came in and decides the user's rights
    // and which photos were removed; m_draft takes the changes.
    m_editOriginal = toDo;
    m_draft = toDo;
    m_shownPhotos = shownPhotos;
    m_subjectText = toDo.subject.value_or(QString());
    // The stored unit and value are turned back into the picker's unit and row. Without a reminder
    // the picker starts from its default choice.
    m_alertChoice = toDo.reminder ? alertChoiceOf(toDo.reminderUnit, toDo.reminderValue) : AlertChoice{};
    if (toDo.recurringId >= 1 && toDo.recurringItem)
        m_recurrence = ToDoRecurrence::fromDTO(*toDo.recurringItem);
    rebuildPhotoRows();
    rebuildCommentRows();
    rebuildForm();
    // This has to follow the setting of m_draft, because userIsAssignee reads the draft and
    // answers false without one.
    m_deps.environment->trackScreen(
        userIsAssignee() ? u"QTL My ToDos Edit Details Screen"_s : u"QTL Assigned to Others Edit Details Screen"_s);
    return true;
}

// Reads the draft, so on a new to-do the answer follows the assignee chooser. While editing, the
// assignee row is locked and the answer stays that of the original.
bool ToDoFormViewController::userIsAssignee() const
{
    return m_draft && m_deps.model->userId() == m_draft->assigneeId;
}

void ToDoFormViewController::deleteMenuShown()
{
    if (!canDelete())
        return;
    if (userIsAssignee())
        m_deps.environment->trackEvent(u"My ToDos"_s, u"Delete My ToDos from Edit details view"_s,
            u"Delete icon selected to Delete My ToDos Edit Details view"_s);
    else
        m_deps.environment->trackEvent(u"Assigned to Others"_s,
            u"Delete Assigned to Others ToDo from Edit details view"_s,
            u"Delete icon selected to Delete Assigned to Others ToDo from Edit Details"_s);
}

// Clears the state of the form but leaves m_photoRows, the rows of m_form and the formChanged
// signal to its callers. A caller that wants the unsent picture files deleted must run
// dropUnsentPhotos first, because the draft that names them is gone afterwards.
void ToDoFormViewController::reset()
{
    m_photos->reset();
    m_photos->closeViewer();
    m_draft.reset();
    m_editOriginal.reset();
    m_addedComments.clear();
    m_comments.setItems({});
    m_shownPhotos.clear();
    m_subjectText.clear();
    m_subjectTyped = false;
    m_alertPickerOpen = false;
    m_alertChoice = AlertChoice{};
    m_recurrence.reset();
    m_recurrenceEditor->close();
    closeDueDatePicker();
    closeAssigneeChooser();
}

void ToDoFormViewController::dropUnsentPhotos()
{
    // Photos picked for this form and never sent are not kept.
    if (m_draft && m_draft->photoInfo)
        for (const auto &photo : *m_draft->photoInfo)
            if (photo.photoId == 0 && !toDoLocalPhotoSource(photo.fileURL, photoFolder()).isEmpty())
                QFile::remove(QUrl(*photo.fileURL).toLocalFile());
}

void ToDoFormViewController::cancel()
{
    // The files go before reset, which throws away the list they are found by.
    dropUnsentPhotos();
    reset();
    m_photoRows.setItems({});
    m_form->setRows({});
    Q_EMIT formChanged();
}

bool ToDoFormViewController::subjectEditable() const
{
    return m_draft && (!m_editOriginal || m_deps.model->isCurrentUserTheCreatorOf(*m_editOriginal));
}

bool ToDoFormViewController::canDelete() const
{
    return editing() && m_deps.model->isCurrentUserTheCreatorOf(*m_editOriginal);
}

// Decides both whether a row is enabled and whether its tap or switch is acted on, so the two
// cannot disagree. For an existing to-do the rights come from m_editOriginal, not from the draft.
// An assignee who did not create it may change status and alert; a creator who is not the assignee
// may change due time, priority and notification; a creator who is also the assignee may change
// all five.
bool ToDoFormViewController::mayChange(const QString &key) const
{
    if (!m_draft)
        return false;
    // On a new to-do everything but the status is open, and the assignee also needs the
    // environment's permission to assign.
    if (!m_editOriginal)
        return key != toDoFormStatus && (key != toDoFormAssignee || m_deps.environment->mayAssign());
    const bool creator = m_deps.model->isCurrentUserTheCreatorOf(*m_editOriginal);
    const bool assignee = m_deps.model->userId() == m_editOriginal->assigneeId;
    if (key == toDoFormStatus || key == toDoFormAlert)
        return assignee;
    if (key == toDoFormDue || key == toDoFormPriority || key == toDoFormNotify)
        return creator;
    // Who takes it and how it recurs are fixed once it exists.
    return false;
}

bool ToDoFormViewController::canSave() const
{
    // A photo still being prepared is not in the draft yet, so a save at this moment would leave
    // it out.
    if (!m_draft || m_request->isBusy() || m_photos->preparing())
        return false;
    // An edit starts savable; the subject rule holds once the subject was touched.
    return (m_editOriginal && !m_subjectTyped) || !trimmedSubject(m_subjectText).isEmpty();
}

// Returns the text the field has to show afterwards. For a user who may not edit the subject that
// is the old text, so what was typed is undone.
QString ToDoFormViewController::editSubject(int start, int length, const QString &replacement)
{
    if (!m_draft)
        return {};
    if (!subjectEditable())
        return m_subjectText;
    // The edit yields two values: the text for the field, kept in m_subjectText, and the subject
    // to be sent, kept in the draft. Both have to be stored together or the screen and the saved
    // to-do drift apart.
    const SubjectEdit edit = todos::editSubject(m_subjectText, start, length, replacement);
    m_subjectText = edit.text;
    m_draft->subject = edit.subject;
    m_subjectTyped = true;
    Q_EMIT formChanged();
    return m_subjectText;
}

// ---------------------------------------------------------------- rows

void ToDoFormViewController::rebuildForm()
{
    // Without a draft there are no rows to build, but listeners are still told to read the form's
    // state again.
    if (!m_draft) {
        Q_EMIT formChanged();
        return;
    }
    const older::ToDoItemDTO &toDo = *m_draft;
    const bool editingToDo = m_editOriginal.has_value();
    const QTimeZone zone = storeZone();
    QList<FormRow> rows;
    FormRow assignee;
    assignee.key = toDoFormAssignee;
    // The first row changes its meaning: an existing to-do names its creator and is locked, a new
    // one names the person it will go to.
    if (editingToDo) {
        assignee.title = localized("AssignedBy");
        assignee.value = toDo.creatorName.value_or(localized("NoName"));
        assignee.enabled = false;
    } else {
        assignee.title = localized("AssignedTo");
        const auto employee = m_deps.model->assignableWithID(toDo.assigneeId);
        // A name held in the draft wins, then the employee found by id, then "NoName". The
        // assignee chooser clears the held name so that the lookup takes over.
        assignee.value = toDo.assigneeName.value_or(employee ? employee->fullName() : localized("NoName"));
        assignee.enabled = mayChange(toDoFormAssignee);
        assignee.disclosure = assignee.enabled;
    }
    rows << assignee;
    FormRow due;
    due.key = toDoFormDue;
    due.title = localized("Due");
    due.value = toDoDueText(toDo.dueDate, Instant::now(), zone);
    due.enabled = mayChange(toDoFormDue);
    due.disclosure = due.enabled;
    rows << due;
    // A new to-do shows the status it starts with, not started, which only its assignee moves on later.
    FormRow status;
    status.key = toDoFormStatus;
    status.title = localized("Status");
    status.value = toDoStatusTitle(toDo.status);
    status.enabled = mayChange(toDoFormStatus);
    // The assignee's own status: orange while not started.
    if (status.enabled)
        status.accent = (toDo.status == older::ToDoItemDTO::notStartedStatus ? Color::orangeBackgroundColor()
                                                                             : Color::darkTextColor())
                            .name();
    rows << status;
    FormRow priority;
    priority.key = toDoFormPriority;
    priority.title = localized("Priority");
    priority.value = toDoPriorityTitle(toDo.priority);
    priority.enabled = mayChange(toDoFormPriority);
    rows << priority;
    FormRow alert;
    alert.key = toDoFormAlert;
    alert.title = localized("Alert");
    // The text comes from m_alertChoice, not from the draft's unit and value, which are brought up
    // to date only by confirmAlert or, in its own copy, by save.
    alert.value = alertText(toDo.reminder, m_alertChoice);
    alert.enabled = mayChange(toDoFormAlert);
    // "NoneListed" reads greyed: no alert is set.
    if (!toDo.reminder)
        alert.accent = Color::disabledTextColor().name();
    alert.disclosure = alert.enabled;
    rows << alert;
    FormRow recurrence;
    recurrence.key = toDoFormRecurrence;
    recurrence.title = localized("RecurringToDo");
    recurrence.value = m_recurrence ? recurrenceSummary(*m_recurrence, zone) : localized("NoneListed");
    if (!m_recurrence)
        recurrence.accent = Color::disabledTextColor().name();
    recurrence.enabled = mayChange(toDoFormRecurrence);
    recurrence.disclosure = recurrence.enabled;
    rows << recurrence;
    // Only the creator hears of status changes; the switch is not shown to anybody else.
    if (!editingToDo || mayChange(toDoFormNotify)) {
        FormRow notify;
        notify.key = toDoFormNotify;
        notify.kind = FormModel::Switch;
        notify.title = localized("Notify me of status changes");
        notify.checked = toDo.statusChangeNotification;
        rows << notify;
    }
    m_form->setRows(rows);
    Q_EMIT formChanged();
}

void ToDoFormViewController::onFormTap(const QString &key)
{
    // mayChange is also false when there is no draft, so the branches below can dereference
    // m_draft without a check of their own.
    if (!mayChange(key))
        return;
    // A tap on any other row that may be changed closes the alert picker.
    m_alertPickerOpen = m_alertPickerOpen && key == toDoFormAlert;
    // The status is capped at 2 before the step, so 0 goes to 1, 1 to 2 and 2 back to 0; an
    // unexpected 7 counts as 2 and also goes to 0.
    if (key == toDoFormStatus) {
        // Not started, in progress, complete, not started.
        m_draft->status = (std::min<std::uint64_t>(m_draft->status, 2) + 1) % 3;
        rebuildForm();
    } else if (key == toDoFormPriority) {
        // Normal, low, high, normal.
        static constexpr std::array<std::int64_t, 3> next{2, 0, 1};
        // The current priority is the index and the entry is the next one: 2 gives 1, 1 gives 0, 0
        // gives 2. The clamp keeps a value outside 0 to 2 from making at() throw; 5 is treated as
        // 2 and becomes 1.
        m_draft->priority = next.at(std::size_t(std::clamp<std::int64_t>(m_draft->priority, 0, 2)));
        rebuildForm();
    } else if (key == toDoFormAssignee) {
        openAssigneeChooser();
    } else if (key == toDoFormDue) {
        openDueDatePicker();
    } else if (key == toDoFormAlert) {
        // The tap itself turns the alert on. Closing the picker without confirming leaves it on
        // with the choice as it stands; removeAlert turns it off.
        m_draft->reminder = true;
        m_alertPickerOpen = true;
        rebuildForm();
    } else if (key == toDoFormRecurrence) {
        // The editor opens on the current rule, if there is one, and answers later through its
        // confirmed or removed signal.
        m_recurrenceEditor->open(m_recurrence);
        m_deps.environment->trackScreen(u"ToDo Edit Recurring Screen"_s);
    }
}

void ToDoFormViewController::onFormSwitch(const QString &key, bool on)
{
    if (mayChange(key) && key == toDoFormNotify) {
        m_draft->statusChangeNotification = on;
        rebuildForm();
    }
}

// ---------------------------------------------------------------- assignee chooser

void ToDoFormViewController::openAssigneeChooser()
{
    const auto &people = m_deps.model->assignables();
    // An empty employee list opens nothing, and a second tap while a chooser is up does not make
    // another.
    if (!m_draft || people.empty() || m_assigneeChooser)
        return;
    QStringList names;
    // -1 means that nobody in the list is the current assignee. If an id occurs twice, the first
    // entry is the one selected.
    qint64 selected = -1;
    for (std::size_t i = 0; i < people.size(); ++i) {
        names << people[i].chooserItemText();
        if (selected < 0 && std::int64_t(people[i].employeeID) == m_draft->assigneeId)
            selected = qint64(i);
    }
    auto *chooser = new KVChooserViewController(this);
    chooser->setNavTitle(localized("AssignTo"));
    chooser->setChoices(names);
    chooser->setCurrentSelection(selected);
    chooser->setUseDoneCancel(false);
    const QPointer<ToDoFormViewController> self(this);
    // The row is checked against the list as it is when the choice arrives. A negative row, or one
    // past the end, changes nobody, and the chooser closes all the same.
    chooser->setCompletion([self, selected](qint64 row) {
        if (!self || !self->m_draft)
            return;
        const auto &choices = self->m_deps.model->assignables();
        // The person already chosen changes nothing.
        if (row != selected && row >= 0 && std::size_t(row) < choices.size()) {
            self->m_draft->assigneeId = std::int64_t(choices[std::size_t(row)].employeeID);
            // The name shown is looked up by the id; the server names the assignee itself.
            self->m_draft->assigneeName.reset();
            self->rebuildForm();
        }
        self->closeAssigneeChooser();
    });
    connect(chooser, &KVChooserViewController::dismissRequested, this, &ToDoFormViewController::closeAssigneeChooser);
    m_assigneeChooser = chooser;
    Q_EMIT pickersChanged();
}

void ToDoFormViewController::closeAssigneeChooser()
{
    if (!m_assigneeChooser)
        return;
    // This can run from inside the chooser's own completion or signal, so the object must outlive
    // the current call; deleteLater leaves its deletion to the event loop. Clearing the pointer
    // lets the next tap open a new chooser.
    m_assigneeChooser->deleteLater();
    m_assigneeChooser = nullptr;
    Q_EMIT pickersChanged();
}

// ---------------------------------------------------------------- due-date picker

void ToDoFormViewController::openDueDatePicker()
{
    if (!m_draft || m_dueDatePicker)
        return;
    const QString zoneName = m_deps.environment->storeTimeZone();
    auto *picker = new KVDatePickerViewController(zoneName, this);
    picker->setUseStoreTimeZone(true);
    picker->setInitialDate(m_draft->dueDate);
    // Days from the store's today to ten years ahead; a due time is never before the moment the picker
    // opened. An overdue to-do opens on its own day and is moved by choosing another.
    const Calendar calendar = KVDateTimeFormatter::clientCalendar(zoneName);
    const Instant opened = Instant::now();
    // Days are bounded by noon in the store's calendar, the time of day by the real moment. Opened
    // at 16:40 on 3 March, the picker gets 3 March 12:00 as its first day, 3 March ten years later
    // as its last, and 16:40 as its earliest time. If noon cannot be formed, the moment of opening
    // stands in for it.
    const Instant today = calendar.bySettingTime(12, 0, 0, opened).value_or(opened);
    picker->setEarliestSelectebleDate(today);
    picker->setLatestSelectableDate(calendar.adding(CalendarComponent::year, toDoDueYearsAhead, today));
    picker->setEarliestTime(opened);
    const QPointer<ToDoFormViewController> self(this);
    // An empty result leaves the due date alone and just closes the picker.
    picker->setCompletion([self](std::optional<Instant> chosen) {
        if (!self)
            return;
        if (chosen && self->m_draft) {
            self->m_draft->dueDate = *chosen;
            self->rebuildForm();
        }
        self->closeDueDatePicker();
    });
    m_dueDatePicker = picker;
    Q_EMIT pickersChanged();
}

void ToDoFormViewController::closeDueDatePicker()
{
    if (!m_dueDatePicker)
        return;
    // Deferred for the same reason as in closeAssigneeChooser: the picker's completion calls this
    // while it is still running.
    m_dueDatePicker->deleteLater();
    m_dueDatePicker = nullptr;
    Q_EMIT pickersChanged();
}

// ---------------------------------------------------------------- alert picker

QStringList ToDoFormViewController::alertNumberTexts() const
{
    QStringList texts;
    // m_alertChoice.row is an index into this list, so the texts must keep the order of
    // alertNumbers.
    for (int n : alertNumbers(m_alertChoice.unit))
        texts << QString::number(n);
    return texts;
}

QString ToDoFormViewController::alertPreview() const
{
    // Passes true whatever the draft's reminder says, so the preview describes the choice itself.
    return alertText(true, m_alertChoice);
}

void ToDoFormViewController::pickAlertUnit(int unit)
{
    if (unit < 0 || unit > 3)
        return;
    m_alertChoice.unit = AlertUnit(unit);
    // The numbers on offer depend on the unit, so a row kept from the old unit could point past
    // the end of the new list.
    m_alertChoice.row = 0;
    Q_EMIT formChanged();
}

void ToDoFormViewController::pickAlertRow(int row)
{
    const int rows = int(alertNumbers(m_alertChoice.unit).size());
    // A row outside the list goes to its nearest end: with 12 numbers, 15 becomes 11 and -1
    // becomes 0. Each unit must offer at least one number, because std::clamp needs an upper bound
    // that is not below the lower one.
    m_alertChoice.row = std::clamp(row, 0, rows - 1);
    Q_EMIT formChanged();
}

void ToDoFormViewController::confirmAlert()
{
    if (!m_draft)
        return;
    m_draft->reminder = true;
    m_draft->reminderUnit = int(m_alertChoice.unit);
    m_draft->reminderValue = reminderValueOf(m_alertChoice);
    m_alertPickerOpen = false;
    rebuildForm();
}

void ToDoFormViewController::removeAlert()
{
    if (!m_draft)
        return;
    // The draft's old unit and value stay but no longer count, since save and the form look at
    // reminder first. The choice goes back to its default for the next time the alert is turned
    // on.
    m_draft->reminder = false;
    m_alertChoice = AlertChoice{};
    m_alertPickerOpen = false;
    rebuildForm();
}

void ToDoFormViewController::closeAlertPicker()
{
    m_alertPickerOpen = false;
    Q_EMIT formChanged();
}

// ---------------------------------------------------------------- photos

void ToDoFormViewController::rebuildPhotoRows()
{
    // Both lists are filled in the draft's order, so one index means the same photo in the rows,
    // in the viewer and in removePhoto.
    QList<ToDoPhotoRow> rows;
    QList<PhotoViewerItem> viewed;
    if (m_draft && m_draft->photoInfo) {
        for (const auto &photo : *m_draft->photoInfo) {
            ToDoPhotoRow row;
            row.photoId = photo.photoId;
            if (photo.photoId == 0) {
                // Unsent photos all have id 0, so the file address serves as the key that tells
                // them apart.
                row.key = photo.fileURL.value_or(QString());
                row.source = toDoLocalPhotoSource(photo.fileURL, photoFolder());
            } else {
                // A photo already on the server shows from the address the detail found for it.
                row.source = m_shownPhotos.value(photo.photoId);
            }
            rows << row;
            viewed << PhotoViewerItem{row.source, QString(), toDoPhotoTimeText(photo.timestamp, storeZone())};
        }
    }
    m_photoRows.setItems(rows);
    m_photos->setViewerItems(viewed);
    Q_EMIT formChanged();
}

void ToDoFormViewController::rebuildCommentRows()
{
    m_comments.setItems(m_draft ? toDoCommentRows(m_draft->comments, storeZone(),
                            [this](std::int64_t id) { return m_deps.model->contactFullName(id); })
                                : QList<ToDoCommentRow>());
}

bool ToDoFormViewController::addComment(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Refused while a request runs: runUpdate is then emptying m_addedComments, and a create has
    // already taken its copy of the draft.
    if (!m_draft || trimmed.isEmpty() || m_request->isBusy())
        return false;
    older::ToDoCommentDTO comment;
    comment.ownerId = m_deps.model->userId();
    comment.ownerName = m_deps.environment->userFullName();
    comment.text = trimmed;
    comment.createDate = Instant::now();
    std::vector<older::ToDoCommentDTO> comments = m_draft->comments.value_or(std::vector<older::ToDoCommentDTO>());
    comments.push_back(comment);
    m_draft->comments = std::move(comments);
    m_draft->hasComments = true;
    // The comment is kept twice: in the draft, where it is shown and from where a create sends it,
    // and in m_addedComments, from which runUpdate sends it. It is moved last, after the draft has
    // taken its copy.
    m_addedComments.push_back(std::move(comment));
    rebuildCommentRows();
    Q_EMIT formChanged();
    return true;
}

void ToDoFormViewController::photoPrepared(const PreparedPhoto &prepared)
{
    // The form was closed while the picture was being prepared, so no draft will refer to the file
    // and it is deleted at once.
    if (!m_draft) {
        QFile::remove(QUrl(prepared.fileURL).toLocalFile());
        return;
    }
    // Remembered apart from the draft, so the destructor still finds the file after reset has
    // cleared the draft.
    m_writtenPhotoFiles << QUrl(prepared.fileURL).toLocalFile();
    older::TarnleyPhotoDTO photo;
    photo.fileURL = prepared.fileURL;
    photo.fileType = QStringLiteral("image/jpeg");
    photo.timestamp = prepared.timestamp;
    if (!m_draft->photoInfo)
        m_draft->photoInfo.emplace();
    m_draft->photoInfo->push_back(std::move(photo));
    m_draft->hasPhotos = true;
    rebuildPhotoRows();
    // The new photo was added at the end, so its index is the size less one.
    Q_EMIT photoAdded(int(m_draft->photoInfo->size()) - 1);
}

void ToDoFormViewController::removePhoto(int index)
{
    if (!m_draft || !m_draft->photoInfo || index < 0 || index >= int(m_draft->photoInfo->size()))
        return;
    const auto removed = m_draft->photoInfo->begin() + index;
    // An unsent photo loses its file here, before the erase makes the iterator invalid. A photo on
    // the server just leaves the draft; runUpdate misses it against m_editOriginal and asks for
    // its deletion at the next save.
    if (removed->photoId == 0 && !toDoLocalPhotoSource(removed->fileURL, photoFolder()).isEmpty())
        QFile::remove(QUrl(*removed->fileURL).toLocalFile());
    m_draft->photoInfo->erase(removed);
    rebuildPhotoRows();
}

// ---------------------------------------------------------------- saving and deleting

bool ToDoFormViewController::save()
{
    if (!canSave())
        return false;
    // The requests work on this copy, so merging in the alert and the recurrence leaves the draft
    // untouched if the save fails.
    older::ToDoItemDTO toDo = *m_draft;
    if (toDo.reminder) {
        // The picker may have been left without confirming, in which case the draft's unit and
        // value are older than the choice shown in the row.
        toDo.reminderUnit = int(m_alertChoice.unit);
        toDo.reminderValue = reminderValueOf(m_alertChoice);
    }
    bool started = false;
    if (m_editOriginal) {
        // The comments written here go one by one after the changes, not inside them.
        toDo.comments.reset();
        // runUpdate and runCreate take the to-do by value, so the coroutine keeps its own copy and
        // does not depend on this lambda or on save still being there.
        started = m_request->run([this, toDo] { return runUpdate(toDo); });
    } else {
        if (m_recurrence) {
            toDo.recurringId = 1;
            toDo.recurringItem = m_recurrence->toDTO();
        }
        started = m_request->run([this, toDo] { return runCreate(toDo); });
    }
    Q_EMIT formChanged();
    return started;
}

QCoro::Task<void> ToDoFormViewController::runUpdate(older::ToDoItemDTO toDo)
{
    // A failed step keeps the form open with the user's changes; the steps after it are not sent.
    auto update = m_deps.model->updateToDo(toDo);
    if (!co_await m_request->attempt(std::move(update)))
        co_return;
    // The comments written here, in their order; a sent one is not sent again by a second Done.
    while (!m_addedComments.empty()) {
        // A comment leaves the list only after it was sent. If the second of three fails, the
        // second and third stay, and the next Done sends the changes again and then these two.
        auto send = m_deps.model->addComment(m_addedComments.front(), toDo);
        if (!co_await m_request->attempt(std::move(send)))
            co_return;
        m_addedComments.erase(m_addedComments.begin());
    }
    // Copied because m_editOriginal may be changed or reset while the coroutine is suspended.
    const std::optional<older::ToDoItemDTO> before = m_editOriginal;
    // Photos the user removed go first, then the new ones one after another. Held photos carry no
    // address (it is asked for when shown), so a photo is known by its server id; a new one has none.
    std::vector<std::int64_t> removed;
    // With photos 4, 7 and 9 in the original and 4, 9 and a new one with id 0 in the copy being
    // saved, the list of removed ones is just 7.
    if (before && before->photoInfo)
        for (const auto &old : *before->photoInfo) {
            const bool kept = toDo.photoInfo
                && std::ranges::any_of(*toDo.photoInfo, [&old](const auto &now) { return now.photoId == old.photoId; });
            if (old.photoId != 0 && !kept)
                removed.push_back(old.photoId);
        }
    if (!removed.empty()) {
        auto remove = m_deps.model->deletePhotos(removed, toDo);
        const auto deleted = co_await m_request->attempt(std::move(remove));
        // An empty result means the request itself failed; a false one means it was answered but
        // the photos were not deleted, and that case gets its message here.
        if (!deleted || !*deleted) {
            if (deleted)
                m_alerts->present(KVErrorAlertControllerFactory::errorAlertControllerWithTitle(
                    localized("ToDoPhotoDeleteErrorTitle"), localized("ToDoPhotoDeleteErrorMsg")));
            co_return;
        }
        // Gone from the server: a second Done after a later failure does not ask to delete them again.
        if (m_editOriginal && m_editOriginal->photoInfo)
            std::erase_if(*m_editOriginal->photoInfo,
                [&removed](const auto &old) { return std::ranges::find(removed, old.photoId) != removed.end(); });
    }
    auto upload = uploadNewPhotos(toDo);
    if (!co_await std::move(upload))
        co_return;
    // The detail shows what the server now holds, even when that reload failed.
    auto details = m_deps.model->loadDetailsForToDo(toDo.toDoId);
    const auto loaded = co_await m_request->attempt(std::move(details));
    Q_UNUSED(loaded);
    reset();
    m_photoRows.setItems({});
    Q_EMIT formChanged();
    Q_EMIT updated(toDo.toDoId);
}

QCoro::Task<void> ToDoFormViewController::runCreate(older::ToDoItemDTO toDo)
{
    auto create = m_deps.model->createToDo(toDo);
    const auto id = co_await m_request->attempt(std::move(create));
    // A failed create keeps the form open with everything entered.
    if (!id)
        co_return;
    // The photos are sent with this to-do, so it needs its new id before the upload starts.
    toDo.toDoId = *id;
    // The to-do exists even when a photo after it fails; the rest are then not sent.
    auto upload = uploadNewPhotos(toDo);
    // The form closes whatever the upload gave: left open as a new to-do, a second Done would
    // create it again.
    const bool uploaded = co_await std::move(upload);
    Q_UNUSED(uploaded);
    reset();
    m_photoRows.setItems({});
    Q_EMIT formChanged();
    if (toDo.reminder) {
        LocalNotificationRequest alert;
        alert.identifier = QStringLiteral("todo-%1").arg(*id);
        alert.title = localized("To-Do Alert");
        alert.body = toDo.subject.value_or(QString());
        // The alert fires ahead of the due time by the chosen lead: due at 15:00 with a lead of
        // 1800 seconds, it fires at 14:30. It is passed on as milliseconds since the epoch in UTC.
        const Instant fire = toDo.dueDate.addingSeconds(-alertLeadSeconds(toDo.reminderUnit, toDo.reminderValue));
        alert.fireDate = QDateTime::fromMSecsSinceEpoch(qint64(fire.toUDate()), Qt::UTC);
        m_deps.environment->scheduleAlert(alert);
    }
    Q_EMIT created(*id);
}

// Sends the photos with id 0 in order and stops at the first failure, returning false. If the
// third of three fails, the first two have their ids in the draft by then, so the next Done sends
// the third alone.
QCoro::Task<bool> ToDoFormViewController::uploadNewPhotos(older::ToDoItemDTO toDo)
{
    if (!toDo.photoInfo)
        co_return true;
    for (std::size_t i = 0; i < toDo.photoInfo->size(); ++i) {
        // The reference points into the coroutine's own copy, so it stays valid across the
        // co_await while the user may change the draft. For that reason the draft's entry gets the
        // new id only if the same index still holds the same file address.
        const auto &photo = (*toDo.photoInfo)[i];
        if (photo.photoId != 0)
            continue;
        auto upload = m_deps.model->addPhoto(photo, toDo);
        const auto photoId = co_await m_request->attempt(std::move(upload));
        // No value means the request failed; an id of 0 means it was answered without a photo
        // being stored under an id, and that case gets its message here.
        if (!photoId || *photoId == 0) {
            if (photoId)
                m_alerts->present(KVErrorAlertControllerFactory::errorAlertControllerWithTitle(
                    localized("ToDoPhotoUploadErrorTitle"), localized("ToDoPhotoUploadErrorMsg")));
            co_return false;
        }
        // Sent: the form's own copy knows it, so a second Done after a later failure does not send it again.
        if (m_draft && m_draft->photoInfo && i < m_draft->photoInfo->size()
            && (*m_draft->photoInfo)[i].fileURL == photo.fileURL)
            (*m_draft->photoInfo)[i].photoId = *photoId;
    }
    co_return true;
}

bool ToDoFormViewController::deleteToDo(bool allOccurrences)
{
    if (!canDelete())
        return false;
    // Taken from the original, since unsaved changes play no part in a deletion, and copied
    // because cancel clears m_editOriginal before deleted is emitted.
    const older::ToDoItemDTO toDo = *m_editOriginal;
    // Asking for all occurrences counts only for a recurring to-do: with recurringId -1 a request
    // for all becomes a plain deletion, and deleted reports it as such.
    const bool all = allOccurrences && toDo.recurringId >= 1;
    // A failure keeps the form open as it was.
    return m_request->run([this, toDo, all] { return m_deps.model->deleteToDo(toDo, all); },
        [this, id = toDo.toDoId, all] {
            cancel();
            Q_EMIT deleted(id, all);
        });
}

} // namespace kv::todos
