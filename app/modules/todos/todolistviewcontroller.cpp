#include "todolistviewcontroller.h"

#include "tododetailviewcontroller.h"
#include "todoformviewcontroller.h"
#include "todomodel.h"
#include "todosenvironment.h"

#include "foundation/kvdatetimeformatter.h"
#include "foundation/localized.h"
#include "shell/deeplinking/deeplinkingtransitioncoordinator.h"
#include "shell/shiftlocation/localnotifications.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/scene/screenrequest.h"
#include "uicore/alerts/kverroralertcontrollerfactory.h"
#include "uicore/reveal/revealfrontviewcontroller.h"

#include <QCoro/QCoroTask>
#include <QDateTime>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv::todos {

ToDoListViewController::ToDoListViewController(Dependencies deps, QObject *parent)
    : KVModuleMasterViewController(parent)
    , m_deps(std::move(deps))
    , m_alerts(new AlertPresenter(this))
    , m_request(std::make_unique<ScreenRequest>(this, m_alerts))
    // The list's load shows no alert (a failure shows as the problem-loading banner); the front's busy
    // animation runs while it loads.
    , m_loadRequest(std::make_unique<ScreenRequest>(this))
    , m_detail(new ToDoDetailViewController({m_deps.model, m_deps.environment, m_deps.isPad}, this))
    , m_form(new ToDoFormViewController(
          {m_deps.model, m_deps.environment, m_deps.isPad, m_deps.photoLibrary, m_deps.photoFolder}, this))
{
    connect(m_deps.model.get(), &ToDoModel::toDosChanged, this, &ToDoListViewController::rebuildList);
    connect(m_loadRequest.get(), &ScreenRequest::busyChanged, this, &ToDoListViewController::loadBusyChanged);
    connect(m_request.get(), &ScreenRequest::subjectChanged, this, &ToDoListViewController::rebuildList);
    // Queued: the detail's request has settled before the next one starts.
    connect(m_detail->request(), &ScreenRequest::busyChanged, this, &ToDoListViewController::detailBusyChanged,
        Qt::QueuedConnection);
    m_detail->setEditor([this](std::int64_t toDoId, const QHash<qint64, QString> &shownPhotos) {
        const auto held = m_deps.model->findCachedToDoItemWithID(toDoId);
        return held && m_form->openEdit(*held, shownPhotos);
    });
    connect(m_detail, &ToDoDetailViewController::deleted, this, [this](bool allOccurrences) {
        // The other occurrences of a series go only with a reload.
        if (allOccurrences)
            reload();
        else
            selectFirstRow();
    });
    connect(m_form, &ToDoFormViewController::created, this, [this] { loadList(KVDataCacheRefreshPolicy::always); });
    connect(m_form, &ToDoFormViewController::updated, this, [this](qint64 toDoId) {
        m_detail->showSaved(toDoId);
        scheduleAlerts();
        // Moved out of the list on show (a due day too far ahead, a filter it no longer passes): a tablet's
        // pane takes the first to-do.
        if (m_deps.isPad && std::ranges::none_of(m_rows.items(), [toDoId](const ToDoListRow &row) {
                return row.kind == ToDoListRow::toDo && row.toDoId == toDoId;
            }))
            selectFirstRow();
    });
    connect(m_form, &ToDoFormViewController::deleted, this, [this](qint64 toDoId, bool allOccurrences) {
        if (m_detail->toDoId() == toDoId)
            m_detail->close();
        if (allOccurrences)
            reload();
        else
            selectFirstRow();
    });
}

ToDoListViewController::~ToDoListViewController() = default;

void ToDoListViewController::viewDidLoad()
{
    KVModuleMasterViewController::viewDidLoad();
    m_deps.environment->logToDoViewed();
    m_deps.environment->trackScreen(u"QTL My ToDos List View Screen"_s);
    setModuleTitle(localized("ToDo"));
    // A link that arrives while the module is open is handed to the front.
    watchFront();
    connect(this, &KVModuleViewController::revealFrontViewControllerChanged, this, &ToDoListViewController::watchFront);
    loadList(toDoLinkPending() ? KVDataCacheRefreshPolicy::always : KVDataCacheRefreshPolicy::ifExpired);
}

