/*
 * Runs the form on which one follow-up is raised, edited, completed or deleted. The `open` methods
 * fill `m_form` with a copy, the setters change that copy and emit `formChanged`, and the getters
 * read it back as display text. Save and delete take the copy out of the form and hand it to
 * `m_deps.written`; cancelling drops it, after a question if the form was triggered. Photos pass
 * through `PhotoAttachments`, which prepares them and reports back by signal, and alerts share one
 * presenter. Status 2 means complete, and a follow-up id of 0 means the server has not numbered it
 * yet.
 */
#include "tasklistfollowupformcontroller.h"

#include "tasklistsenvironment.h"

#include "followuptexts.h"
#include "followupwrites.h"
#include "tasklistmodel.h"
#include "tasklistphotofiles.h"

#include "foundation/kvdatetimeformatter.h"
#include "foundation/localized.h"
#include "models/tasklistentries.h"
#include "offline/tasklistitems.h"
#include "offline/tasklistsynchronizer.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicore/choosers/kvdatepickerviewcontroller.h"
#include "uicore/cells/kvcommentcellmodel.h"
#include "uicore/photos/photoattachments.h"

#include <QFile>
#include <QTimeZone>
#include <QPointer>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace kv {

namespace {

// The name of the question Cancel asks of a form a value opened, for tests and accessibility tools.
constexpr const char *followUpNoActionQuestionName = "followUpNoActionQuestion";

} // namespace

TaskListFollowUpFormController::TaskListFollowUpFormController(Dependencies deps, QObject *parent)
    : QObject(parent), m_deps(std::move(deps)), m_photoAlerts(new AlertPresenter(this))
{
    m_photos = new PhotoAttachments(
        TaskListPhotoFiles::attachmentOptions(
            localized("A follow up can hold at most 10 photos."), m_deps.photoLibrary, m_deps.photoFolder),
        m_photoAlerts, this);
    // The limit counts the photos shown, so removing one makes room for another even though its
    // record stays in the form.
    m_photos->setHeldCount([this] { return std::size_t(formPhotos().size()); });
    connect(m_photos, &PhotoAttachments::prepared, this, &TaskListFollowUpFormController::photoPrepared);
    connect(m_photos, &PhotoAttachments::chooserChanged, this, &TaskListFollowUpFormController::photoChooserChanged);
    connect(m_photos, &PhotoAttachments::preparingChanged, this, &TaskListFollowUpFormController::formChanged);
    connect(m_photoAlerts, &AlertPresenter::currentChanged, this, &TaskListFollowUpFormController::alertChanged);
    connect(m_photos, &PhotoAttachments::viewerChanged, this, &TaskListFollowUpFormController::viewerChanged);
    // Each change to the form refreshes the viewer's list, which keeps its pictures and titles in
    // step with photos added or removed and with the subject.
    connect(this, &TaskListFollowUpFormController::formChanged, this, &TaskListFollowUpFormController::updateViewer);
}

TaskListFollowUpFormController::~TaskListFollowUpFormController() = default;

QDateTime TaskListFollowUpFormController::now() const
{
    return m_deps.environment->now();
}

FollowUpCalendar TaskListFollowUpFormController::calendar() const
{
    return m_deps.environment->followUpCalendar();
}

// Employee 0 stands for nobody and is answered before any lookup; otherwise it would come out as
// an unknown employee.
QString TaskListFollowUpFormController::assigneeName(
    std::int64_t employeeId, const std::optional<QString> &firstName, const std::optional<QString> &lastName) const
{
    const followUpTexts::People people{
        m_deps.model.get(), m_deps.environment->userId(), m_deps.environment->userFullName()};
    if (employeeId == 0)
        return localized("Unassigned");
    return people.nameOf(employeeId, firstName, lastName, localized("Unknown Employee"));
}

void TaskListFollowUpFormController::open(const TaskListFollowUp &followUp)
{
    openForm(followUp);
}

void TaskListFollowUpFormController::openRaised(const TaskListFollowUp &followUp)
{
    // `openForm` clears the raised and triggered flags, so they can only be set after it.
    openForm(followUp);
    m_formRaised = true;
}

