/*
 * Runs the follow-up list: it turns the model's follow-ups into rows under three due-date
 * headings, keeps one selected in the detail, and passes status changes, form saves and deletions
 * on to the server and the model. A finished load or a change in the model leads to rebuild(),
 * which replaces the rows and then reconciles the selection. Rows, menus and questions refer to a
 * follow-up by its key and look it up again on use, because a rebuild replaces the list. Creations
 * pass through send(), which holds back later saves of the same follow-up until the first is
 * answered.
 */
#include "tasklistfollowupscontroller.h"

#include "tasklistsenvironment.h"

#include "followuptexts.h"
#include "followupwrites.h"
#include "tasklistmodel.h"
#include "tasklistslog.h"

#include "foundation/kvdatetimeformatter.h"
#include "foundation/localized.h"
#include "style/kvglobalproperties.h"
#include "models/tasklistentries.h"
#include "models/tasklistlabelattachment.h"
#include "offline/tasklistitems.h"
#include "offline/tasklistsynchronizer.h"

#include <QCoro/QCoroTask>
#include <QTimeZone>

#include <algorithm>
#include <utility>

namespace kv {

// The detail and the form take their dependencies from m_deps, since deps has already been moved
// from; m_deps therefore has to be declared before both. The form gets m_timeNow through a
// function, so that it judges due days at the same moment as the rows, even after a later load has
// moved that moment.
TaskListFollowUpsController::TaskListFollowUpsController(Dependencies deps, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(deps))
    , m_detail(TaskListFollowUpsDetailViewController::Dependencies{m_deps.model, m_deps.environment})
    , m_form(TaskListFollowUpFormController::Dependencies{m_deps.model, m_deps.environment, m_deps.synchronizer,
          [this](const TaskListFollowUpFormController::Written &written) { formWritten(written); },
          [this] { return m_timeNow; }, m_deps.photoFolder, m_deps.photoLibrary})
{
    connect(m_deps.model.get(), &TaskListModel::loadDataFinished, this, &TaskListFollowUpsController::onLoad);
    connect(m_deps.model.get(), &TaskListModel::followUpsChanged, this, &TaskListFollowUpsController::rebuild);
    connect(&m_detail, &TaskListFollowUpsDetailViewController::editRequested, this,
        &TaskListFollowUpsController::openFollowUp);
    connect(&m_detail, &TaskListFollowUpsDetailViewController::deleteRequested, this,
        &TaskListFollowUpsController::deleteFromDetail);
    connect(&m_detail, &TaskListFollowUpsDetailViewController::closeRequested, this,
        &TaskListFollowUpsController::closeDetail);
    connect(
        &m_form, &TaskListFollowUpFormController::formOpenChanged, this, &TaskListFollowUpsController::formOpenChanged);
    connect(&m_form, &TaskListFollowUpFormController::noActionTaken, this, &TaskListFollowUpsController::noActionTaken);
}

TaskListFollowUpsController::~TaskListFollowUpsController() = default;

QDateTime TaskListFollowUpsController::now() const
{
    return m_deps.environment->now();
}

FollowUpCalendar TaskListFollowUpsController::calendar() const
{
    return m_deps.environment->followUpCalendar();
}

void TaskListFollowUpsController::reload(bool checkForReachability)
{
    m_deps.model->loadFollowUpData(checkForReachability);
}

// Handles the end of a load, failed ones included: the moment is renewed and the rows are built
// either way, and only the "last updated" date depends on success. The link is looked up after
// rebuild(), because it needs the fresh m_followUps and m_rows.
void TaskListFollowUpsController::onLoad(const QVariantMap &info)
{
    // The model reports the loads of its other parts through the same signal; without this test
    // they would move the list's moment and use up a waiting link.
    if (info.value(QStringLiteral("subModule")).toString() != u"FollowUp")
        return;
    m_timeNow = now();
    m_loaded = true;
    // A failed load keeps the moment of the last one that came.
    if (info.value(QStringLiteral("success")).toBool()) {
        const std::optional<Instant> loaded = m_deps.model->followUpsLoadDate();
        // The load date is in milliseconds since the epoch, kept in UTC; with no load date, the
        // member becomes an invalid QDateTime.
        m_lastUpdated
            = loaded ? QDateTime::fromMSecsSinceEpoch(qint64(loaded->toUDate()), QTimeZone::utc()) : QDateTime();
        Q_EMIT lastUpdatedChanged();
    }
    rebuild();
    if (!m_linkedFollowUpId)
        return;
    // The link is cleared as it is read, so one load answers it, found or not, and a later reload
    // does not move the selection back to it.
    const std::int64_t linked = *std::exchange(m_linkedFollowUpId, std::nullopt);
    const auto found = std::ranges::find_if(m_followUps,
        [linked](const std::shared_ptr<TaskListFollowUp> &followUp) { return followUp->followUpID == linked; });
    if (found == m_followUps.end()) {
        Q_EMIT linkedFollowUpMissing();
        return;
    }
    const QString key = (*found)->offlineOperationIdSuffix();
    selectFollowUp(key);
    const auto &rows = m_rows.items();
    // The position sent counts heading and "no follow ups" lines too: with nothing due today, the
    // first follow-up of the week is row 3, after a heading, an empty line and a second heading.
    // The kind is compared as well as the key, since those lines use their bucket number as key.
    for (qsizetype row = 0; row < rows.size(); ++row)
        if (rows.at(row).kind == u"followUp" && rows.at(row).key == key)
            Q_EMIT linkedFollowUpShown(int(row));
}

void TaskListFollowUpsController::followLink(std::int64_t followUpId)
{
    // Looked for among a fresh answer: the follow-up may be newer than the list on the device.
    m_linkedFollowUpId = followUpId;
    reload();
}

QString TaskListFollowUpsController::dueText(const std::optional<QDateTime> &due) const
{
    // Before the first load there is no list moment yet, so the clock stands in for it. The day is
    // told in the store's zone.
    return followUpTexts::dueText(due, m_timeNow.isValid() ? m_timeNow : now(), calendar().zone);
}

QString TaskListFollowUpsController::assigneeName(
    std::int64_t employeeId, const std::optional<QString> &firstName, const std::optional<QString> &lastName) const
{
    const followUpTexts::People people{
        m_deps.model.get(), m_deps.environment->userId(), m_deps.environment->userFullName()};
    if (employeeId == 0)
        return localized("Unassigned");
    return people.nameOf(employeeId, firstName, lastName, localized("Unknown Employee"));
}

bool TaskListFollowUpsController::showsProblemLoading() const
{
    // Stale data counts as a problem only once a load has ended; until then the list is merely
    // waiting for its first answer.
    return m_loaded && m_deps.model->isDataStale(QStringLiteral("FollowUps"));
}

// Builds all rows anew from the model. The buckets, due texts and overdue marks use the one
// m_timeNow, so they agree with each other, and a follow-up does not change bucket between two
// loads just because the clock has moved on.
void TaskListFollowUpsController::rebuild()
{
    if (!m_timeNow.isValid())
        m_timeNow = now();
    const FollowUpCalendar cal = calendar();
    m_followUps = m_deps.model->globalFollowUps();
    const FollowUpBuckets buckets = bucketFollowUps(m_followUps, m_timeNow, cal);
    const std::int64_t user = m_deps.environment->userId();
    const int remaining = remainingDaysInThisWeek(m_timeNow, cal);
    // The older screens' shared weekday-month-day formatter: the device's locale and zone.
    static const DateFormatter todayFormatter = KVGlobalProperties::templateFormatter(QStringLiteral("eee, MMM d"));
    const QString todayTitle
        = todayFormatter.string(Instant::fromMilliseconds(double(m_timeNow.toMSecsSinceEpoch()))).toUpper();
    const std::array<QString, 3> titles{todayTitle, localized("THIS WORK WEEK"), localized("LATER")};
    const std::array<QString, 3> empties{localized("No follow ups due today"),
        localized("No follow ups due this work week"), localized("No follow ups due later")};
    QList<FollowUpListRow> rows;
    // Before the first load has ended the rows stay empty, so "No follow ups due today" is not
    // claimed too early. m_followUps is already filled by then, and lookups by key work.
    if (m_loaded) {
        for (std::size_t bucket = 0; bucket < buckets.size(); ++bucket) {
            // With no days remaining and nothing in bucket 1, today's lines are followed directly
            // by the LATER heading.
            const auto &items = buckets.at(bucket);
            // On the work week's last day the week has no days left: no heading, and no empty line.
            const bool weekOver = bucket == 1 && remaining < 1;
            const auto line = [bucket](const QString &kind, const QString &title) {
                FollowUpListRow row;
                row.kind = kind;
                row.key = QString::number(bucket);
                row.bucket = int(bucket);
                row.title = title;
                return row;
            };
            if (!weekOver)
                rows.append(line(QStringLiteral("header"), titles.at(bucket)));
            if (items.empty() && !weekOver)
                rows.append(line(QStringLiteral("empty"), empties.at(bucket)));
            for (const auto &item : items) {
                FollowUpListRow row;
                row.kind = QStringLiteral("followUp");
                row.key = item->offlineOperationIdSuffix();
                row.bucket = int(bucket);
                row.title = item->subject.value_or(QString());
                row.assignee = assigneeName(item->assignedTo, item->assignedFirstName, item->assignedLastName);
                row.dueText = dueText(item->dueDate);
                row.overdue = followUpTexts::isOverdue(item->status, item->dueDate, m_timeNow);
                row.status = int(item->status);
                row.statusText = followUpTexts::statusText(item->status, item->completeDate, cal.zone);
                row.taskListName = item->templateName.value_or(QString());
                row.taskName = m_deps.model->followUpLabel(*item).value_or(localized("Unnamed Task"));
                // Only the creator may delete. The test against 0 keeps a follow-up without a
                // creator from matching a user id that is 0 as well. deleteFollowUp() and
                // requestDelete() apply the same rule.
                row.canDelete = item->createdBy != 0 && item->createdBy == user;
                row.hasComments = item->comments && !item->comments->empty();
                row.hasPhotos = !item->attachments.empty();
                rows.append(std::move(row));
            }
        }
    }
    // The rows go in before the selection is reconciled, because selectFirstRow() reads them.
    m_rows.setItems(rows);
    Q_EMIT rowsChanged();
    reconcileSelection();
}

// ---- the detail

void TaskListFollowUpsController::setSideBySide(bool sideBySide)
{
    if (sideBySide == m_sideBySide)
        return;
    m_sideBySide = sideBySide;
    // The page of its own belongs to the narrow layout, so a change of layout in either direction
    // starts without it. The selected key survives, and reconcileSelection() fills the detail if
    // the new layout needs one.
    m_detailShown = false;
    Q_EMIT selectionChanged();
    reconcileSelection();
}

// Sets the selected key and the detail together; null clears both. It leaves m_detailShown alone,
// so callers decide first whether the detail has a page of its own.
void TaskListFollowUpsController::showSelected(const std::shared_ptr<TaskListFollowUp> &followUp)
{
    m_selectedKey = followUp ? followUp->offlineOperationIdSuffix() : QString();
    if (followUp)
        m_deps.environment->trackScreen(QStringLiteral("Follow Up Detail Screen"));
    m_detail.updateDetailWithFollowUp(followUp.get());
    Q_EMIT selectionChanged();
}

void TaskListFollowUpsController::selectFirstRow()
{
    for (const FollowUpListRow &row : m_rows.items()) {
        if (row.kind == u"followUp") {
            showSelected(followUpWithKey(row.key));
            return;
        }
    }
    showSelected(nullptr);
}

// Brings the selection in line with the rows after a rebuild or a change of layout. A follow-up
// still listed is shown again with its current values. For one that has gone, the side-by-side
// layout moves to the first row, while the other closes the detail and selects nothing.
void TaskListFollowUpsController::reconcileSelection()
{
    if (!m_loaded)
        return;
    if (m_selectedKey.isEmpty()) {
        if (m_sideBySide)
            selectFirstRow();
        return;
    }
    auto selected = followUpWithKey(m_selectedKey);
    const TaskListFollowUp *shown = m_detail.followUp();
    // A key that is no longer found need not mean a deletion. If the shown follow-up had id 0, the
    // match by list and task finds it under its new key, and the detail stays on it.
    if (!selected && shown && shown->followUpID == 0) {
        // Raised on the device: the server has numbered it since, under the same list and task.
        for (const auto &followUp : m_followUps)
            if (followUp->taskListID == shown->taskListID && followUp->taskID == shown->taskID)
                selected = followUp;
    }
    if (selected) {
        showSelected(selected);
        return;
    }
    if (m_sideBySide) {
        selectFirstRow();
        return;
    }
    m_detailShown = false;
    showSelected(nullptr);
}

void TaskListFollowUpsController::selectFollowUp(const QString &key)
{
    const auto followUp = followUpWithKey(key);
    if (!followUp)
        return;
    m_detailShown = !m_sideBySide;
    // A phone's detail is a page of its own each time it opens; a tablet's came with the follow-ups.
    if (m_detailShown)
        m_deps.environment->trackScreen(QStringLiteral("QTL Follow Up View Details Screen"));
    showSelected(followUp);
}

void TaskListFollowUpsController::closeDetail()
{
    if (!m_detailShown)
        return;
    m_detailShown = false;
    Q_EMIT selectionChanged();
}

void TaskListFollowUpsController::deleteFromDetail(const QString &key)
{
    // The list's own deletion; the rebuild it causes moves the tablet's detail to the first follow-up.
    if (!m_sideBySide)
        closeDetail();
    deleteFollowUp(key);
}

std::shared_ptr<TaskListFollowUp> TaskListFollowUpsController::followUpWithKey(const QString &key) const
{
    for (const auto &followUp : m_followUps)
        if (followUp->offlineOperationIdSuffix() == key)
            return followUp;
    return nullptr;
}

// Keeps the completion fields in step with the status: 2 carries the moment and the user, while 0
// and 1 carry neither. A value outside the range is clamped, so 5 would become 2.
void TaskListFollowUpsController::applyStatus(TaskListFollowUp &followUp, int status) const
{
    followUp.status = unsigned(std::clamp(status, 0, 2));
    if (followUp.status == 2) {
        followUp.completeDate = now();
        followUp.completeBy = m_deps.environment->userId();
    } else {
        followUp.completeDate = std::nullopt;
        followUp.completeBy = 0;
    }
}

// Sends a write. Updates, status changes and deletions go at once; creations are limited to one in
// flight for each key, recorded in m_creating.
void TaskListFollowUpsController::send(FollowUpWriteKind kind, const std::shared_ptr<TaskListFollowUp> &followUp)
{
    auto *synchronizer = m_deps.synchronizer ? m_deps.synchronizer() : nullptr;
    if (kind != FollowUpWriteKind::create) {
        sendFollowUpWrite(synchronizer, kind, followUp, m_deps.model.get());
        return;
    }
    // One creation of a follow-up at a time: a change saved while the server has not answered the creation
    // yet goes once it has, as an edit of the follow-up it numbered (or as the creation again, when none came).
    const QString key = followUp->offlineOperationIdSuffix();
    if (const auto creating = m_creating.find(key); creating != m_creating.end()) {
        // Only the newest save is kept. If a follow-up is created and then saved twice before the
        // answer, the second copy is replaced by the third, and the third alone is sent
        // afterwards.
        creating->second = followUp;
        return;
    }
    // A null entry means that the creation is under way and nothing waits behind it. It is entered
    // before the write goes out, so that creationEnded() finds it even if the answer comes at
    // once.
    m_creating.emplace(key, nullptr);
    // The answer may come after this controller is gone; the QPointer is null then and the answer
    // is ignored.
    QPointer<TaskListFollowUpsController> self(this);
    sendFollowUpWrite(synchronizer, kind, followUp, m_deps.model.get(), [self, key](const TaskListFollowUp &created) {
        if (self)
            self->creationEnded(key, created);
    });
}

void TaskListFollowUpsController::creationEnded(const QString &key, const TaskListFollowUp &created)
{
    const auto creating = m_creating.find(key);
    if (creating == m_creating.end())
        return;
    const auto later = std::move(creating->second);
    // The entry has to go before anything is sent again: with it still there, send() would take
    // the new creation for a waiting change and park it for good.
    m_creating.erase(creating);
    if (!later)
        return;
    if (created.followUpID == 0) {
        send(FollowUpWriteKind::create, later);
        return;
    }
    // The waiting copy was saved while its id was still 0. It needs the server's id to go out as
    // an update instead of making a second follow-up.
    later->followUpID = created.followUpID;
    later->dirtyState = 2;
    send(FollowUpWriteKind::update, later);
    // The creation's answer listed the first copy under the new id: the later change takes its place.
    m_deps.model->updateGlobalFollowUp(*later);
}

void TaskListFollowUpsController::sendStatus(const std::shared_ptr<TaskListFollowUp> &followUp)
{
    // The list's status changes reach the server through the synchronizer, like the form's.
    followUp->dirtyState = 2;
    m_deps.model->updateGlobalFollowUp(*followUp);
    // A follow-up with id 0 has nothing on the server whose status could change, so the whole
    // follow-up goes as a creation. If one is already under way, send() holds this one back until
    // the answer.
    send(followUp->followUpID == 0 ? FollowUpWriteKind::create : FollowUpWriteKind::status, followUp);
    Q_EMIT followUpWritten(followUp->offlineOperationIdSuffix());
}

void TaskListFollowUpsController::toggleComplete(const QString &key)
{
    const auto followUp = followUpWithKey(key);
    if (!followUp)
        return;
    m_deps.environment->trackEvent(QStringLiteral("Follow Ups"), QStringLiteral("Follow Up Completion"),
        QStringLiteral("Button selected to mark Follow Up Completion"));
    // Reopening leads to 0, not to the earlier status: a follow-up at 1 goes to 2 on the first tap
    // and to 0 on the second.
    applyStatus(*followUp, followUp->status == 2 ? 0 : 2);
    sendStatus(followUp);
}

void TaskListFollowUpsController::setStatus(const QString &key, int status)
{
    const auto followUp = followUpWithKey(key);
    // Choosing the status it already has writes nothing, so a completed follow-up keeps its first
    // completion date and user.
    if (!followUp || status < 0 || status > 2 || unsigned(status) == followUp->status)
        return;
    applyStatus(*followUp, status);
    sendStatus(followUp);
}

void TaskListFollowUpsController::openStatusMenu(const QString &key)
{
    if (!followUpWithKey(key))
        return;
    m_deps.environment->trackEvent(QStringLiteral("Follow Ups"), QStringLiteral("Follow Up Status Menu"),
        QStringLiteral("Status option button selected to change Follow Up Status"));
    m_statusMenuKey = key;
    Q_EMIT statusMenuChanged();
}

void TaskListFollowUpsController::chooseStatus(int status)
{
    // The key is copied first, because closing the menu clears it.
    const QString key = m_statusMenuKey;
    closeStatusMenu();
    setStatus(key, status);
}

void TaskListFollowUpsController::closeStatusMenu()
{
    if (m_statusMenuKey.isEmpty())
        return;
    m_statusMenuKey.clear();
    Q_EMIT statusMenuChanged();
}

// Sends the deletion and takes the follow-up out of the model. Both the list's own deletion and
// the form's end here.
void TaskListFollowUpsController::removeFollowUp(const std::shared_ptr<TaskListFollowUp> &followUp)
{
    sendFollowUpWrite(
        m_deps.synchronizer ? m_deps.synchronizer() : nullptr, FollowUpWriteKind::remove, followUp, m_deps.model.get());
    // One deletion, one notification: the model's.
    m_deps.model->deleteGlobalFollowUp(*followUp, true);
    // The caller's shared pointer keeps the follow-up alive here, even if the model and the list
    // have already let go of it.
    Q_EMIT followUpWritten(followUp->offlineOperationIdSuffix());
}

void TaskListFollowUpsController::deleteFollowUp(const QString &key)
{
    const auto followUp = followUpWithKey(key);
    const std::int64_t user = m_deps.environment->userId();
    if (!followUp || followUp->createdBy == 0 || followUp->createdBy != user)
        return;
    removeFollowUp(followUp);
}

void TaskListFollowUpsController::requestDelete(const QString &key)
{
    const auto followUp = followUpWithKey(key);
    const std::int64_t user = m_deps.environment->userId();
    // A question already open is not replaced, so the answer applies to the follow-up it was asked
    // about.
    if (!followUp || followUp->createdBy == 0 || followUp->createdBy != user || !m_deleteConfirmKey.isEmpty())
        return;
    m_deps.environment->trackEvent(QStringLiteral("Follow Ups"), QStringLiteral("Follow Up Delete Menu"),
        QStringLiteral("Button selected to remove Follow Up"));
    m_deleteConfirmKey = key;
    Q_EMIT deleteConfirmChanged();
}

void TaskListFollowUpsController::confirmDelete()
{
    const QString key = m_deleteConfirmKey;
    if (key.isEmpty())
        return;
    cancelDelete();
    // The follow-up is looked up and its creator checked again, since the list may have been
    // rebuilt while the question was open. One that has gone by then is left alone.
    deleteFollowUp(key);
}

void TaskListFollowUpsController::cancelDelete()
{
    if (m_deleteConfirmKey.isEmpty())
        return;
    m_deleteConfirmKey.clear();
    Q_EMIT deleteConfirmChanged();
}

// ---- the form

void TaskListFollowUpsController::openFollowUp(const QString &key)
{
    if (const auto followUp = followUpWithKey(key))
        m_form.open(*followUp);
}

// Opens the form on the follow-up held for this task, with the comment added. The result is false
// when there is none, and no form opens then.
bool TaskListFollowUpsController::editWithComment(
    std::uint64_t taskListId, std::uint64_t taskId, const QString &comment)
{
    for (const auto &followUp : m_deps.model->globalFollowUps()) {
        if (!followUp || followUp->taskListID != std::int64_t(taskListId) || followUp->taskID != std::int64_t(taskId))
            continue;
        m_form.openTriggered(*followUp, comment);
        return true;
    }
    return false;
}

void TaskListFollowUpsController::openTriggeredCreation(const TaskListFollowUp &followUp)
{
    m_form.openTriggeredCreation(followUp);
}

// A task row that already has a follow-up opens that one for editing. Otherwise a new one is
// prepared with the row's ids and list name; it joins the model's follow-ups only when the form
// saves it, in formWritten().
void TaskListFollowUpsController::openForRow(const RowFollowUp &row)
{
    const auto all = m_deps.model->globalFollowUps();
    const auto held = std::find_if(all.begin(), all.end(), [&row](const auto &followUp) {
        return followUp->taskListID == row.taskListId && followUp->taskID == row.taskId;
    });
    if (held != all.end()) {
        m_form.open(**held);
        return;
    }
    TaskListFollowUp raised = m_deps.model->followUpRaisedBy(m_deps.environment->userId(), now());
    raised.taskListID = row.taskListId;
    raised.taskID = row.taskId;
    raised.templateName = row.taskListName;
    // The follow-up itself has no field set for the task's name; the model keeps it by list and
    // task, and rebuild() asks for it through followUpLabel().
    m_deps.model->setFollowUpLabel(row.taskListId, row.taskId, row.taskName);
    m_form.openRaised(raised);
}

// Takes what the form saved or deleted. A deletion leaves early, because removeFollowUp() does its
// own sending, model change and signal; going on would put the follow-up back into the model.
void TaskListFollowUpsController::formWritten(const TaskListFollowUpFormController::Written &written)
{
    const auto &followUp = written.followUp;
    if (written.kind == FollowUpWriteKind::remove) {
        removeFollowUp(followUp);
        return;
    }
    send(written.kind, followUp);
    m_deps.model->updateGlobalFollowUp(*followUp);
    Q_EMIT followUpWritten(followUp->offlineOperationIdSuffix());
    // Only a follow-up raised from a task row in this visit of the form is announced to that row;
    // an ordinary edit is not.
    if (written.raisedHere)
        Q_EMIT followUpRaised(followUp->taskListID, followUp->taskID);
}

} // namespace kv
