#include "tasklistfollowupscontroller.h"

#include "tasklistsenvironment.h"

#include "followuptexts.h"
#include "followupwrites.h"
#include "tasklistmodel.h"
#include "tasklistphotofiles.h"
#include "tasklistslog.h"

#include "foundation/kvdatetimeformatter.h"
#include "foundation/localized.h"
#include "style/kvglobalproperties.h"
#include "models/tasklistentries.h"
#include "models/tasklistlabelattachment.h"
#include "offline/tasklistitems.h"
#include "offline/tasklistsynchronizer.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicore/photos/photoattachments.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace kv {

TaskListFollowUpsController::TaskListFollowUpsController(Dependencies deps, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(deps))
    , m_photoAlerts(new AlertPresenter(this))
    , m_detail(TaskListFollowUpsDetailViewController::Dependencies{m_deps.model, m_deps.environment})
{
    m_photos = new PhotoAttachments(
        TaskListPhotoFiles::attachmentOptions(
            localized("A follow up can hold at most 10 photos."), m_deps.photoLibrary, m_deps.photoFolder),
        m_photoAlerts, this);
    m_photos->setHeldCount([this] { return std::size_t(formPhotos().size()); });
    connect(m_photos, &PhotoAttachments::prepared, this, &TaskListFollowUpsController::photoPrepared);
    connect(m_photos, &PhotoAttachments::chooserChanged, this, &TaskListFollowUpsController::photoChooserChanged);
    connect(m_photos, &PhotoAttachments::preparingChanged, this, &TaskListFollowUpsController::formChanged);
    // The form draws its own alert.
    connect(m_photoAlerts, &AlertPresenter::currentChanged, this, [this] {
        if (!m_photoAlerts->isVisible())
            return;
        const QString title = m_photoAlerts->title();
        m_photoAlerts->trigger(0);
        setAlert(title);
    });
    connect(m_deps.model.get(), &TaskListModel::loadDataFinished, this, &TaskListFollowUpsController::onLoad);
    connect(m_deps.model.get(), &TaskListModel::followUpsChanged, this, &TaskListFollowUpsController::rebuild);
    connect(&m_detail, &TaskListFollowUpsDetailViewController::editRequested, this,
        &TaskListFollowUpsController::openFollowUp);
    connect(&m_detail, &TaskListFollowUpsDetailViewController::deleteRequested, this,
        &TaskListFollowUpsController::deleteFromDetail);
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

void TaskListFollowUpsController::reload()
{
    m_deps.model->loadFollowUpData(true);
}

void TaskListFollowUpsController::onLoad(const QVariantMap &info)
{
    if (info.value(QStringLiteral("subModule")).toString() != u"FollowUp")
        return;
    m_timeNow = now();
    m_loaded = true;
    rebuild();
    if (!m_linkedFollowUpId)
        return;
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
    return followUpTexts::dueText(due, m_timeNow.isValid() ? m_timeNow : now(), calendar().zone);
}

QString TaskListFollowUpsController::assigneeName(std::int64_t employeeId) const
{
    const followUpTexts::People people{
        m_deps.model.get(), m_deps.environment->userId(), m_deps.environment->userFullName()};
    return people.nameOf(employeeId, localized("Unassigned"));
}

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
    if (m_loaded) {
        for (std::size_t bucket = 0; bucket < buckets.size(); ++bucket) {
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
                row.assignee = assigneeName(item->assignedTo);
                row.dueText = dueText(item->dueDate);
                row.overdue = followUpTexts::isOverdue(item->status, item->dueDate, m_timeNow);
                row.status = int(item->status);
                row.statusText = followUpTexts::statusText(item->status, item->completeDate, cal.zone);
                row.taskListName = item->templateName.value_or(QString());
                row.taskName = m_deps.model->followUpLabel(*item).value_or(localized("Unnamed Task"));
                row.canDelete = item->createdBy != 0 && item->createdBy == user;
                row.hasComments = item->comments && !item->comments->empty();
                row.hasPhotos = !item->attachments.empty();
                rows.append(std::move(row));
            }
        }
    }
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
    m_detailShown = false;
    Q_EMIT selectionChanged();
    reconcileSelection();
}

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
        creating->second = followUp;
        return;
    }
    m_creating.emplace(key, nullptr);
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
    m_creating.erase(creating);
    if (!later)
        return;
    if (created.followUpID == 0) {
        send(FollowUpWriteKind::create, later);
        return;
    }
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
    send(followUp->followUpID == 0 ? FollowUpWriteKind::create : FollowUpWriteKind::status, followUp);
    Q_EMIT followUpWritten(followUp->offlineOperationIdSuffix());
}

