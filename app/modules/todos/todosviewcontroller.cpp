#include "todosviewcontroller.h"

#include "todomodel.h"
#include "todosenvironment.h"
#include "todophotos.h"

#include "foundation/kvdatetimeformatter.h"
#include "shell/deeplinking/deeplinkingtransitioncoordinator.h"
#include "uicore/reveal/revealfrontviewcontroller.h"
#include "foundation/localized.h"
#include "shell/shiftlocation/localnotifications.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/scene/screenrequest.h"
#include "uicore/alerts/kverroralertcontrollerfactory.h"
#include "uicore/forms/formmodel.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThreadPool>
#include <QLocale>
#include <QUrl>

namespace kv::todos {

namespace {

const QString toDoFormAssignee = QStringLiteral("assignee");
const QString toDoFormStatus = QStringLiteral("status");
const QString toDoFormDue = QStringLiteral("due");
const QString toDoFormPriority = QStringLiteral("priority");
const QString toDoFormAlert = QStringLiteral("alert");
const QString toDoFormRecurrence = QStringLiteral("recurrence");
const QString toDoFormNotify = QStringLiteral("notify");

QString toDoStatusTitle(std::uint64_t status)
{
    switch (status) {
    case older::ToDoItemDTO::inProgressStatus:
        return localized("In Progress");
    case older::ToDoItemDTO::completeStatus:
        return localized("Complete");
    default:
        return localized("Not Started");
    }
}

QString toDoPriorityTitle(std::int64_t priority)
{
    switch (priority) {
    case 0:
        return localized("High");
    case 1:
        return localized("Low");
    default:
        return localized("Normal");
    }
}

} // namespace

ToDosViewController::ToDosViewController(Dependencies deps, QObject *parent)
    : KVModuleMasterViewController(parent)
    , m_deps(std::move(deps))
    , m_form(new FormModel(this))
    , m_alerts(new AlertPresenter(this))
    , m_request(std::make_unique<ScreenRequest>(this, m_alerts))
{
    connect(m_form, &FormModel::rowTapped, this, &ToDosViewController::onFormTap);
    connect(m_form, &FormModel::switchToggled, this, &ToDosViewController::onFormSwitch);
    connect(m_deps.model.get(), &ToDoModel::toDosChanged, this, [this] {
        rebuildList();
        rebuildDetail();
    });
}

ToDosViewController::~ToDosViewController() = default;

void ToDosViewController::viewDidLoad()
{
    KVModuleMasterViewController::viewDidLoad();
    setModuleTitle(localized("ToDo"));
    // A link that arrives while the module is open is handed to the front.
    watchFront();
    connect(this, &KVModuleViewController::revealFrontViewControllerChanged, this, &ToDosViewController::watchFront);
    loadList(KVDataCacheRefreshPolicy::ifExpired);
}

void ToDosViewController::watchFront()
{
    if (RevealFrontViewController *front = revealFrontViewController())
        connect(front, &RevealFrontViewController::moduleInfoChanged, this, &ToDosViewController::frontInfoChanged,
            Qt::UniqueConnection);
}

void ToDosViewController::frontInfoChanged()
{
    // A link that came while the lists show is followed after a fresh load: the to-do may be new.
    RevealFrontViewController *front = revealFrontViewController();
    if (m_loaded && front && front->linkCoordinator().canConvert<DeepLinkingTransitionCoordinator>()
        && front->linkCoordinator().value<DeepLinkingTransitionCoordinator>().moduleID == AppModule::toDo)
        loadList(KVDataCacheRefreshPolicy::always);
}

void ToDosViewController::followPendingLink()
{
    RevealFrontViewController *front = revealFrontViewController();
    if (!front || !front->linkCoordinator().canConvert<DeepLinkingTransitionCoordinator>())
        return;
    const auto link = front->linkCoordinator().value<DeepLinkingTransitionCoordinator>();
    if (link.moduleID != AppModule::toDo)
        return;
    // Answered once: the front forgets it.
    front->setLinkCoordinator(QVariant());
    const auto listed = [&link](const std::vector<older::ToDoItemDTO> &list) {
        return link.objectId && std::ranges::any_of(list, [&link](const older::ToDoItemDTO &toDo) {
            return toDo.toDoId == *link.objectId;
        });
    };
    // The user's own list first, then the ones the user assigned.
    int segment = -1;
    if (listed(m_deps.model->myToDos()))
        segment = 0;
    else if (offersAssignedSegment() && listed(m_deps.model->otherToDos()))
        segment = 1;
    if (segment < 0) {
        m_alerts->present(KVErrorAlertControllerFactory::errorAlertControllerWithTitle(
            localized("Item no longer available"), localized("ToDo has been deleted")));
        return;
    }
    // The list shows what it was filtered to; the linked to-do must be among its rows.
    m_filter = ToDoFilter::showAll;
    m_segment = segment;
    rebuildList();
    if (m_draft)
        cancelForm();
    openToDo(double(*link.objectId));
}

void ToDosViewController::refreshControlAction()
{
    reload();
}

void ToDosViewController::reload()
{
    loadList(KVDataCacheRefreshPolicy::always);
}

QTimeZone ToDosViewController::storeZone() const
{
    const QString name = m_deps.environment->storeTimeZone();
    const QTimeZone zone(name.toUtf8());
    return zone.isValid() ? zone : QTimeZone::systemTimeZone();
}

bool ToDosViewController::offersAssignedSegment() const
{
    return m_deps.environment->mayAssign();
}

QStringList ToDosViewController::filterTitles() const
{
    return {localized("Show All"), localized("Overdue"), localized("Not Started"), localized("In Progress"),
        localized("High Priority")};
}

bool ToDosViewController::showsProblemLoading() const
{
    return m_loaded && (m_deps.model->isDataStale() || m_deps.model->dataLoadError());
}

void ToDosViewController::loadList(KVDataCacheRefreshPolicy policy)
{
    if (m_loading)
        return;
    m_loading = true;
    const QPointer<ToDosViewController> self(this);
    auto load = m_deps.model->loadToDoData(policy);
    QCoro::connect(std::move(load), this, [self](const ToDoLoad &) {
        if (!self)
            return;
        self->m_loading = false;
        self->m_loaded = true;
        self->rebuildList();
        self->scheduleAlerts();
        self->followPendingLink();
        if (const auto date = self->m_deps.model->dataLoadDate())
            self->updateLastUpdated(QDateTime::fromMSecsSinceEpoch(qint64(date->toUDate()), Qt::UTC));
    });
}

void ToDosViewController::setSegment(int segment)
{
    const int wanted = segment == 1 && offersAssignedSegment() ? 1 : 0;
    if (wanted == m_segment)
        return;
    m_segment = wanted;
    rebuildList();
}

void ToDosViewController::setFilter(int filter)
{
    if (filter < 0 || filter > int(ToDoFilter::highPriority) || filter == int(m_filter))
        return;
    m_filter = ToDoFilter(filter);
    rebuildList();
}

QString ToDosViewController::dueText(Instant due) const
{
    const QTimeZone zone = storeZone();
    const QString zoneName = QString::fromUtf8(zone.id());
    const QDate today = storeDay(Instant::now(), zone);
    const QDate day = storeDay(due, zone);
    QString dayText;
    const qint64 offset = today.daysTo(day);
    if (offset == 0)
        dayText = localized("Today");
    else if (offset == 1)
        dayText = localized("Tomorrow");
    else if (offset == -1)
        dayText = localized("Yesterday");
    else if (day.year() == today.year())
        dayText = KVDateTimeFormatter::initWeekdayMonthDayTimeZone(zoneName).stringFromDate(due);
    else
        dayText = KVDateTimeFormatter::initWeekdayMonthDayYearTimeZone(zoneName).stringFromDate(due);
    return dayText + QStringLiteral(" @ ")
        + KVDateTimeFormatter::initHourMinutePeriod4TimeZone(zoneName).stringFromDate(due);
}

void ToDosViewController::rebuildList()
{
    m_timeNow = Instant::now();
    const QTimeZone zone = storeZone();
    const int weekStart = m_deps.environment->weekStart();
    m_remainingDays = remainingDaysInThisWeek(weekdayOf(storeDay(m_timeNow, zone)), weekStart);
    const auto &source = m_segment == 0 ? m_deps.model->myToDos() : m_deps.model->otherToDos();
    const ToDoSections sections = buildSections(source, m_timeNow, zone, m_remainingDays, m_filter);
    const std::int64_t me = m_deps.model->userId();
    const QString zoneName = QString::fromUtf8(zone.id());
    const auto timeFormat = KVDateTimeFormatter::initHourMinutePeriod4TimeZone(zoneName);
    // The Today header reads the store's day, the day the sections are built on.
    const QString todayTitle
        = KVDateTimeFormatter::initWeekdayMonthDayTimeZone(zoneName).stringFromDate(m_timeNow).toUpper();
    const QStringList titles{todayTitle, localized("THIS WORK WEEK"), localized("LATER")};
    const QStringList empties{
        localized("Nothing due today"), localized("Nothing else due this work week"), localized("Nothing due later")};
    QList<ToDoListRow> rows;
    if (m_loaded) {
        for (int s = 0; s < 3; ++s) {
            const auto &list = sections.sections.at(std::size_t(s));
            // Without days left in the work week the section has neither header nor rows.
            if (s == int(ToDoSection::thisWorkWeek) && m_remainingDays == 0)
                continue;
            ToDoListRow header;
            header.kind = ToDoListRow::header;
            header.section = s;
            header.title = titles.at(s);
            rows << header;
            if (list.empty()) {
                ToDoListRow empty;
                empty.kind = ToDoListRow::placeholder;
                empty.section = s;
                empty.title = empties.at(s);
                rows << empty;
            }
            for (const auto &toDo : list) {
                ToDoListRow row;
                row.section = s;
                row.toDoId = toDo.toDoId;
                row.title = toDo.subject.value_or(QString());
                const bool assignee = me == toDo.assigneeId;
                row.roleText = assignee ? localized("Assigned by") : localized("Assigned to");
                row.nameText = (assignee ? toDo.creatorName : toDo.assigneeName).value_or(QString());
                row.dueText = dueText(toDo.dueDate);
                row.complete = toDo.status == older::ToDoItemDTO::completeStatus;
                row.overdue = !row.complete && m_timeNow >= toDo.dueDate;
                if (row.complete) {
                    row.statusText = toDo.completionDate
                        ? localized("Completed %1").arg(timeFormat.stringFromDate(*toDo.completionDate))
                        : localized("Complete");
                    row.statusColor = QStringLiteral("#B0B0B0");
                } else if (toDo.status == older::ToDoItemDTO::inProgressStatus) {
                    row.statusText = localized("In Progress");
                    row.statusColor = QStringLiteral("#333333");
                } else {
                    row.statusText = localized("Not Started");
                    row.statusColor = QStringLiteral("#F5A623");
                }
                row.canComplete = m_segment == 0;
                row.offersStatus = m_segment == 0;
                row.offersDelete = m_deps.model->isCurrentUserTheCreatorOf(toDo);
                row.busy = m_busyId == toDo.toDoId;
                row.priority = int(std::clamp<std::int64_t>(toDo.priority, 0, 2));
                row.hasAlert = toDo.reminder;
                row.recurring = toDo.recurringId >= 1;
                row.hasComments = toDo.hasComments;
                row.hasPhotos = toDo.hasPhotos;
                rows << row;
            }
        }
    }
    m_rows.setItems(rows);
    Q_EMIT listChanged();
}

// ---------------------------------------------------------------- detail

void ToDosViewController::openToDo(double id)
{
    const auto toDoId = qint64(id);
    if (!m_deps.model->findCachedToDoItemWithID(toDoId))
        return;
    m_request->run([this, toDoId] { return runOpenDetail(toDoId); });
}

QCoro::Task<void> ToDosViewController::runOpenDetail(qint64 toDoId)
{
    auto load = m_deps.model->loadDetailsForToDo(toDoId);
    const auto loaded = co_await m_request->attempt(std::move(load));
    if (!loaded)
        co_return;
    m_detailId = toDoId;
    m_detailOffline = !loaded->fresh;
    rebuildDetail();
    auto addresses = loadPhotoAddresses(toDoId);
    co_await std::move(addresses);
}

QCoro::Task<void> ToDosViewController::loadPhotoAddresses(qint64 toDoId)
{
    // Photo addresses are asked one after another; a photo without one shows its placeholder.
    const auto toDo = m_deps.model->findCachedToDoItemWithID(toDoId);
    if (!toDo || !toDo->photoInfo || m_detailOffline)
        co_return;
    QList<ToDoPhotoRow> photos = m_photos.items();
    for (qsizetype i = 0; i < photos.size() && i < qsizetype(toDo->photoInfo->size()); ++i) {
        auto ask = m_deps.model->photoAddress(toDo->photoInfo->at(std::size_t(i)), *toDo);
        const auto address = co_await m_request->attempt(std::move(ask));
        if (m_detailId != toDoId)
            co_return;
        photos[i].source = address ? toDoWebPhotoSource(*address) : QString();
        m_photos.setItems(photos);
    }
}

void ToDosViewController::closeDetail()
{
    closePhotoViewer();
    m_detailId = 0;
    m_comments.setItems({});
    m_photos.setItems({});
    Q_EMIT detailChanged();
}

void ToDosViewController::rebuildDetail()
{
    if (m_detailId == 0)
        return;
    const auto toDo = m_deps.model->findCachedToDoItemWithID(m_detailId);
    if (!toDo) {
        closeDetail();
        return;
    }
    const std::int64_t me = m_deps.model->userId();
    const QTimeZone zone = storeZone();
    m_detailSubject = toDo->subject.value_or(QString());
    const bool assignee = me == toDo->assigneeId;
    QStringList lines;
    lines << (assignee ? localized("Assigned by %1") : localized("Assigned to %1"))
                 .arg((assignee ? toDo->creatorName : toDo->assigneeName).value_or(QString()));
    lines << localized("Due %1").arg(dueText(toDo->dueDate));
    lines << localized("Priority: %1").arg(toDoPriorityTitle(toDo->priority));
    lines << localized("Alert: %1")
                 .arg(alertText(toDo->reminder, alertChoiceOf(toDo->reminderUnit, toDo->reminderValue)));
    lines << localized("Repeats: %1")
                 .arg(toDo->recurringItem && toDo->recurringId >= 1
                         ? recurrenceSummary(ToDoRecurrence::fromDTO(*toDo->recurringItem), zone)
                         : localized("None Listed"));
    m_detailLines = lines;
    m_detailStatus = toDoStatusTitle(toDo->status);
    m_detailCanDelete = m_deps.model->isCurrentUserTheCreatorOf(*toDo);
    m_detailCanChangeStatus = assignee;
    m_detailStatusValue = int(std::min<std::uint64_t>(toDo->status, 2));
    m_detailRecurring = toDo->recurringId >= 1;

    const auto commentDate
        = KVDateTimeFormatter::initMonthDayYearHourMinutePeriodTimeZone(QString::fromUtf8(zone.id()));
    QList<ToDoCommentRow> comments;
    if (toDo->comments) {
        int index = 0;
        for (const auto &comment : *toDo->comments) {
            ToDoCommentRow row;
            row.index = index++;
            row.author = comment.nickName.value_or(comment.ownerName.value_or(QString()));
            row.text = comment.text.value_or(QString());
            row.dateText = comment.createDate ? commentDate.stringFromDate(*comment.createDate) : QString();
            comments << row;
        }
    }
    m_comments.setItems(comments);
    QList<ToDoPhotoRow> photos;
    const QList<ToDoPhotoRow> shown = m_photos.items();
    if (toDo->photoInfo) {
        for (const auto &photo : *toDo->photoInfo) {
            ToDoPhotoRow row;
            row.photoId = photo.photoId;
            row.source = toDoWebPhotoSource(photo.URL);
            for (const auto &old : shown)
                if (old.photoId == row.photoId && row.source.isEmpty())
                    row.source = old.source;
            photos << row;
        }
    }
    m_photos.setItems(photos);
    Q_EMIT detailChanged();
}

bool ToDosViewController::completeToDo(double id)
{
    const auto toDoId = qint64(id);
    // The row is found by its id, never by its place: the list may have moved since it was drawn.
    const auto held = m_deps.model->findCachedToDoItemWithID(toDoId);
    if (!held || m_segment != 0)
        return false;
    older::ToDoItemDTO copy = *held;
    copy.status = copy.status == older::ToDoItemDTO::completeStatus ? older::ToDoItemDTO::notStartedStatus
                                                                    : older::ToDoItemDTO::completeStatus;
    return writeRowStatus(copy);
}

bool ToDosViewController::setRowStatus(double id, int status)
{
    const auto held = m_deps.model->findCachedToDoItemWithID(qint64(id));
    if (!held || m_segment != 0 || status < 0 || status > 2)
        return false;
    older::ToDoItemDTO copy = *held;
    copy.status = std::uint64_t(status);
    return writeRowStatus(copy);
}

bool ToDosViewController::deleteRowToDo(double id, bool allOccurrences)
{
    const auto held = m_deps.model->findCachedToDoItemWithID(qint64(id));
    if (!held || !m_deps.model->isCurrentUserTheCreatorOf(*held))
        return false;
    const bool all = allOccurrences && held->recurringId >= 1;
    // A detail showing it closes once the list no longer holds it; the rest of a series goes with a reload.
    return m_request->run([this, toDo = *held, all] { return m_deps.model->deleteToDo(toDo, all); },
        [this, all] {
            if (all)
                reload();
        });
}

bool ToDosViewController::writeRowStatus(const older::ToDoItemDTO &toDo)
{
    const bool started = m_request->run(
        [this, copy = toDo] {
            m_busyId = copy.toDoId;
            rebuildList();
            return m_deps.model->updateToDoStatus(copy);
        },
        [this] {
            m_busyId = 0;
            rebuildList();
        },
        [this](const std::exception_ptr &) {
            m_busyId = 0;
            rebuildList();
        });
    return started;
}

bool ToDosViewController::setDetailStatus(int status)
{
    const auto held = m_deps.model->findCachedToDoItemWithID(m_detailId);
    if (!held || status < 0 || status > 2 || !m_detailCanChangeStatus || held->status == std::uint64_t(status))
        return false;
    older::ToDoItemDTO copy = *held;
    copy.status = std::uint64_t(status);
    return m_request->run([this, copy] { return m_deps.model->updateToDoStatus(copy); });
}

bool ToDosViewController::addComment(const QString &text)
{
    const QString trimmed = text.trimmed();
    const auto toDo = m_deps.model->findCachedToDoItemWithID(m_detailId);
    if (trimmed.isEmpty() || !toDo)
        return false;
    older::ToDoCommentDTO comment;
    comment.ownerId = m_deps.model->userId();
    comment.ownerName = m_deps.environment->userFullName();
    comment.text = trimmed;
    comment.createDate = Instant::now();
    return m_request->run([this, comment, toDo = *toDo] { return m_deps.model->addComment(comment, toDo); });
}

bool ToDosViewController::deleteDetailToDo(bool allOccurrences)
{
    const auto toDo = m_deps.model->findCachedToDoItemWithID(m_detailId);
    return toDo && deleteToDoAndClose(*toDo, allOccurrences);
}

bool ToDosViewController::deleteFromForm(bool allOccurrences)
{
    return formCanDelete() && deleteToDoAndClose(*m_editOriginal, allOccurrences);
}

bool ToDosViewController::deleteToDoAndClose(const older::ToDoItemDTO &toDo, bool allOccurrences)
{
    if (!m_deps.model->isCurrentUserTheCreatorOf(toDo))
        return false;
    const bool all = allOccurrences && toDo.recurringId >= 1;
    // A failure keeps the form (and the detail) open as they were.
    return m_request->run([this, toDo, all] { return m_deps.model->deleteToDo(toDo, all); },
        [this, all] {
            if (m_draft)
                cancelForm();
            closeDetail();
            // The other occurrences of a series go only with a reload.
            if (all)
                reload();
        });
}

// ---------------------------------------------------------------- create form

bool ToDosViewController::openCreate()
{
    if (m_draft)
        return false;
    m_editOriginal.reset();
    older::ToDoItemDTO toDo;
    toDo.status = older::ToDoItemDTO::notStartedStatus;
    toDo.priority = 2;
    toDo.reminder = false;
    toDo.recurringId = -1;
    toDo.statusChangeNotification = false;
    toDo.assigneeId = m_deps.model->userId();
    toDo.creatorId = toDo.assigneeId;
    toDo.dueDate = Instant::now().addingSeconds(3600);
    m_draft = toDo;
    ++m_formGeneration;
    rebuildFormPhotos();
    m_subjectText.clear();
    m_subjectTyped = false;
    m_alertChoice = AlertChoice{};
    m_recurrence.reset();
    m_picker = NoPicker;
    rebuildForm();
    // The employees are asked for while the form opens; the chooser waits for them.
    const QPointer<ToDosViewController> self(this);
    auto load = m_deps.model->loadAssignable(KVDataCacheRefreshPolicy::ifExpired);
    QCoro::connect(std::move(load), this, [self](bool) {
        if (self && self->m_draft)
            self->rebuildForm();
    });
    return true;
}

bool ToDosViewController::openEdit()
{
    const auto held = m_deps.model->findCachedToDoItemWithID(m_detailId);
    if (m_draft || !held)
        return false;
    // The form works on a copy; the held to-do changes only once the server took the changes.
    m_editOriginal = *held;
    m_draft = *held;
    ++m_formGeneration;
    rebuildFormPhotos();
    m_subjectText = held->subject.value_or(QString());
    m_subjectTyped = false;
    m_alertChoice = held->reminder ? alertChoiceOf(held->reminderUnit, held->reminderValue) : AlertChoice{};
    m_recurrence.reset();
    if (held->recurringId >= 1 && held->recurringItem)
        m_recurrence = ToDoRecurrence::fromDTO(*held->recurringItem);
    m_picker = NoPicker;
    rebuildForm();
    return true;
}

bool ToDosViewController::formSubjectEditable() const
{
    return m_draft && (!m_editOriginal || m_deps.model->isCurrentUserTheCreatorOf(*m_editOriginal));
}

bool ToDosViewController::formCanDelete() const
{
    return formEditing() && m_deps.model->isCurrentUserTheCreatorOf(*m_editOriginal);
}

bool ToDosViewController::mayChangeInForm(const QString &key) const
{
    if (!m_draft)
        return false;
    if (!m_editOriginal)
        return key != toDoFormStatus && (key != toDoFormAssignee || offersAssignedSegment());
    const bool creator = m_deps.model->isCurrentUserTheCreatorOf(*m_editOriginal);
    const bool assignee = m_deps.model->userId() == m_editOriginal->assigneeId;
    if (key == toDoFormStatus || key == toDoFormAlert)
        return assignee;
    if (key == toDoFormDue || key == toDoFormPriority || key == toDoFormNotify)
        return creator;
    // Who takes it and how it recurs are fixed once it exists.
    return false;
}

void ToDosViewController::cancelForm()
{
    // Photos picked for this form and never sent are not kept.
    if (m_draft && m_draft->photoInfo)
        for (const auto &photo : *m_draft->photoInfo)
            if (photo.photoId == 0 && !toDoLocalPhotoSource(photo.fileURL, photoFolder()).isEmpty())
                QFile::remove(QUrl(*photo.fileURL).toLocalFile());
    ++m_formGeneration;
    m_photoChooserOpen = false;
    m_draft.reset();
    m_editOriginal.reset();
    m_formPhotos.setItems({});
    Q_EMIT photosChanged();
    m_editing.reset();
    m_picker = NoPicker;
    Q_EMIT formChanged();
    Q_EMIT editorChanged();
}

bool ToDosViewController::canSave() const
{
    if (!m_draft || m_request->isBusy())
        return false;
    // An edit starts savable; the subject rule holds once the subject was touched.
    return (m_editOriginal && !m_subjectTyped) || !trimmedSubject(m_subjectText).isEmpty();
}

QString ToDosViewController::editSubject(int start, int length, const QString &replacement)
{
    if (!m_draft)
        return {};
    if (!formSubjectEditable())
        return m_subjectText;
    const SubjectEdit edit = todos::editSubject(m_subjectText, start, length, replacement);
    m_subjectText = edit.text;
    m_draft->subject = edit.subject;
    m_subjectTyped = true;
    Q_EMIT formChanged();
    return m_subjectText;
}

void ToDosViewController::rebuildForm()
{
    if (!m_draft)
        return;
    const older::ToDoItemDTO &toDo = *m_draft;
    const bool editing = m_editOriginal.has_value();
    QList<FormRow> rows;
    FormRow assignee;
    assignee.key = toDoFormAssignee;
    if (editing) {
        assignee.title = localized("Assigned By");
        assignee.value = toDo.creatorName.value_or(localized("No Name"));
        assignee.enabled = false;
    } else {
        assignee.title = localized("Assigned To");
        const auto employee = m_deps.model->assignableWithID(toDo.assigneeId);
        assignee.value = toDo.assigneeName.value_or(employee ? employee->fullName() : localized("No Name"));
        assignee.enabled = mayChangeInForm(toDoFormAssignee) && m_deps.model->assignables().size() > 1;
        assignee.disclosure = assignee.enabled;
    }
    rows << assignee;
    FormRow due;
    due.key = toDoFormDue;
    due.title = localized("Due");
    due.value = dueText(toDo.dueDate);
    due.enabled = mayChangeInForm(toDoFormDue);
    due.disclosure = due.enabled;
    rows << due;
    if (editing) {
        FormRow status;
        status.key = toDoFormStatus;
        status.title = localized("Status");
        status.value = toDoStatusTitle(toDo.status);
        status.enabled = mayChangeInForm(toDoFormStatus);
        rows << status;
    }
    FormRow priority;
    priority.key = toDoFormPriority;
    priority.title = localized("Priority");
    priority.value = toDoPriorityTitle(toDo.priority);
    priority.enabled = mayChangeInForm(toDoFormPriority);
    rows << priority;
    FormRow alert;
    alert.key = toDoFormAlert;
    alert.title = localized("Alert");
    alert.value = alertText(toDo.reminder, m_alertChoice);
    alert.enabled = mayChangeInForm(toDoFormAlert);
    alert.disclosure = alert.enabled;
    rows << alert;
    FormRow recurrence;
    recurrence.key = toDoFormRecurrence;
    recurrence.title = localized("Recurring To-Do");
    recurrence.value = m_recurrence ? recurrenceSummary(*m_recurrence, storeZone()) : localized("None Listed");
    recurrence.enabled = mayChangeInForm(toDoFormRecurrence);
    recurrence.disclosure = recurrence.enabled;
    rows << recurrence;
    // Only the creator hears of status changes; the switch is not shown to anybody else.
    if (!editing || mayChangeInForm(toDoFormNotify)) {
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

void ToDosViewController::onFormTap(const QString &key)
{
    if (!mayChangeInForm(key))
        return;
    if (key == toDoFormStatus) {
        // Not started, in progress, complete, not started.
        m_draft->status = (std::min<std::uint64_t>(m_draft->status, 2) + 1) % 3;
        rebuildForm();
    } else if (key == toDoFormPriority) {
        // Normal, low, high, normal.
        static constexpr std::array<std::int64_t, 3> next{2, 0, 1};
        m_draft->priority = next.at(std::size_t(std::clamp<std::int64_t>(m_draft->priority, 0, 2)));
        rebuildForm();
    } else if (key == toDoFormAssignee) {
        // The chooser's stand-in: the next employee who may take to-dos.
        const auto &people = m_deps.model->assignables();
        if (people.empty())
            return;
        std::size_t at = 0;
        for (std::size_t i = 0; i < people.size(); ++i)
            if (std::int64_t(people[i].employeeID) == m_draft->assigneeId)
                at = (i + 1) % people.size();
        m_draft->assigneeId = std::int64_t(people[at].employeeID);
        m_draft->assigneeName = people[at].fullName();
        rebuildForm();
    } else if (key == toDoFormDue) {
        const QTimeZone zone = storeZone();
        const QDateTime due = QDateTime::fromMSecsSinceEpoch(qint64(m_draft->dueDate.toUDate()), zone);
        m_pickerOpened = Instant::now();
        m_pickerDay = due.date();
        m_pickerHour = due.time().hour();
        m_pickerMinute = due.time().minute();
        m_picker = DuePicker;
        Q_EMIT formChanged();
    } else if (key == toDoFormAlert) {
        m_draft->reminder = true;
        m_picker = AlertPicker;
        rebuildForm();
    } else if (key == toDoFormRecurrence) {
        m_editing = m_recurrence.value_or(ToDoRecurrence::defaults(ToDoRecurrence::daily));
        Q_EMIT editorChanged();
    }
}

void ToDosViewController::onFormSwitch(const QString &key, bool on)
{
    if (mayChangeInForm(key) && key == toDoFormNotify) {
        m_draft->statusChangeNotification = on;
        rebuildForm();
    }
}

void ToDosViewController::closePicker()
{
    m_picker = NoPicker;
    Q_EMIT formChanged();
}

QDate ToDosViewController::pickerFirstDay() const
{
    return storeDay(Instant::now(), storeZone());
}

void ToDosViewController::pickDueDay(QDate day)
{
    if (!day.isValid() || day < pickerFirstDay())
        return;
    m_pickerDay = day;
    Q_EMIT formChanged();
}

void ToDosViewController::shiftDueDay(int days)
{
    pickDueDay(m_pickerDay.addDays(days));
}

QString ToDosViewController::pickerDayText() const
{
    return QLocale().toString(m_pickerDay, QStringLiteral("ddd, MMM d, yyyy"));
}

void ToDosViewController::pickDueTime(int hour, int minute)
{
    m_pickerHour = std::clamp(hour, 0, 23);
    m_pickerMinute = std::clamp(minute, 0, 59);
    Q_EMIT formChanged();
}

void ToDosViewController::confirmDueDate()
{
    if (!m_draft || m_picker != DuePicker)
        return;
    // Never a due time in the past: not before the moment Done is pressed.
    m_draft->dueDate
        = dueDateOf(m_pickerDay, m_pickerHour, m_pickerMinute, storeZone(), std::max(m_pickerOpened, Instant::now()));
    m_picker = NoPicker;
    rebuildForm();
}

QStringList ToDosViewController::alertNumberTexts() const
{
    QStringList texts;
    for (int n : alertNumbers(m_alertChoice.unit))
        texts << QString::number(n);
    return texts;
}

QString ToDosViewController::alertPreview() const
{
    return alertText(true, m_alertChoice);
}

void ToDosViewController::pickAlertUnit(int unit)
{
    if (unit < 0 || unit > 3)
        return;
    m_alertChoice.unit = AlertUnit(unit);
    m_alertChoice.row = 0;
    Q_EMIT formChanged();
}

void ToDosViewController::pickAlertRow(int row)
{
    const int rows = int(alertNumbers(m_alertChoice.unit).size());
    m_alertChoice.row = std::clamp(row, 0, rows - 1);
    Q_EMIT formChanged();
}

void ToDosViewController::confirmAlert()
{
    if (!m_draft)
        return;
    m_draft->reminder = true;
    m_draft->reminderUnit = int(m_alertChoice.unit);
    m_draft->reminderValue = reminderValueOf(m_alertChoice);
    m_picker = NoPicker;
    rebuildForm();
}

void ToDosViewController::removeAlert()
{
    if (!m_draft)
        return;
    m_draft->reminder = false;
    m_alertChoice = AlertChoice{};
    m_picker = NoPicker;
    rebuildForm();
}

bool ToDosViewController::saveForm()
{
    if (!canSave())
        return false;
    older::ToDoItemDTO toDo = *m_draft;
    if (toDo.reminder) {
        toDo.reminderUnit = int(m_alertChoice.unit);
        toDo.reminderValue = reminderValueOf(m_alertChoice);
    }
    if (m_editOriginal)
        return m_request->run([this, toDo] { return runUpdate(toDo); });
    if (m_recurrence) {
        toDo.recurringId = 1;
        toDo.recurringItem = m_recurrence->toDTO();
    }
    return m_request->run([this, toDo] { return runCreate(toDo); });
}

QCoro::Task<void> ToDosViewController::runUpdate(older::ToDoItemDTO toDo)
{
    // A failed step keeps the form open with the user's changes; the steps after it are not sent.
    auto update = m_deps.model->updateToDo(toDo);
    if (!co_await m_request->attempt(std::move(update)))
        co_return;
    const std::optional<older::ToDoItemDTO> before = m_editOriginal;
    // Photos the user removed go first, then the new ones one after another. Held photos carry no
    // address (it is asked for when shown), so a photo is known by its server id; a new one has none.
    std::vector<std::int64_t> removed;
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
        if (!deleted || !*deleted) {
            if (deleted)
                m_alerts->present(KVErrorAlertControllerFactory::errorAlertControllerWithTitle(
                    localized("Unable to delete the photo"), localized("Please try again.")));
            co_return;
        }
    }
    auto upload = uploadNewPhotos(toDo);
    if (!co_await std::move(upload))
        co_return;
    // The detail shows what the server now holds, even when that reload failed.
    auto details = m_deps.model->loadDetailsForToDo(toDo.toDoId);
    const auto loaded = co_await m_request->attempt(std::move(details));
    Q_UNUSED(loaded);
    m_draft.reset();
    m_editOriginal.reset();
    m_formPhotos.setItems({});
    m_picker = NoPicker;
    Q_EMIT formChanged();
    rebuildDetail();
    scheduleAlerts();
    Q_EMIT updated(toDo.toDoId);
    if (m_detailId == toDo.toDoId && loaded && loaded->fresh) {
        auto addresses = loadPhotoAddresses(toDo.toDoId);
        co_await std::move(addresses);
    }
}

QCoro::Task<void> ToDosViewController::runCreate(older::ToDoItemDTO toDo)
{
    auto create = m_deps.model->createToDo(toDo);
    const auto id = co_await m_request->attempt(std::move(create));
    // A failed create keeps the form open with everything entered.
    if (!id)
        co_return;
    toDo.toDoId = *id;
    // The to-do exists even when a photo after it fails; the rest are then not sent.
    auto upload = uploadNewPhotos(toDo);
    const bool uploaded = co_await std::move(upload);
    Q_UNUSED(uploaded);
    m_draft.reset();
    m_formPhotos.setItems({});
    m_picker = NoPicker;
    Q_EMIT formChanged();
    Q_EMIT created(*id);
    if (toDo.reminder) {
        LocalNotificationRequest alert;
        alert.identifier = QStringLiteral("todo-%1").arg(*id);
        alert.title = localized("To-Do Alert");
        alert.body = toDo.subject.value_or(QString());
        const Instant fire = toDo.dueDate.addingSeconds(-alertLeadSeconds(toDo.reminderUnit, toDo.reminderValue));
        alert.fireDate = QDateTime::fromMSecsSinceEpoch(qint64(fire.toUDate()), Qt::UTC);
        m_deps.environment->scheduleAlert(alert);
    }
    loadList(KVDataCacheRefreshPolicy::always);
}

QCoro::Task<bool> ToDosViewController::uploadNewPhotos(older::ToDoItemDTO toDo)
{
    if (!toDo.photoInfo)
        co_return true;
    for (const auto &photo : *toDo.photoInfo) {
        if (photo.photoId != 0)
            continue;
        auto upload = m_deps.model->addPhoto(photo, toDo);
        const auto photoId = co_await m_request->attempt(std::move(upload));
        if (!photoId || *photoId == 0) {
            if (photoId)
                m_alerts->present(KVErrorAlertControllerFactory::errorAlertControllerWithTitle(
                    localized("Unable to upload the photo"), localized("Please try again.")));
            co_return false;
        }
    }
    co_return true;
}

// ---------------------------------------------------------------- photos

QString ToDosViewController::photoFolder() const
{
    return m_deps.photoFolder.isEmpty() ? QDir(QDir::tempPath()).filePath(QStringLiteral("ToDo")) : m_deps.photoFolder;
}

void ToDosViewController::rebuildFormPhotos()
{
    QList<ToDoPhotoRow> rows;
    if (m_draft && m_draft->photoInfo) {
        // A photo already on the server shows from the address the detail found for it.
        const QList<ToDoPhotoRow> shown = m_photos.items();
        for (const auto &photo : *m_draft->photoInfo) {
            ToDoPhotoRow row;
            row.photoId = photo.photoId;
            if (photo.photoId == 0) {
                row.key = photo.fileURL.value_or(QString());
                row.source = toDoLocalPhotoSource(photo.fileURL, photoFolder());
            } else {
                for (const auto &old : shown)
                    if (old.photoId == photo.photoId)
                        row.source = old.source;
            }
            rows << row;
        }
    }
    m_formPhotos.setItems(rows);
    Q_EMIT photosChanged();
}

void ToDosViewController::choosePhoto()
{
    if (!m_draft)
        return;
    const int held = int(m_draft->photoInfo ? m_draft->photoInfo->size() : 0);
    if (held + m_pendingPhotos >= toDoPhotoLimit) {
        m_alerts->present(KVErrorAlertControllerFactory::errorAlertControllerWithTitle(
            localized("A to-do can hold at most 10 photos."), QString()));
        return;
    }
    // No camera on this platform: photos come from the pictures folder.
    const QString library = m_deps.photoLibrary.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)
        : m_deps.photoLibrary;
    m_photoChoices = toDoPhotoChoices(library);
    m_photoChooserOpen = true;
    Q_EMIT photosChanged();
}

void ToDosViewController::closePhotoChooser()
{
    if (!m_photoChooserOpen)
        return;
    m_photoChooserOpen = false;
    Q_EMIT photosChanged();
}

bool ToDosViewController::addPhotoFile(const QString &fileURL)
{
    closePhotoChooser();
    const QUrl url(fileURL);
    if (!m_draft || !url.isLocalFile())
        return false;
    const int held = int(m_draft->photoInfo ? m_draft->photoInfo->size() : 0);
    if (held + m_pendingPhotos >= toDoPhotoLimit)
        return false;
    ++m_pendingPhotos;
    Q_EMIT photosChanged();
    // Reading, scaling and writing run on a worker; the form's photos change only here, on the main thread.
    const QPointer<ToDosViewController> self(this);
    const std::uint64_t generation = m_formGeneration;
    QThreadPool::globalInstance()->start([self, source = url.toLocalFile(), folder = photoFolder(), generation] {
        auto photo = prepareToDoPhoto(source, folder);
        if (!self) {
            if (photo && photo->fileURL)
                QFile::remove(QUrl(*photo->fileURL).toLocalFile());
            return;
        }
        QMetaObject::invokeMethod(
            self.get(),
            [self, generation, photo = std::move(photo)]() mutable {
                if (self)
                    self->photoPrepared(generation, std::move(photo));
            },
            Qt::QueuedConnection);
    });
    return true;
}

void ToDosViewController::photoPrepared(std::uint64_t generation, std::optional<older::TarnleyPhotoDTO> photo)
{
    --m_pendingPhotos;
    if (generation != m_formGeneration || !m_draft) {
        if (photo && photo->fileURL)
            QFile::remove(QUrl(*photo->fileURL).toLocalFile());
        Q_EMIT photosChanged();
        return;
    }
    if (!photo) {
        m_alerts->present(KVErrorAlertControllerFactory::errorAlertControllerWithTitle(
            localized("Unable to add the photo"), localized("The picture could not be read.")));
        Q_EMIT photosChanged();
        return;
    }
    if (!m_draft->photoInfo)
        m_draft->photoInfo.emplace();
    m_draft->photoInfo->push_back(std::move(*photo));
    m_draft->hasPhotos = true;
    rebuildFormPhotos();
}

void ToDosViewController::removeFormPhoto(int index)
{
    if (!m_draft || !m_draft->photoInfo || index < 0 || index >= int(m_draft->photoInfo->size()))
        return;
    const auto removed = m_draft->photoInfo->begin() + index;
    if (removed->photoId == 0 && !toDoLocalPhotoSource(removed->fileURL, photoFolder()).isEmpty())
        QFile::remove(QUrl(*removed->fileURL).toLocalFile());
    m_draft->photoInfo->erase(removed);
    rebuildFormPhotos();
}

void ToDosViewController::openPhotoViewer(int index)
{
    if (index < 0 || index >= viewerCount())
        return;
    m_viewerIndex = index;
    Q_EMIT viewerChanged();
}

void ToDosViewController::showPhoto(int index)
{
    if (m_viewerIndex < 0 || index < 0 || index >= viewerCount() || index == m_viewerIndex)
        return;
    m_viewerIndex = index;
    Q_EMIT viewerChanged();
}

void ToDosViewController::closePhotoViewer()
{
    if (m_viewerIndex < 0)
        return;
    m_viewerIndex = -1;
    Q_EMIT viewerChanged();
}

QString ToDosViewController::viewerSource() const
{
    return m_viewerIndex >= 0 && m_viewerIndex < viewerCount() ? m_photos.items().at(m_viewerIndex).source : QString();
}

QString ToDosViewController::viewerTimeText() const
{
    const auto toDo = m_deps.model->findCachedToDoItemWithID(m_detailId);
    if (m_viewerIndex < 0 || !toDo || !toDo->photoInfo || m_viewerIndex >= int(toDo->photoInfo->size()))
        return {};
    const std::uint64_t taken = toDo->photoInfo->at(std::size_t(m_viewerIndex)).timestamp;
    // A photo without a capture time shows none.
    if (taken == 0)
        return {};
    return KVDateTimeFormatter::initMonthDayYearHourMinutePeriodTimeZone(QString::fromUtf8(storeZone().id()))
        .stringFromDate(Instant::fromMilliseconds(double(taken)));
}

void ToDosViewController::scheduleAlerts()
{
    const Instant now = Instant::now();
    for (const auto &toDo : m_deps.model->myToDos()) {
        if (!toDo.reminder || toDo.status == older::ToDoItemDTO::completeStatus)
            continue;
        const Instant fire = toDo.dueDate.addingSeconds(-alertLeadSeconds(toDo.reminderUnit, toDo.reminderValue));
        if (fire < now)
            continue;
        LocalNotificationRequest alert;
        alert.identifier = QStringLiteral("todo-%1").arg(toDo.toDoId);
        alert.title = localized("To-Do Alert");
        alert.body = toDo.subject.value_or(QString());
        alert.fireDate = QDateTime::fromMSecsSinceEpoch(qint64(fire.toUDate()), Qt::UTC);
        m_deps.environment->scheduleAlert(alert);
    }
}

// ---------------------------------------------------------------- recurrence editor

int ToDosViewController::recurrenceKind() const
{
    return m_editing ? m_editing->recurringType : 0;
}

int ToDosViewController::recurrenceInterval() const
{
    return m_editing ? m_editing->interval : 1;
}

int ToDosViewController::recurrenceIntervalChoices() const
{
    return intervalChoices(recurrenceKind());
}

bool ToDosViewController::recurrenceByWeek() const
{
    return m_editing && m_editing->byWeek;
}

QList<int> ToDosViewController::recurrenceDays() const
{
    QList<int> days;
    if (m_editing)
        for (int d : m_editing->days)
            days << d;
    return days;
}

QList<int> ToDosViewController::recurrenceRowKinds() const
{
    QList<int> kinds;
    for (const RecurrenceRow row : recurrenceRows(recurrenceKind()))
        kinds << int(row);
    return kinds;
}

int ToDosViewController::recurrenceDayMask() const
{
    int mask = 0;
    for (int day : recurrenceDays())
        mask |= 1 << std::clamp(day, 0, 30);
    return mask;
}

int ToDosViewController::recurrenceRowMask() const
{
    int mask = 0;
    for (int kind : recurrenceRowKinds())
        mask |= 1 << kind;
    return mask;
}

bool ToDosViewController::recurrenceEndsOnDate() const
{
    return m_editing && m_editing->afterDate;
}

int ToDosViewController::recurrenceOccurrences() const
{
    return m_editing ? m_editing->occurrences : 1;
}

QString ToDosViewController::recurrenceValueText() const
{
    return m_editing ? repeatValueText(*m_editing) : QString();
}

QString ToDosViewController::recurrenceEndText() const
{
    return m_editing ? endValueText(*m_editing, storeZone()) : QString();
}

QString ToDosViewController::recurrenceSummaryText() const
{
    return m_editing ? recurrenceSummary(*m_editing, storeZone()) : QString();
}

void ToDosViewController::setRecurrenceKind(int kind)
{
    if (!m_editing || kind < 0 || kind > 3 || kind == m_editing->recurringType)
        return;
    m_editing = ToDoRecurrence::defaults(kind);
    Q_EMIT editorChanged();
}

void ToDosViewController::setRecurrenceInterval(int interval)
{
    if (!m_editing)
        return;
    m_editing->interval = std::clamp(interval, 1, intervalChoices(m_editing->recurringType));
    Q_EMIT editorChanged();
}

void ToDosViewController::setRecurrenceByWeek(bool byWeek)
{
    if (!m_editing)
        return;
    todos::setRepeatByWeek(*m_editing, byWeek);
    Q_EMIT editorChanged();
}

void ToDosViewController::toggleRecurrenceWeekday(int weekday)
{
    if (!m_editing)
        return;
    toggleWeekday(*m_editing, weekday);
    Q_EMIT editorChanged();
}

void ToDosViewController::setRecurrenceEndsOnDate(bool onDate)
{
    if (!m_editing)
        return;
    const QTimeZone zone = storeZone();
    // One year after today, at noon in the store's zone.
    const QDateTime noon(storeDay(Instant::now(), zone).addYears(1), QTime(12, 0), zone);
    setEndsOnDate(*m_editing, onDate, Instant::fromMilliseconds(double(noon.toMSecsSinceEpoch())));
    Q_EMIT editorChanged();
}

void ToDosViewController::setRecurrenceOccurrences(int occurrences)
{
    if (!m_editing)
        return;
    m_editing->occurrences = std::clamp(occurrences, 1, 99);
    Q_EMIT editorChanged();
}

void ToDosViewController::setRecurrenceMonthDay(int day)
{
    if (!m_editing)
        return;
    m_editing->day = std::clamp(day, 1, m_editing->byWeek ? 7 : 28);
    Q_EMIT editorChanged();
}

void ToDosViewController::setRecurrenceMonth(int month)
{
    if (!m_editing)
        return;
    m_editing->month = std::clamp(month, 0, 11);
    Q_EMIT editorChanged();
}

void ToDosViewController::setRecurrenceWeek(int week)
{
    if (!m_editing)
        return;
    m_editing->week = std::clamp(week, 1, 5);
    Q_EMIT editorChanged();
}

void ToDosViewController::setRecurrenceWeekday(int weekday)
{
    if (!m_editing)
        return;
    m_editing->day = std::clamp(weekday, 1, 7);
    Q_EMIT editorChanged();
}

void ToDosViewController::confirmRecurrence()
{
    if (!m_editing)
        return;
    m_recurrence = m_editing;
    m_editing.reset();
    Q_EMIT editorChanged();
    rebuildForm();
}

void ToDosViewController::removeRecurrence()
{
    m_recurrence.reset();
    m_editing.reset();
    Q_EMIT editorChanged();
    rebuildForm();
}

void ToDosViewController::closeRecurrence()
{
    m_editing.reset();
    Q_EMIT editorChanged();
}

} // namespace kv::todos