// The comment goes in through `appendComment`, not `addComment`, so it is recorded even on a
// follow-up that is already complete. The form must be open first, as `appendComment` writes
// straight into `m_form`.
void TaskListFollowUpFormController::openTriggered(const TaskListFollowUp &followUp, const QString &comment)
{
    openForm(followUp);
    appendComment(comment);
    m_formTriggered = true;
    Q_EMIT formChanged();
}

void TaskListFollowUpFormController::openTriggeredCreation(const TaskListFollowUp &followUp)
{
    openForm(followUp);
    m_formRaised = true;
    m_formTriggered = true;
    // `openForm` has signalled already, but before the flags were set; this tells listeners about
    // the final state.
    Q_EMIT formChanged();
}

// Replaces whatever form was open without asking. The follow-up is copied, yet its photos are
// still the caller's objects behind shared pointers, so they must not be changed in place;
// `removePhoto` copies for that reason. Null photos are dropped here.
void TaskListFollowUpFormController::openForm(const TaskListFollowUp &followUp)
{
    closePhotoViewer();
    m_deps.environment->trackScreen(QStringLiteral("QTL Follow Up Edit Details Screen"));
    m_form = std::make_shared<TaskListFollowUp>(followUp);
    m_form->attachments.clear();
    for (const auto &photo : followUp.attachments)
        if (photo)
            m_form->attachments.push_back(photo);
    m_formSubject = m_form->subject.value_or(QString());
    // Kept apart from the live status: permissions go by how the follow-up stood on opening, so
    // cycling it to complete does not lock the form before it is saved.
    m_initialStatus = m_form->status;
    m_formRaised = false;
    m_formTriggered = false;
    // Cleared before the withdrawal, which presses the question's Cancel: `keepForm` then finds
    // nothing to do and returns.
    m_noActionQuestion = false;
    withdrawNoActionQuestion();
    cancelDelete();
    // Every creation is due an hour after the form opens, also one raised earlier that the server has not
    // numbered yet.
    if (m_form->followUpID == 0)
        m_form->dueDate = now().addSecs(3600);
    m_photos->reset();
    Q_EMIT formChanged();
    Q_EMIT formOpenChanged();
}

bool TaskListFollowUpFormController::formIsNew() const
{
    return m_form && m_form->followUpID == 0;
}

QString TaskListFollowUpFormController::formAssignee() const
{
    return m_form ? assigneeName(m_form->assignedTo, m_form->assignedFirstName, m_form->assignedLastName) : QString();
}

namespace {

// `assigneeChoices` shows this list and `chooseAssignee` indexes into it, so both must build it
// here, with the same filter and order. The stable sort keeps employees with equal names in the
// model's order.
std::vector<older::TaskListEmployeeDTO> followUpsActiveEmployees(const TaskListModel &model)
{
    std::vector<older::TaskListEmployeeDTO> employees;
    for (auto &employee : model.assignableEmployees())
        if (employee.active == 1)
            employees.push_back(std::move(employee));
    std::stable_sort(
        employees.begin(), employees.end(), [](const auto &a, const auto &b) { return a.fullName() < b.fullName(); });
    return employees;
}

} // namespace

QStringList TaskListFollowUpFormController::assigneeChoices() const
{
    QStringList names;
    for (const auto &employee : followUpsActiveEmployees(*m_deps.model))
        names << employee.fullName();
    return names;
}

// The reference time comes from `shownAt` when that is set and gives a valid time, else from the
// clock.
QString TaskListFollowUpFormController::formDueText() const
{
    if (!m_form)
        return {};
    // The day is named as the list beneath names it.
    const QDateTime shownAt = m_deps.shownAt ? m_deps.shownAt() : QDateTime();
    return followUpTexts::dueText(m_form->dueDate, shownAt.isValid() ? shownAt : now(), calendar().zone);
}

int TaskListFollowUpFormController::formStatus() const
{
    return m_form ? int(m_form->status) : 0;
}

QString TaskListFollowUpFormController::formStatusText() const
{
    return m_form ? followUpTexts::statusText(m_form->status, m_form->completeDate, calendar().zone) : QString();
}