void TaskListFollowUpsController::toggleComplete(const QString &key)
{
    const auto followUp = followUpWithKey(key);
    if (!followUp)
        return;
    applyStatus(*followUp, followUp->status == 2 ? 0 : 2);
    sendStatus(followUp);
}

void TaskListFollowUpsController::setStatus(const QString &key, int status)
{
    const auto followUp = followUpWithKey(key);
    if (!followUp || status < 0 || status > 2 || unsigned(status) == followUp->status)
        return;
    applyStatus(*followUp, status);
    sendStatus(followUp);
}

void TaskListFollowUpsController::openStatusMenu(const QString &key)
{
    if (!followUpWithKey(key))
        return;
    m_statusMenuKey = key;
    Q_EMIT statusMenuChanged();
}

void TaskListFollowUpsController::chooseStatus(int status)
{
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

void TaskListFollowUpsController::removeFollowUp(const std::shared_ptr<TaskListFollowUp> &followUp)
{
    sendFollowUpWrite(
        m_deps.synchronizer ? m_deps.synchronizer() : nullptr, FollowUpWriteKind::remove, followUp, m_deps.model.get());
    // One deletion, one notification: the model's.
    m_deps.model->deleteGlobalFollowUp(*followUp, true);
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

// ---- the form

void TaskListFollowUpsController::openFollowUp(const QString &key)
{
    if (const auto followUp = followUpWithKey(key))
        openForm(*followUp);
}

bool TaskListFollowUpsController::editWithComment(
    std::uint64_t taskListId, std::uint64_t taskId, const QString &comment)
{
    for (const auto &followUp : m_deps.model->globalFollowUps()) {
        if (!followUp || followUp->taskListID != std::int64_t(taskListId) || followUp->taskID != std::int64_t(taskId))
            continue;
        openForm(*followUp);
        appendComment(comment);
        m_formTriggered = true;
        Q_EMIT formChanged();
        return true;
    }
    return false;
}

void TaskListFollowUpsController::openForRow(const RowFollowUp &row)
{
    const auto all = m_deps.model->globalFollowUps();
    const auto held = std::find_if(all.begin(), all.end(), [&row](const auto &followUp) {
        return followUp->taskListID == row.taskListId && followUp->taskID == row.taskId;
    });
    if (held != all.end()) {
        openForm(**held);
        return;
    }
    TaskListFollowUp raised;
    raised.taskListID = row.taskListId;
    raised.taskID = row.taskId;
    raised.templateName = row.taskListName;
    raised.status = 0;
    raised.createdBy = m_deps.environment->userId();
    raised.assignedTo = raised.createdBy;
    raised.userDate = now();
    raised.dueDate = raised.userDate->addSecs(3600);
    m_deps.model->setFollowUpLabel(row.taskListId, row.taskId, row.taskName);
    openForm(raised);
    m_formRaised = true;
}

void TaskListFollowUpsController::openForm(const TaskListFollowUp &followUp)
{
    closePhotoViewer();
    m_deps.environment->trackScreen(QStringLiteral("QTL Follow Up Edit Details Screen"));
    // The form edits a copy: the list keeps showing the follow-up as it was until the form saves.
    m_form = std::make_shared<TaskListFollowUp>(followUp);
    m_form->attachments.clear();
    for (const auto &photo : followUp.attachments)
        if (photo)
            m_form->attachments.push_back(photo);
    m_formSubject = m_form->subject.value_or(QString());
    m_initialStatus = m_form->status;
    m_formRaised = false;
    m_formTriggered = false;
    m_noActionQuestion = false;
    m_photos->reset();
    Q_EMIT formChanged();
    Q_EMIT formOpenChanged();
}

bool TaskListFollowUpsController::formIsNew() const
{
    return m_form && m_form->followUpID == 0;
}

QString TaskListFollowUpsController::formSubject() const
{
    return m_formSubject;
}

QString TaskListFollowUpsController::formAssignee() const
{
    return m_form ? assigneeName(m_form->assignedTo) : QString();
}

namespace {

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

QStringList TaskListFollowUpsController::assigneeChoices() const
{
    QStringList names;
    for (const auto &employee : followUpsActiveEmployees(*m_deps.model))
        names << employee.fullName();
    return names;
}

QString TaskListFollowUpsController::formDueText() const
{
    return m_form ? dueText(m_form->dueDate) : QString();
}

int TaskListFollowUpsController::formStatus() const
{
    return m_form ? int(m_form->status) : 0;
}

QString TaskListFollowUpsController::formStatusText() const
{
    return m_form ? followUpTexts::statusText(m_form->status, m_form->completeDate, calendar().zone) : QString();
}

QString TaskListFollowUpsController::formTaskText() const
{
    if (!m_form)
        return {};
    return m_form->templateName.value_or(QString()) + QStringLiteral(" \u2022 ")
        + m_deps.model->followUpLabel(*m_form).value_or(localized("Unnamed Task"));
}

QString TaskListFollowUpsController::formCreatedBy() const
{
    if (!m_form)
        return {};
    const followUpTexts::People people{
        m_deps.model.get(), m_deps.environment->userId(), m_deps.environment->userFullName()};
    return people.nameOf(m_form->createdBy, localized("Unknown Employee"));
}

QString TaskListFollowUpsController::formCreatedText() const
{
    // The moment a follow-up was raised travels as its user date, for one made here and one from the server.
    if (!m_form || !m_form->userDate)
        return {};
    const QString zone = m_deps.environment->storeTimeZoneName();
    const Instant moment = Instant::fromUDate(double(m_form->userDate->toMSecsSinceEpoch()));
    return KVDateTimeFormatter::initMonthDayYearTimeZone(zone).stringFromDate(moment) + QStringLiteral(" @ ")
        + KVDateTimeFormatter::initHourMinutePeriod4TimeZone(zone).stringFromDate(moment);
}

QStringList TaskListFollowUpsController::formComments() const
{
    QStringList texts;
    if (m_form && m_form->comments)
        for (const auto &comment : *m_form->comments)
            texts << (comment.ownerName ? *comment.ownerName + QStringLiteral(": ") : QString())
                    + comment.text.value_or(QString());
    return texts;
}

QStringList TaskListFollowUpsController::formPhotos() const
{
    QStringList files;
    if (m_form)
        for (const auto &photo : m_form->attachments)
            if (photo && photo->photoState != TaskRowPhoto::removed)
                files << TaskListPhotoFiles::shownAddress(photo->fileURL, photo->URL);
    return files;
}

QString TaskListFollowUpsController::viewerSource() const
{
    const QStringList photos = formPhotos();
    return m_viewerIndex >= 0 && m_viewerIndex < photos.size() ? photos.at(m_viewerIndex) : QString();
}

void TaskListFollowUpsController::openPhotoViewer(int index)
{
    if (!m_form || index < 0 || index >= formPhotos().size() || index == m_viewerIndex)
        return;
    m_viewerIndex = index;
    Q_EMIT viewerChanged();
}

void TaskListFollowUpsController::closePhotoViewer()
{
    if (m_viewerIndex < 0)
        return;
    m_viewerIndex = -1;
    Q_EMIT viewerChanged();
}

bool TaskListFollowUpsController::canEditFields() const
{
    // Only the creator changes what the work is, and only while it was open when the form opened.
    const std::int64_t user = m_deps.environment->userId();
    return m_form && m_initialStatus != 2 && m_form->createdBy == user;
}

bool TaskListFollowUpsController::canAddToFollowUp() const
{
    return m_form && m_initialStatus != 2;
}

bool TaskListFollowUpsController::canDeleteFollowUp() const
{
    const std::int64_t user = m_deps.environment->userId();
    return m_form && m_form->followUpID != 0 && m_form->createdBy == user;
}

bool TaskListFollowUpsController::canSave() const
{
    return m_form && !m_formSubject.trimmed().isEmpty() && !m_photos->preparing();
}

QString TaskListFollowUpsController::setSubject(const QString &text)
{
    if (!m_form || !canEditFields())
        return m_formSubject;
    m_formSubject = text.left(subjectLimit);
    m_form->subject = m_formSubject.trimmed();
    Q_EMIT formChanged();
    return m_formSubject;
}

void TaskListFollowUpsController::chooseAssignee(int index)
{
    const auto employees = followUpsActiveEmployees(*m_deps.model);
    if (!m_form || !canEditFields() || index < 0 || std::size_t(index) >= employees.size())
        return;
    m_form->assignedTo = std::int64_t(employees.at(std::size_t(index)).employeeID);
    Q_EMIT formChanged();
}

void TaskListFollowUpsController::moveDueDate(int days, int hours)
{
    if (!m_form || !canEditFields())
        return;
    const QDateTime from = m_form->dueDate.value_or(now()).toTimeZone(calendar().zone);
    m_form->dueDate = from.addDays(days).addSecs(qint64(hours) * 3600);
    Q_EMIT formChanged();
}

void TaskListFollowUpsController::cycleStatus()
{
    if (!m_form)
        return;
    m_form->status = (m_form->status + 1) % 3;
    m_form->completeDate = m_form->status == 2 ? std::optional<QDateTime>(now()) : std::nullopt;
    Q_EMIT formChanged();
}

void TaskListFollowUpsController::addComment(const QString &text)
{
    if (!m_form || !canAddToFollowUp() || text.trimmed().isEmpty())
        return;
    appendComment(text);
}

void TaskListFollowUpsController::appendComment(const QString &text)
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

bool TaskListFollowUpsController::busy() const
{
    return m_photos->preparing();
}

void TaskListFollowUpsController::setPhotoLibrary(const QString &folder)
{
    m_deps.photoLibrary = folder;
    m_photos->setLibrary(folder);
}

bool TaskListFollowUpsController::photoChooserOpen() const
{
    return m_photos->chooserOpen();
}

QStringList TaskListFollowUpsController::photoChoices() const
{
    return m_photos->choices();
}

void TaskListFollowUpsController::addPhoto(const QString &imageFile)
{
    if (!m_form || !canAddToFollowUp())
        return;
    if (!m_photos->hasRoom()) {
        setAlert(m_photos->options().limitTitle);
        return;
    }
    m_photos->add(imageFile);
}

void TaskListFollowUpsController::choosePhoto()
{
    if (m_form && canAddToFollowUp())
        m_photos->openChooser();
}

void TaskListFollowUpsController::pickPhoto(int index)
{
    m_photos->pick(index);
}

void TaskListFollowUpsController::closePhotoChooser()
{
    m_photos->closeChooser();
}

void TaskListFollowUpsController::photoPrepared(const PreparedPhoto &prepared)
{
    if (!m_form) {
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

void TaskListFollowUpsController::removePhoto(int index)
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
            m_form->attachments.erase(it);
        } else {
            auto removed = std::make_shared<TaskRowPhoto>(**it);
            removed->photoState = TaskRowPhoto::removed;
            *it = std::move(removed);
        }
        Q_EMIT formChanged();
        return;
    }
}

void TaskListFollowUpsController::save()
{
    if (!canSave())
        return;
    closePhotoViewer();
    auto followUp = std::move(m_form);
    m_photos->reset();
    m_formTriggered = false;
    m_noActionQuestion = false;
    followUp->subject = m_formSubject.trimmed();
    if (followUp->followUpID == 0) {
        if (followUp->status != 2) {
            followUp->completeBy = 0;
            followUp->completeDate = std::nullopt;
        } else {
            followUp->completeBy = followUp->createdBy;
        }
        send(FollowUpWriteKind::create, followUp);
    } else {
        followUp->dirtyState = 2;
        send(FollowUpWriteKind::update, followUp);
    }
    m_deps.model->updateGlobalFollowUp(*followUp);
    Q_EMIT followUpWritten(followUp->offlineOperationIdSuffix());
    if (std::exchange(m_formRaised, false))
        Q_EMIT followUpRaised(followUp->taskListID, followUp->taskID);
    Q_EMIT formChanged();
    Q_EMIT formOpenChanged();
}

void TaskListFollowUpsController::cancel()
{
    closePhotoChooser();
    closePhotoViewer();
    if (!m_form)
        return;
    if (m_formTriggered) {
        m_noActionQuestion = true;
        Q_EMIT formChanged();
        return;
    }
    closeForm();
}

void TaskListFollowUpsController::takeNoAction()
{
    if (!m_form || !m_noActionQuestion)
        return;
    const auto taskListId = qint64(m_form->taskListID);
    const auto taskId = qint64(m_form->taskID);
    closeForm();
    Q_EMIT noActionTaken(taskListId, taskId);
}

void TaskListFollowUpsController::keepForm()
{
    if (!std::exchange(m_noActionQuestion, false))
        return;
    Q_EMIT formChanged();
}

void TaskListFollowUpsController::closeForm()
{
    m_form.reset();
    m_formRaised = false;
    m_formTriggered = false;
    m_noActionQuestion = false;
    m_photos->reset();
    Q_EMIT formChanged();
    Q_EMIT formOpenChanged();
}

void TaskListFollowUpsController::deleteFormFollowUp()
{
    if (!canDeleteFollowUp())
        return;
    closePhotoViewer();
    auto followUp = std::move(m_form);
    m_photos->reset();
    m_formTriggered = false;
    m_noActionQuestion = false;
    removeFollowUp(followUp);
    Q_EMIT formChanged();
    Q_EMIT formOpenChanged();
}

void TaskListFollowUpsController::setAlert(const QString &text)
{
    m_alertText = text;
    Q_EMIT alertChanged();
}

void TaskListFollowUpsController::dismissAlert()
{
    setAlert(QString());
}

} // namespace kv