void ToDoListViewController::didBecomeActiveNotification(const Notification &notification)
{
    KVModuleMasterViewController::didBecomeActiveNotification(notification);
    // Back in the app: stale lists are loaded again (at once when a link waits); fresh ones stay.
    if (m_loaded)
        loadList(toDoLinkPending() ? KVDataCacheRefreshPolicy::always : KVDataCacheRefreshPolicy::ifExpired);
}

void ToDoListViewController::didStoreChangedNotification(const Notification &notification)
{
    KVModuleMasterViewController::didStoreChangedNotification(notification);
    // What shows belongs to the store left behind.
    if (m_form->isOpen())
        m_form->cancel();
    m_detail->close();
    reload();
}

bool ToDoListViewController::toDoLinkPending() const
{
    RevealFrontViewController *front = revealFrontViewController();
    return front && front->linkCoordinator().canConvert<DeepLinkingTransitionCoordinator>()
        && front->linkCoordinator().value<DeepLinkingTransitionCoordinator>().moduleID == AppModule::toDo;
}

void ToDoListViewController::loadBusyChanged()
{
    setFrontRefreshing(m_loadRequest->isBusy());
}

void ToDoListViewController::watchFront()
{
    if (RevealFrontViewController *front = revealFrontViewController())
        connect(front, &RevealFrontViewController::moduleInfoChanged, this, &ToDoListViewController::frontInfoChanged,
            Qt::UniqueConnection);
}

void ToDoListViewController::frontInfoChanged()
{
    // A link that came while the lists show is followed after a fresh load: the to-do may be new.
    if (m_loaded && toDoLinkPending())
        loadList(KVDataCacheRefreshPolicy::always);
}

bool ToDoListViewController::followPendingLink()
{
    RevealFrontViewController *front = revealFrontViewController();
    if (!front || !front->linkCoordinator().canConvert<DeepLinkingTransitionCoordinator>())
        return false;
    const auto link = front->linkCoordinator().value<DeepLinkingTransitionCoordinator>();
    if (link.moduleID != AppModule::toDo)
        return false;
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
        return true;
    }
    // The list shows what it was filtered to; the linked to-do must be among its rows.
    m_filter = ToDoFilter::showAll;
    m_segment = segment;
    rebuildList();
    if (m_form->isOpen())
        m_form->cancel();
    openToDo(std::int64_t(*link.objectId));
    return true;
}

void ToDoListViewController::selectFirstRow()
{
    if (!m_deps.isPad)
        return;
    for (const ToDoListRow &row : m_rows.items())
        if (row.kind == ToDoListRow::toDo) {
            openToDo(row.toDoId);
            return;
        }
    m_selectedIds.at(std::size_t(m_segment)) = 0;
    m_detail->close();
}

void ToDoListViewController::refreshControlAction()
{
    reload();
}

void ToDoListViewController::reload()
{
    loadList(KVDataCacheRefreshPolicy::always);
}

QTimeZone ToDoListViewController::storeZone() const
{
    return toDoStoreZone(m_deps.environment->storeTimeZone());
}

bool ToDoListViewController::offersAssignedSegment() const
{
    return m_deps.environment->mayAssign();
}

QStringList ToDoListViewController::filterTitles() const
{
    return {localized("ToDoFilterItemShowAll"), localized("Overdue"), localized("ToDoFilterItemStatusNotStarted"),
        localized("ToDoFilterItemStatusInProgress"), localized("ToDoFilterItemPriorityHigh")};
}

bool ToDoListViewController::showsProblemLoading() const
{
    return m_loaded && (m_deps.model->isDataStale() || m_deps.model->dataLoadError());
}

void ToDoListViewController::loadList(KVDataCacheRefreshPolicy policy)
{
    // A load asked for while one runs is refused: the running one shows the lists fresh enough.
    m_loadRequest->run([this, policy] { return m_deps.model->loadToDoData(policy); },
        [this](const ToDoLoad &) {
            m_loaded = true;
            // The sections, the Overdue filter and the overdue marks read the moment of the last load, not the
            // moment of a later filter or write.
            m_timeNow = Instant::now();
            rebuildList();
            scheduleAlerts();
            // A tablet's detail pane shows the first to-do, unless a link names another.
            if (!followPendingLink())
                selectFirstRow();
            if (const auto date = m_deps.model->dataLoadDate())
                updateLastUpdated(QDateTime::fromMSecsSinceEpoch(qint64(date->toUDate()), Qt::UTC));
            // Stale or failed: the banner, with the date of the last load that passed.
            showLoadDataErrorBanner(&m_loadDataErrorView, m_deps.model->dataLoadDate(), showsProblemLoading());
        });
}