QString TaskListFollowUpFormController::formTaskText() const
{
    if (!m_form)
        return {};
    return m_form->templateName.value_or(QString()) + QStringLiteral(" \u2022 ")
        + m_deps.model->followUpLabel(*m_form).value_or(localized("Unnamed Task"));
}

QString TaskListFollowUpFormController::formCreatedBy() const
{
    if (!m_form)
        return {};
    const followUpTexts::People people{
        m_deps.model.get(), m_deps.environment->userId(), m_deps.environment->userFullName()};
    return people.nameOf(
        m_form->createdBy, m_form->createdFirstName, m_form->createdLastName, localized("Unknown Employee"));
}

// Empty when no time of raising is known. Day and time are both formatted in the store's zone.
QString TaskListFollowUpFormController::formCreatedText() const
{
    if (!m_form)
        return {};
    const std::optional<QDateTime> &raised = m_form->raisedAt();
    if (!raised)
        return {};
    const QString zone = m_deps.environment->storeTimeZoneName();
    const Instant moment = Instant::fromUDate(double(raised->toMSecsSinceEpoch()));
    return KVDateTimeFormatter::initMonthDayYearTimeZone(zone).stringFromDate(moment) + QStringLiteral(" @ ")
        + KVDateTimeFormatter::initHourMinutePeriod4TimeZone(zone).stringFromDate(moment);
}

// One line per comment, such as "Name: text"; without an owner name it is the text alone.
QStringList TaskListFollowUpFormController::formComments() const
{
    QStringList texts;
    if (m_form && m_form->comments)
        for (const auto &comment : *m_form->comments)
            texts << (comment.ownerName ? *comment.ownerName + QStringLiteral(": ") : QString())
                    + comment.text.value_or(QString());
    return texts;
}

QVariantList TaskListFollowUpFormController::formCommentRows() const
{
    QVariantList rows;
    if (!m_form || !m_form->comments)
        return rows;
    const followUpTexts::People people{
        m_deps.model.get(), m_deps.environment->userId(), m_deps.environment->userFullName()};
    // Comment times as every task-list screen shows them: at the store.
    const auto format
        = KVDateTimeFormatter::initMonthDayYearHourMinutePeriodTimeZone(m_deps.environment->storeTimeZoneName());
    for (const auto &comment : *m_form->comments) {
        const QString owner = KVCommentCellModel::writerName(comment.nickName, comment.ownerName, comment.ownerId,
            [&people](std::int64_t id) { return people.nameOf(id, QString()); });
        // A comment without a date keeps its row and shows an empty date.
        rows << QVariantMap{{QStringLiteral("owner"), owner},
            {QStringLiteral("date"), comment.createDate ? format.stringFromDate(*comment.createDate) : QString()},
            {QStringLiteral("text"), comment.text.value_or(QString())}};
    }
    return rows;
}

// Removed photos are skipped, so a position in this list is not a position in `attachments`. The
// indexes given to `openPhotoViewer` and `removePhoto` count along this list.
QStringList TaskListFollowUpFormController::formPhotos() const
{
    QStringList files;
    if (m_form)
        for (const auto &photo : m_form->attachments)
            if (photo && photo->photoState != TaskRowPhoto::removed)
                files << TaskListPhotoFiles::shownAddress(photo->fileURL, photo->URL);
    return files;
}

int TaskListFollowUpFormController::viewerIndex() const
{
    return m_photos->viewerIndex();
}

QString TaskListFollowUpFormController::viewerSource() const
{
    return m_photos->viewerOpen() ? m_photos->viewerSource() : QString();
}

void TaskListFollowUpFormController::updateViewer()
{
    QList<PhotoViewerItem> items;
    const QString title = m_form ? m_form->subject.value_or(QString()) : QString();
    for (const QString &address : formPhotos())
        items.push_back({address, title, QString()});
    m_photos->setViewerItems(std::move(items));
}

// Ignores an index outside the shown photos and the one already on view. The items are refreshed
// before opening, so that the index points into the current list.
void TaskListFollowUpFormController::openPhotoViewer(int index)
{
    if (!m_form || index < 0 || index >= formPhotos().size() || index == viewerIndex())
        return;
    updateViewer();
    m_photos->openViewer(index);
}

void TaskListFollowUpFormController::closePhotoViewer()
{
    if (m_photos->viewerOpen())
        m_photos->closeViewer();
}

bool TaskListFollowUpFormController::canEditFields() const
{
    // Only the creator changes what the work is, and only while it was open when the form opened.
    const std::int64_t user = m_deps.environment->userId();
    return m_form && m_initialStatus != 2 && m_form->createdBy == user;
}

// Unlike the fields, comments and photos are open to every user, not just the creator, as long as
// the follow-up was not complete on opening.
bool TaskListFollowUpFormController::canAddToFollowUp() const
{
    return m_form && m_initialStatus != 2;
}

// A follow-up with id 0 has nothing to delete; cancelling drops it. Completion does not matter
// here: the creator can delete a finished one too.
bool TaskListFollowUpFormController::canDeleteFollowUp() const
{
    const std::int64_t user = m_deps.environment->userId();
    return m_form && m_form->followUpID != 0 && m_form->createdBy == user;
}

// Waits for photos still being prepared: one that arrived after saving would find no form, and
// `photoPrepared` would delete its file.
bool TaskListFollowUpFormController::canSave() const
{
    return m_form && !m_formSubject.trimmed().isEmpty() && !m_photos->preparing();
}

// Returns the text the input field should now show: the new text cut to `subjectLimit`, or the old
// one when editing is not allowed. The form keeps the spaces as typed while the follow-up gets the
// trimmed text, so typing "Fix door " does not lose its last space before the next word.
QString TaskListFollowUpFormController::setSubject(const QString &text)
{
    if (!m_form || !canEditFields())
        return m_formSubject;
    m_formSubject = text.left(subjectLimit);
    m_form->subject = m_formSubject.trimmed();
    Q_EMIT formChanged();
    return m_formSubject;
}

void TaskListFollowUpFormController::chooseAssignee(int index)
{
    const auto employees = followUpsActiveEmployees(*m_deps.model);
    if (!m_form || !canEditFields() || index < 0 || std::size_t(index) >= employees.size())
        return;
    m_form->assignedTo = std::int64_t(employees.at(std::size_t(index)).employeeID);
    Q_EMIT formChanged();
}

// Counts from now when there is no due date. Days are added in the calendar's zone, so the clock
// time holds across a daylight saving change, while hours are elapsed time. One day and -2 hours
// from Monday 10:00 gives Tuesday 08:00.
void TaskListFollowUpFormController::moveDueDate(int days, int hours)
{
    if (!m_form || !canEditFields())
        return;
    const QDateTime from = m_form->dueDate.value_or(now()).toTimeZone(calendar().zone);
    m_form->dueDate = from.addDays(days).addSecs(qint64(hours) * 3600);
    Q_EMIT formChanged();
}

// One picker at a time: a second call does nothing while `m_dueDatePicker` is set.
void TaskListFollowUpFormController::openDueDatePicker()
{
    if (!m_form || !canEditFields() || m_dueDatePicker)
        return;
    // A day and a time at the store, as the follow-ups are shown.
    auto *picker = new KVDatePickerViewController(m_deps.environment->storeTimeZoneName(), this);
    picker->setUseStoreTimeZone(true);
    if (m_form->dueDate)
        picker->setInitialDate(Instant::fromUDate(double(m_form->dueDate->toMSecsSinceEpoch())));
    const QPointer<TaskListFollowUpFormController> self(this);
    // No instant chosen means the date stays and the picker just closes. Both the controller and
    // its form are checked again, as either may be gone by the time the picker answers.
    picker->setCompletion([self](std::optional<Instant> chosen) {
        if (!self)
            return;
        if (chosen && self->m_form) {
            // Held in UTC as the same moment; `formDueText` and `moveDueDate` bring it into the
            // calendar's zone.
            self->m_form->dueDate = QDateTime::fromMSecsSinceEpoch(qint64(chosen->toUDate()), QTimeZone::utc());
            Q_EMIT self->formChanged();
        }
        self->closeDueDatePicker();
    });
    m_dueDatePicker = picker;
    Q_EMIT dueDatePickerChanged();
}