void ToDoListViewController::setSegment(int segment)
{
    const int wanted = segment == 1 && offersAssignedSegment() ? 1 : 0;
    if (wanted == m_segment)
        return;
    m_segment = wanted;
    rebuildList();
    // A tablet shows again the to-do last opened in this list while it is still listed, else its first.
    const std::int64_t remembered = m_selectedIds.at(std::size_t(m_segment));
    if (m_deps.isPad && remembered != 0 && std::ranges::any_of(m_rows.items(), [remembered](const ToDoListRow &row) {
            return row.kind == ToDoListRow::toDo && row.toDoId == remembered;
        }))
        openToDo(remembered);
    else
        selectFirstRow();
    m_deps.environment->trackScreen(
        m_segment == 1 ? u"QTL Assigned to Others List View Screen"_s : u"QTL My ToDos List View Screen"_s);
}

void ToDoListViewController::setFilter(int filter)
{
    if (filter < 0 || filter > int(ToDoFilter::highPriority) || filter == int(m_filter))
        return;
    m_filter = ToDoFilter(filter);
    // Another filter forgets the rows last opened in both lists.
    m_selectedIds = {};
    rebuildList();
    selectFirstRow();
    m_deps.environment->trackEvent(
        u"Filter ToDo"_s, filterTitles().value(filter), u"User Selects Done button with a filter option"_s);
}

void ToDoListViewController::filterShown()
{
    m_deps.environment->trackScreen(u"QTL ToDo Filter Screen"_s);
}

void ToDoListViewController::rowStatusMenuShown()
{
    m_deps.environment->trackEvent(
        u"My ToDos"_s, u"ToDo Status Menu"_s, u"Status option button selected to change ToDo status"_s);
}

void ToDoListViewController::rowDeleteMenuShown()
{
    if (m_segment == 1)
        m_deps.environment->trackEvent(u"Assigned to Others"_s, u"Assigned to Others ToDo Delete Menu"_s,
            u"Delete button selected to remove ToDo Assigned to Others"_s);
    else
        m_deps.environment->trackEvent(
            u"My ToDos"_s, u"ToDo Delete Menu"_s, u"Delete button selected to remove ToDo"_s);
}