void TaskListFollowUpFormController::closeDueDatePicker()
{
    if (!m_dueDatePicker)
        return;
    // Its own Done or Cancel may be what closes it: it goes once that has returned.
    m_dueDatePicker->deleteLater();
    // Cleared right away, ahead of the deferred deletion, so listeners see no picker and another
    // can be opened.
    m_dueDatePicker = nullptr;
    Q_EMIT dueDatePickerChanged();
}

// Goes 0, 1, 2 and back to 0. The completion date is set on reaching 2 and cleared on leaving it.
// There is no check for the creator or the opening status, so anyone with the form open can
// complete a follow-up or reopen a finished one.
void TaskListFollowUpFormController::cycleStatus()
{
    if (!m_form)
        return;
    m_form->status = (m_form->status + 1) % 3;
    m_form->completeDate = m_form->status == 2 ? std::optional<QDateTime>(now()) : std::nullopt;
    Q_EMIT formChanged();
}

void TaskListFollowUpFormController::addComment(const QString &text)
{
    if (!m_form || !canAddToFollowUp() || text.trimmed().isEmpty())
        return;
    appendComment(text);
}

// Needs an open form and does not check for one; `addComment` holds the checks for typed text. The
// comment goes into two lists: `comments`, which the form shows, and `addedCommentList`, which
// sets apart those added here. Either list may be absent before the first comment.
void TaskListFollowUpFormController::appendComment(const QString &text)
{
    older::ToDoCommentDTO comment;
    comment.ownerId = m_deps.environment->userId();
    comment.text = text.trimmed();
    comment.createDate = Instant::fromUDate(double(now().toMSecsSinceEpoch()));
    comment.ownerName = m_deps.environment->userFullName();
    auto comments = m_form->comments.value_or(std::vector<older::ToDoCommentDTO>());
    comments.push_back(comment);
    m_form->comments = std::move(comments);
    auto added = m_form->addedCommentList.value_or(std::vector<older::ToDoCommentDTO>());
    added.push_back(std::move(comment));
    m_form->addedCommentList = std::move(added);
    Q_EMIT formChanged();
}

bool TaskListFollowUpFormController::busy() const
{
    return m_photos->preparing();
}

void TaskListFollowUpFormController::setPhotoLibrary(const QString &folder)
{
    m_deps.photoLibrary = folder;
    m_photos->setLibrary(folder);
}

bool TaskListFollowUpFormController::photoChooserOpen() const
{
    return m_photos->chooserOpen();
}

QStringList TaskListFollowUpFormController::photoChoices() const
{
    return m_photos->choices();
}

void TaskListFollowUpFormController::addPhoto(const QString &imageFile)
{
    if (!m_form || !canAddToFollowUp())
        return;
    // Checked before preparing starts, so a full form answers with the limit alert and leaves the
    // picture alone.
    if (!m_photos->hasRoom()) {
        setAlert(m_photos->options().limitTitle);
        return;
    }
    m_photos->add(imageFile);
}

void TaskListFollowUpFormController::choosePhoto()
{
    // The device's pictures stand for its photo library here (there is no camera).
    if (m_form && canAddToFollowUp() && m_photos->openChooser())
        m_deps.environment->trackEvent(QStringLiteral("Follow Ups"), QStringLiteral("Choose from Library Photo"),
            QStringLiteral("Choose from Photo Library button selected for Follow Up"));
}

void TaskListFollowUpFormController::pickPhoto(int index)
{
    m_photos->pick(index);
}

void TaskListFollowUpFormController::closePhotoChooser()
{
    m_photos->closeChooser();
}

void TaskListFollowUpFormController::photoPrepared(const PreparedPhoto &prepared)
{
    if (!m_form) {
        // The form was closed while the photo was being prepared. No follow-up will refer to the
        // file, so it is deleted here.
        QFile::remove(QUrl(prepared.fileURL).toLocalFile());
        return;
    }
    auto photo = std::make_shared<TaskRowPhoto>();
    photo->photoState = TaskRowPhoto::added;
    photo->localPhotoData = prepared.data;
    photo->fileURL = prepared.fileURL;
    photo->timestamp = prepared.timestamp;
    m_form->attachments.push_back(std::move(photo));
    Q_EMIT formChanged();
}