void ToDoListViewController::rebuildList()
{
    const QTimeZone zone = storeZone();
    const int weekStart = m_deps.environment->weekStart();
    m_remainingDays = remainingDaysInThisWeek(weekdayOf(storeDay(m_timeNow, zone)), weekStart);
    const auto &source = m_segment == 0 ? m_deps.model->myToDos() : m_deps.model->otherToDos();
    const ToDoSections sections = buildSections(source, m_timeNow, zone, m_remainingDays, m_filter);
    const std::int64_t me = m_deps.model->userId();
    // The row whose status is on its way, as its request names it; none: 0, no to-do's id.
    const qint64 writing = m_request->subject().toLongLong();
    const QString zoneName = QString::fromUtf8(zone.id());
    // The Today header reads the store's day, the day the sections are built on.
    const QString todayTitle
        = KVDateTimeFormatter::initWeekdayMonthDayTimeZone(zoneName).stringFromDate(m_timeNow).toUpper();
    const QStringList titles{todayTitle, localized("ThisWorkWeekCaps"), localized("LaterCaps")};
    const QStringList empties{
        localized("ToDoEmptyToday"), localized("ToDoEmptyThisWorkWeek"), localized("ToDoEmptyLater")};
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
                row.roleText = assignee ? localized("AssignedByLabel") : localized("AssignedToLabel");
                row.nameText = (assignee ? toDo.creatorName : toDo.assigneeName).value_or(QString());
                row.dueText = toDoDueText(toDo.dueDate, m_timeNow, zone);
                row.complete = toDo.status == older::ToDoItemDTO::completeStatus;
                row.overdue = toDoIsOverdue(toDo, m_timeNow);
                const ToDoStatusLook look = toDoStatusLook(toDo, zone);
                row.statusText = look.text;
                row.statusColor = look.color;
                row.canComplete = m_segment == 0;
                row.offersStatus = m_segment == 0;
                row.offersDelete = m_deps.model->isCurrentUserTheCreatorOf(toDo);
                row.busy = writing == qint64(toDo.toDoId);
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

void ToDoListViewController::openToDo(const QString &toDoId)
{
    if (const auto id = qmlid::parse(toDoId))
        openToDo(*id);
}

void ToDoListViewController::openToDo(std::int64_t toDoId)
{
    // The last to-do asked for wins: one asked for while another loads follows it.
    if (m_detail->request()->isBusy()) {
        m_pendingOpenId = toDoId;
        return;
    }
    m_pendingOpenId = 0;
    if (m_detail->open(toDoId))
        m_selectedIds.at(std::size_t(m_segment)) = toDoId;
}

void ToDoListViewController::detailBusyChanged()
{
    if (m_detail->request()->isBusy() || m_pendingOpenId == 0)
        return;
    const std::int64_t next = m_pendingOpenId;
    m_pendingOpenId = 0;
    if (next != m_detail->toDoId())
        openToDo(next);
}

bool ToDoListViewController::completeToDo(const QString &toDoId)
{
    const auto id = qmlid::parse(toDoId);
    return id && completeToDo(*id);
}

bool ToDoListViewController::completeToDo(std::int64_t toDoId)
{
    // The row is found by its id, never by its place: the list may have moved since it was drawn.
    const auto held = m_deps.model->findCachedToDoItemWithID(toDoId);
    if (!held || m_segment != 0)
        return false;
    older::ToDoItemDTO copy = *held;
    copy.status = copy.status == older::ToDoItemDTO::completeStatus ? older::ToDoItemDTO::notStartedStatus
                                                                    : older::ToDoItemDTO::completeStatus;
    const bool started = writeRowStatus(copy);
    if (started)
        m_deps.environment->trackEvent(
            u"My ToDos"_s, u"ToDo Completion"_s, u"Button selected to mark ToDo Completion"_s);
    return started;
}

bool ToDoListViewController::setRowStatus(const QString &toDoId, int status)
{
    const auto id = qmlid::parse(toDoId);
    return id && setRowStatus(*id, status);
}

bool ToDoListViewController::setRowStatus(std::int64_t toDoId, int status)
{
    const auto held = m_deps.model->findCachedToDoItemWithID(toDoId);
    if (!held || m_segment != 0 || status < 0 || status > 2)
        return false;
    older::ToDoItemDTO copy = *held;
    copy.status = std::uint64_t(status);
    return writeRowStatus(copy);
}

bool ToDoListViewController::deleteRowToDo(const QString &toDoId, bool allOccurrences)
{
    const auto id = qmlid::parse(toDoId);
    return id && deleteRowToDo(*id, allOccurrences);
}

bool ToDoListViewController::deleteRowToDo(std::int64_t toDoId, bool allOccurrences)
{
    const auto held = m_deps.model->findCachedToDoItemWithID(toDoId);
    if (!held || !m_deps.model->isCurrentUserTheCreatorOf(*held))
        return false;
    const bool all = allOccurrences && held->recurringId >= 1;
    // A detail showing it closes once the list no longer holds it; the rest of a series goes with a reload.
    return m_request->run([this, toDo = *held, all] { return m_deps.model->deleteToDo(toDo, all); },
        [this, all] {
            if (all)
                reload();
            else
                selectFirstRow();
        });
}

bool ToDoListViewController::writeRowStatus(const older::ToDoItemDTO &toDo)
{
    // The request names the row it writes: the row looks busy from the request's start to its end.
    return m_request->runOn(
        QVariant::fromValue(qint64(toDo.toDoId)), [this, copy = toDo] { return m_deps.model->updateToDoStatus(copy); });
}

bool ToDoListViewController::openCreate()
{
    if (!m_form->openCreate())
        return false;
    m_deps.environment->trackEvent(u"Create ToDo"_s, u"Create ToDo"_s, u"Add icon selected to create a New ToDo"_s);
    return true;
}

void ToDoListViewController::scheduleAlerts()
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

} // namespace kv::todos