// The index counts shown photos, as `formPhotos` lists them. With photos A, B (removed) and C,
// index 1 is C: A counts as 0 and B is passed over before `shown` goes up. The viewer closes first
// because removal shifts the indexes.
void TaskListFollowUpFormController::removePhoto(int index)
{
    if (!m_form || !canAddToFollowUp() || index < 0)
        return;
    closePhotoViewer();
    int shown = -1;
    for (auto it = m_form->attachments.begin(); it != m_form->attachments.end(); ++it) {
        if (!*it || (*it)->photoState == TaskRowPhoto::removed || ++shown != index)
            continue;
        if ((*it)->photoId == 0) {
            // Never uploaded: a queued upload of it must not go out either.
            if (auto *synchronizer = m_deps.synchronizer ? m_deps.synchronizer() : nullptr)
                synchronizer->deleteLocal(*it);
            // Erasing invalidates the iterator; the method returns below without going round the
            // loop again.
            m_form->attachments.erase(it);
        } else {
            // The server has this photo, so its record stays in the form, marked as removed, and
            // goes out with the save. The mark is put on a copy because the follow-up the form was
            // opened with shares the original.
            auto removed = std::make_shared<TaskRowPhoto>(**it);
            removed->photoState = TaskRowPhoto::removed;
            *it = std::move(removed);
        }
        Q_EMIT formChanged();
        return;
    }
}

void TaskListFollowUpFormController::save()
{
    if (!canSave())
        return;
    closePhotoViewer();
    // Read before `takeForm`, which resets the flag. `m_formSubject` outlives that call and can
    // still be read after it.
    const bool raised = m_formRaised;
    auto followUp = takeForm();
    followUp->subject = m_formSubject.trimmed();
    // `written` shares the follow-up's pointer, so the changes below reach it as well.
    Written written{FollowUpWriteKind::update, followUp, raised};
    if (followUp->followUpID == 0) {
        // A new follow-up that went to complete and back must not carry traces of a completion.
        if (followUp->status != 2) {
            followUp->completeBy = 0;
            followUp->completeDate = std::nullopt;
            followUp->completedFirstName.reset();
            followUp->completedLastName.reset();
        } else {
            // Completed as it is raised: by its raiser, under the raiser's names.
            followUp->completeBy = followUp->createdBy;
            followUp->completedFirstName = followUp->createdFirstName;
            followUp->completedLastName = followUp->createdLastName;
        }
        written.kind = FollowUpWriteKind::create;
    } else {
        followUp->dirtyState = 2;
    }
    // The form is already empty here, so the receiver can open another one; the signals to the
    // screens follow afterwards.
    m_deps.written(written);
    Q_EMIT formChanged();
    Q_EMIT formOpenChanged();
}

// An ordinary form closes at once and its edits are lost. A triggered one stays open under a
// question, and the answer leads to `keepForm` or `takeNoAction`.
void TaskListFollowUpFormController::cancel()
{
    closePhotoChooser();
    closePhotoViewer();
    if (!m_form)
        return;
    if (m_formTriggered) {
        m_noActionQuestion = true;
        // The presenter is the form's own: its buttons never outlive the form.
        Alert question;
        question.message = localized("If no action is taken, a comment will be added to the task about your decision. "
                                     "Are you sure you don't want to take any action?");
        // Cancel must stay the first button: `withdrawNoActionQuestion` and `dismissAlert` both
        // press button 0 and count on it to keep the form.
        question.buttons = {{localized("Cancel"), AlertButton::Style::cancel, [this] { keepForm(); }},
            {localized("Take No Action"), AlertButton::Style::defaultStyle, [this] { takeNoAction(); }}};
        question.accessibilityIdentifier = QString::fromLatin1(followUpNoActionQuestionName);
        m_photoAlerts->present(std::move(question));
        Q_EMIT formChanged();
        return;
    }
    closeForm();
}

// Works only while the question is pending. The ids are copied out first, since closing lets the
// follow-up go, and the signal comes last, when the form is already closed.
void TaskListFollowUpFormController::takeNoAction()
{
    if (!m_form || !m_noActionQuestion)
        return;
    const auto taskListId = qint64(m_form->taskListID);
    const auto taskId = qint64(m_form->taskID);
    closeForm();
    Q_EMIT noActionTaken(taskListId, taskId);
}

// The flag is swapped before the withdrawal, which can press Cancel and land here again; the
// second pass then ends at once instead of going round.
void TaskListFollowUpFormController::keepForm()
{
    if (!std::exchange(m_noActionQuestion, false))
        return;
    withdrawNoActionQuestion();
    Q_EMIT formChanged();
}

void TaskListFollowUpFormController::withdrawNoActionQuestion()
{
    // Answered another way: its Cancel finds the question answered and does nothing more.
    if (m_photoAlerts->isVisible()
        && m_photoAlerts->accessibilityIdentifier() == QLatin1StringView(followUpNoActionQuestionName))
        m_photoAlerts->trigger(0);
}

// Lets the form go and hands back what it held: nothing of it is left for the next one.
std::shared_ptr<TaskListFollowUp> TaskListFollowUpFormController::takeForm()
{
    // Emptied first, so that listeners to the signals sent during the clean-up already find no
    // form. `formChanged` and `formOpenChanged` are not sent from here; each caller does that when
    // its own work is done.
    auto form = std::exchange(m_form, nullptr);
    m_formRaised = false;
    m_formTriggered = false;
    m_noActionQuestion = false;
    withdrawNoActionQuestion();
    cancelDelete();
    closeDueDatePicker();
    m_photos->reset();
    return form;
}

void TaskListFollowUpFormController::closeForm()
{
    takeForm();
    Q_EMIT formChanged();
    Q_EMIT formOpenChanged();
}

// The permission check reads `m_form`, so it has to come before `takeForm` empties it.
void TaskListFollowUpFormController::deleteFormFollowUp()
{
    if (!canDeleteFollowUp())
        return;
    closePhotoViewer();
    m_deps.written({FollowUpWriteKind::remove, takeForm(), false});
    Q_EMIT formChanged();
    Q_EMIT formOpenChanged();
}

void TaskListFollowUpFormController::requestDelete()
{
    if (!canDeleteFollowUp() || m_deleteConfirmOpen)
        return;
    m_deleteConfirmOpen = true;
    Q_EMIT deleteConfirmChanged();
}

// Does nothing unless `requestDelete` opened the confirmation. The confirmation is closed first,
// and `deleteFormFollowUp` checks the permission once more.
void TaskListFollowUpFormController::confirmDelete()
{
    if (!m_deleteConfirmOpen)
        return;
    cancelDelete();
    deleteFormFollowUp();
}

// Signals only when a confirmation was open, so opening and closing a form can call it every time.
void TaskListFollowUpFormController::cancelDelete()
{
    if (!std::exchange(m_deleteConfirmOpen, false))
        return;
    Q_EMIT deleteConfirmChanged();
}

void TaskListFollowUpFormController::setAlert(const QString &text)
{
    Alert alert;
    alert.title = text;
    alert.buttons = {AlertButton::ok()};
    alert.accessibilityIdentifier = QStringLiteral("followUpsAlert");
    m_photoAlerts->present(std::move(alert));
}

// The no-action question has a message and no title, while alerts from `setAlert` have only a
// title; whichever is there is returned.
QString TaskListFollowUpFormController::alertText() const
{
    if (!m_photoAlerts->isVisible())
        return {};
    return m_photoAlerts->title().isEmpty() ? m_photoAlerts->message() : m_photoAlerts->title();
}

// Presses the first button: OK on a plain alert, Cancel on the no-action question, which keeps the
// form open.
void TaskListFollowUpFormController::dismissAlert()
{
    if (m_photoAlerts->isVisible())
        m_photoAlerts->trigger(0);
}

} // namespace kv
