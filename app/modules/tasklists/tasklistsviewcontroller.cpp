#include "tasklistsviewcontroller.h"

#include "tasklistdetailcontroller.h"
#include "tasklistdto.h"
#include "tasklistfollowupscontroller.h"
#include "tasklistmodel.h"
#include "tasklistsenvironment.h"
#include "tasklistsummarytexts.h"
#include "tasklisttaskrowcontroller.h"
#include "tasklisttemporaryfiles.h"

#include "datacache/kvdatamanager.h"
#include "foundation/localized.h"
#include "models/tasklistentries.h"
#include "models/tasklistlabelattachment.h"
#include "offline/tasklistsynchronizer.h"
#include "offline/tasklistsynchronizeradapter.h"
#include "shell/style/kvglobalproperties.h"
#include "shell/thermometers/kvbletempfacade.h"
#include "uicore/cells/sharedcells.h"
#include "uicore/reveal/revealfrontviewcontroller.h"

#include "mobilecore/util/notificationcenter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QQmlEngine>
#include <QTimeZone>

#include <algorithm>

namespace kv {

namespace {

/** A load's moment for the refresh control's "Updated" line; invalid (an empty line) before any load. */
QDateTime updatedDate(const std::optional<Instant> &loaded)
{
    return loaded ? QDateTime::fromMSecsSinceEpoch(qint64(loaded->toUDate()), QTimeZone::utc()) : QDateTime();
}

/** The Day section's active time: "inactive" on an earlier day, else until when the day's last list runs. */
QString dayActiveTime(const TaskListModel &model, const std::vector<TaskListsEntryPtr> &dayEntries, bool browsingPast)
{
    if (browsingPast)
        return localized("inactive");
    if (dayEntries.empty() || !dayEntries.back()->scheduleEnd)
        return {};
    // The end is the store's day and time.
    const QString zone = model.storeTimeZoneName();
    const Instant end = *dayEntries.back()->scheduleEnd;
    return QStringLiteral("%1 %2 @ %3")
        .arg(localized("active until"), KVGlobalProperties::templateFormatter(QStringLiteral("EEE"), zone).string(end),
            KVGlobalProperties::templateFormatter(QStringLiteral("h:mm a"), zone).string(end));
}

} // namespace

TaskListSynchronizer *taskListSynchronizerOf(KVDataManager *dataManager)
{
    if (!dataManager)
        return nullptr;
    auto *adapter
        = dynamic_cast<TaskListSynchronizerAdapter *>(dataManager->syncronizerForModule(TaskListModel::taskListModule));
    return adapter ? adapter->synchronizer() : nullptr;
}

TaskListsViewController::TaskListsViewController(Dependencies deps, QObject *parent)
    : KVModuleMasterViewController(parent), m_deps(std::move(deps))
{
    m_deps.followUps->setParent(this);
    m_deps.editor->setParent(this);
    m_deps.detail->setParent(this);
    for (NoDataCellModel *&cell : m_emptyCells) {
        cell = new NoDataCellModel(NoDataCellModel::Layout::Plain, this);
        QQmlEngine::setObjectOwnership(cell, QQmlEngine::CppOwnership);
    }
    connect(&m_alerts, &AlertPresenter::currentChanged, this, &TaskListsViewController::alertChanged);
    m_bannerRestored.setSingleShot(true);
    m_bannerRestored.setInterval(std::chrono::milliseconds(2400));
    connect(&m_bannerRestored, &QTimer::timeout, this, &TaskListsViewController::offlineBannerChanged);
    // The lists kept from an earlier visit say when they came.
    updateLastUpdated(updatedDate(m_deps.model->dataLoadDate()));
    connect(m_deps.model.get(), &TaskListModel::loadDataFinished, this, &TaskListsViewController::onLoad);
    // The banner follows the writes waiting in the offline queue.
    connect(m_deps.model.get(), &TaskListModel::noNetworkBannerChanged, this,
        &TaskListsViewController::updateOfflineBanner);
    updateOfflineBanner();
    // Offline, the lists never read on the device are covered; the covers follow the network as it goes.
    m_reachable = m_deps.environment->isReachable();
    m_deps.environment->followReachability(this, [this] {
        // The app closing: the caches the lists are drawn from may be gone with the data manager.
        if (!m_deps.dataManager)
            return;
        const bool reachable = m_deps.environment->isReachable();
        if (reachable == m_reachable)
            return;
        m_reachable = reachable;
        rebuildLists();
    });
    connect(m_deps.followUps, &TaskListFollowUpsController::linkedFollowUpMissing, this,
        &TaskListsViewController::followUpLinkMissing);
    // What the open list holds shows in its entry; its writes may wait in the offline queue.
    connect(m_deps.detail, &TaskListDetailController::listEdited, this, [this] {
        rebuildLists();
        updateOfflineBanner();
    });
    connect(m_deps.editor, &TaskListTaskRowController::rowChanged, this, &TaskListsViewController::updateOfflineBanner);
    connect(m_deps.detail, &TaskListDetailController::closed, this, [this] {
        // Closed before it loaded: a link into it is over.
        m_listLink.reset();
        rebuildLists();
    });
    connect(m_deps.detail, &TaskListDetailController::alertRequested, this, &TaskListsViewController::setAlert);
    connect(m_deps.editor, &TaskListTaskRowController::alertRequested, this, &TaskListsViewController::setAlert);
    if (m_deps.center) {
        // One step per created or deleted follow-up, whoever made the change.
        m_deps.center->observe(QStringLiteral("TaskListModelCreateFollowUpNotification"), this,
            [this](const Notification &) { setFollowUpBadge(m_followUpBadge + 1); });
        m_deps.center->observe(QStringLiteral("TaskListModelDeleteFollowUpNotification"), this,
            [this](const Notification &) { setFollowUpBadge(m_followUpBadge - 1); });
    }
}

void TaskListsViewController::setSegment(int segment)
{
    segment = segment == 1 ? 1 : 0;
    if (segment == m_segment)
        return;
    m_segment = segment;
    Q_EMIT segmentChanged();
    // The follow-ups load when they are first shown, and again on each visit.
    if (m_segment == 1) {
        m_deps.environment->trackScreen(QStringLiteral("QTL Follow Up List View Screen"));
        // The tablet's detail beside the list comes with it.
        if (m_deps.isPad)
            m_deps.environment->trackScreen(QStringLiteral("QTL Follow Up View Details Screen"));
        m_deps.followUps->reload();
    }
}

TaskListsViewController::~TaskListsViewController()
{
    // The module closes: what its screens left in the temporary folder goes, but for the photos whose
    // uploads still wait in the offline queue. Without the queue to ask, nothing is removed.
    const auto *sync = synchronizer();
    const auto queued = sync ? sync->queuedFileNames() : std::nullopt;
    if (queued)
        TaskListTemporaryFiles::clean(older::TaskListAttachmentControlDTO::temporaryDirectoryForTaskList(), *queued);
}

void TaskListsViewController::viewDidLoad()
{
    KVModuleMasterViewController::viewDidLoad();
    setModuleTitle(localized("TaskLists"));
    m_deps.environment->logTaskListsViewed();
    m_deps.environment->trackScreen(QStringLiteral("QTL Task Lists List View Screen"));
    // A link that arrives while the module is open is handed to the front.
    watchFront();
    connect(
        this, &KVModuleViewController::revealFrontViewControllerChanged, this, &TaskListsViewController::watchFront);
    connect(this, &KVModuleViewController::revealFrontViewControllerChanged, this,
        &TaskListsViewController::showListsLoading);
    rebuildLists();
    // Writes kept from an earlier visit go out now; without a store to keep them, the user is told at once.
    if (auto *sync = synchronizer()) {
        connect(sync, &TaskListSynchronizer::offlineBrokenAlertRequested, this,
            &TaskListsViewController::showOfflineBrokenAlert);
        if (sync->canWorkOffline())
            sync->synchronize();
        else
            showOfflineBrokenAlert();
    }
    reload();
}

void TaskListsViewController::refreshControlAction()
{
    reload();
}

void TaskListsViewController::reload()
{
    // A refresh stays on the day being browsed.
    setListsLoading(true);
    m_deps.model->loadTaskListData(m_deps.model->previousDate(), 0, true);
}

void TaskListsViewController::setListsLoading(bool loading)
{
    m_listsLoading = loading;
    showListsLoading();
}

void TaskListsViewController::showListsLoading()
{
    // The front spins while the day's lists are on their way.
    RevealFrontViewController *front = revealFrontViewController();
    if (!front || front->isRefreshing() == m_listsLoading)
        return;
    if (m_listsLoading)
        front->beginRefreshing();
    else
        front->endRefreshing();
}

bool TaskListsViewController::openDayPicker()
{
    // A past day is read from the server: writes still waiting would not be in it.
    if (m_offlineBanner) {
        setAlert(localized("Connection Required") + u'\n'
            + localized("Connectivity is required to view previous Task Lists"));
        return false;
    }
    // The day picker names its screen as it opens, on phones and tablets alike.
    m_deps.environment->trackScreen(QStringLiteral("Date Picker Screen"));
    return true;
}

QDate TaskListsViewController::storeToday() const
{
    return m_deps.environment->now().toTimeZone(QTimeZone(m_deps.model->storeTimeZoneName().toUtf8())).date();
}

QDateTime TaskListsViewController::pickerDate() const
{
    const QTimeZone zone(m_deps.model->storeTimeZoneName().toUtf8());
    const auto day = m_deps.model->previousDate();
    const QDate shown = day ? QDateTime::fromMSecsSinceEpoch(qint64(day->toUDate()), zone).date() : storeToday();
    return QDateTime(shown, QTime(0, 0));
}

QDateTime TaskListsViewController::pickerEarliest() const
{
    return QDateTime(storeToday().addYears(-1), QTime(0, 0));
}

QDateTime TaskListsViewController::pickerLatest() const
{
    return QDateTime(storeToday(), QTime(0, 0));
}

void TaskListsViewController::pickDay(const QDateTime &picked)
{
    // The picker hands back the day's midnight on the device: its calendar day is the store day meant.
    const QDate day = picked.date();
    const QDate today = storeToday();
    if (!day.isValid() || day > today || day < today.addYears(-1))
        return;
    std::optional<Instant> date;
    if (day != today)
        date = Instant::fromUDate(double(
            QDateTime(day, QTime(0, 0), QTimeZone(m_deps.model->storeTimeZoneName().toUtf8())).toMSecsSinceEpoch()));
    if (m_deps.environment->usesThermometers())
        if (auto *probes = thermometers())
            probes->disconnectDevices();
    m_loaded = false;
    Q_EMIT listsChanged();
    setListsLoading(true);
    m_deps.model->loadTaskListData(date, 0, false);
}

TaskListSynchronizer *TaskListsViewController::synchronizer() const
{
    return taskListSynchronizerOf(m_deps.dataManager);
}

void TaskListsViewController::updateOfflineBanner()
{
    const bool show = m_deps.dataManager && m_deps.dataManager->showNoNetworkConnectionBanner();
    if (show == m_offlineBanner)
        return;
    m_offlineBanner = show;
    // Synchronized: the banner turns to the restored connection for a moment, then goes.
    if (show)
        m_bannerRestored.stop();
    else
        m_bannerRestored.start();
    Q_EMIT offlineBannerChanged();
}

void TaskListsViewController::onLoad(const QVariantMap &info)
{
    updateOfflineBanner();
    if (info.value(QStringLiteral("subModule")).toString() != u"TaskList")
        return;
    m_loaded = true;
    const bool succeeded = info.value(QStringLiteral("success")).toBool();
    const std::uint64_t loadedList = info.value(QStringLiteral("taskListID")).toULongLong();
    if (loadedList == 0)
        setListsLoading(false);
    // A failed load keeps the moment of the last one that came.
    if (succeeded)
        updateLastUpdated(updatedDate(m_deps.model->dataLoadDate()));
    if (const QVariant error = info.value(QStringLiteral("error")); !succeeded && error.isValid() && !error.isNull()) {
        loadFailedForLink(loadedList);
        // The day's lists did not come: the stale lists stay under the problem row, and the user is told why.
        if (loadedList == 0)
            setAlert(error.toString());
    }
    if (loadedList == 0)
        setFollowUpBadge(m_deps.model->listsFollowUpCount());
    rebuildLists();
    if (loadedList == 0 && succeeded)
        followPendingLink();
    if (!m_deps.detail->detailOpen())
        return;
    m_deps.detail->taskListLoaded(info);
    if (succeeded && m_listLink && loadedList == m_deps.detail->taskListId())
        followLinkIntoList();
}

bool TaskListsViewController::showsProblemLoading() const
{
    return m_loaded && m_deps.model->isDataStale(QStringLiteral("TaskLists"));
}

NoDataCellModel *TaskListsViewController::emptyCell(int section) const
{
    return section >= 0 && section < int(m_emptyCells.size()) ? m_emptyCells.at(std::size_t(section)) : nullptr;
}

void TaskListsViewController::rebuildLists()
{
    static const KVGlobalProperties style;
    QList<TaskListEntryRow> rows;
    const bool browsingPast = m_deps.model->previousDate().has_value();
    const QStringList types{QStringLiteral("Day"), QStringLiteral("Week"), QStringLiteral("Month")};
    // The month is the one of the day the lists were loaded for (today before the first answer).
    const Instant listsDay = m_deps.model->taskListsDate().value_or(
        Instant::fromUDate(double(m_deps.environment->now().toMSecsSinceEpoch())));
    const QString month
        = KVGlobalProperties::templateFormatter(QStringLiteral("MMMM y"), m_deps.model->storeTimeZoneName())
              .string(listsDay);
    const QStringList titles{browsingPast ? m_deps.model->pastDayTitle() : localized("TodayKey"),
        browsingPast ? localized("Week") : localized("ThisWeek"), month};
    const QStringList empties{localized("No task lists for today"), localized("No task lists this week"),
        localized("No task lists this month")};
    const bool reachable = m_deps.environment->isReachable();
    m_reachable = reachable;
    const TaskListSummaryTexts texts(m_deps.model->storeTimeZoneName());
    // The user's first initial marks the lists that assign one of their rows to the user.
    const QString firstName = m_deps.environment->userFullName().section(u' ', 0, 0, QString::SectionSkipEmpty);
    const QString initial = firstName.left(1).toUpper();
    for (qsizetype s = 0; s < types.size(); ++s) {
        TaskListEntryRow section;
        section.isSection = true;
        section.taskListId = s;
        section.title = titles.at(s).toUpper();
        // Today's title is blue; an earlier day's and the other sections' take the header colour.
        const bool today = s == 0 && !browsingPast;
        section.styledTitle = SharedCells::styledRun(
            section.title, style.header1Font(), today ? style.blueTextColor() : style.header1TextColor());
        const auto entries = m_deps.model->taskListsForSectionType(types.at(s));
        section.dueText = entries.empty() ? empties.at(s) : QString();
        if (s == 0)
            section.activeTime = dayActiveTime(*m_deps.model, entries, browsingPast);
        m_emptyCells.at(std::size_t(s))->configureImage(std::nullopt, empties.at(s), std::nullopt);
        rows << section;
        for (const auto &entry : entries) {
            const TaskListSummary summary = texts.summaryOf(*entry, *m_deps.model);
            TaskListEntryRow row;
            row.taskListId = qint64(entry->taskListID);
            row.title = summary.name;
            row.dueDay = summary.dueDay;
            row.dueText = summary.dueTimes;
            row.overdue = summary.overdue;
            row.countsText = summary.countsText();
            row.hasCountedRows = summary.chartEnabled();
            row.progress = summary.progress();
            row.followUps = int(entry->followupCount);
            row.comments = int(entry->commentCount);
            row.photos = int(entry->attachmentCount);
            row.covered = !reachable && !m_deps.model->isTaskListCached(entry->taskListID);
            row.offlineRows = int(entry->completedOfflineCount);
            if (const auto list = m_deps.model->taskListForID(entry->taskListID)) {
                if (list->hasEmployeeControlAssignedTo(m_deps.environment->userId()))
                    row.assignedInitial = initial;
                // The list on the device knows its rows completed offline better than the server's count.
                const auto taskRows = list->taskRows();
                if (!taskRows.empty())
                    row.offlineRows = int(
                        std::ranges::count_if(taskRows, [](const auto &taskRow) { return taskRow->completedOffline; }));
            }
            rows << row;
        }
    }
    m_lists.setItems(rows);
    Q_EMIT listsChanged();
}

void TaskListsViewController::openTaskList(qint64 taskListId)
{
    const auto id = std::uint64_t(taskListId);
    const auto entry = m_deps.model->taskListsEntryForID(id);
    if (!entry)
        return;
    const bool reachable = m_deps.environment->isReachable();
    if (!reachable && !m_deps.model->isTaskListCached(id)) {
        setAlert(localized("Task List Not Loaded") + u'\n'
            + localized("Due to connectivity issues, we are unable to load the selected task list. Please try "
                        "again once you're online."));
        return;
    }
    m_deps.detail->open(id, entry->name.value_or(QString()));
}

bool TaskListsViewController::goBack()
{
    if (m_deps.editor->holdsList())
        return false;
    if (m_deps.editor->rowItems()->isOpen()) {
        m_deps.editor->rowItems()->cancel();
        return true;
    }
    if (m_deps.editor->editorOpen())
        return m_deps.editor->close();
    return m_deps.detail->close();
}

void TaskListsViewController::setAlert(const QString &text)
{
    if (text.isEmpty())
        return;
    // The first line is the title when there are more.
    const qsizetype lineEnd = text.indexOf(u'\n');
    Alert alert;
    alert.title = lineEnd < 0 ? QString() : text.left(lineEnd);
    alert.message = lineEnd < 0 ? text : text.mid(lineEnd + 1);
    alert.buttons = {AlertButton::ok()};
    alert.accessibilityIdentifier = QStringLiteral("taskListsAlert");
    m_alerts.present(std::move(alert));
}

void TaskListsViewController::showOfflineBrokenAlert()
{
    const TaskListSynchronizer *sync = synchronizer();
    if (!sync)
        return;
    const OfflineAlertText text = sync->offlineBrokenAlert();
    Alert alert;
    alert.title = text.title;
    alert.message = text.message;
    alert.accessibilityIdentifier = QStringLiteral("taskListsAlert");
    // Without the queue nothing written offline can be kept: the user may rather end the app and free space.
    alert.buttons = {AlertButton::ok(),
        AlertButton{localized("Terminate"), AlertButton::Style::destructive, [] { QCoreApplication::quit(); }}};
    m_alerts.present(std::move(alert));
}

QString TaskListsViewController::alertText() const
{
    if (!m_alerts.isVisible())
        return {};
    return m_alerts.title().isEmpty() ? m_alerts.message() : m_alerts.title() + u'\n' + m_alerts.message();
}

void TaskListsViewController::dismissAlert()
{
    if (m_alerts.isVisible())
        m_alerts.trigger(0);
}

QString TaskListsViewController::followUpBadge() const
{
    if (m_followUpBadge <= 0)
        return {};
    return m_followUpBadge > 99 ? QStringLiteral("99+") : QString::number(m_followUpBadge);
}

void TaskListsViewController::setFollowUpBadge(int count)
{
    count = std::max(0, count);
    if (count == m_followUpBadge)
        return;
    m_followUpBadge = count;
    Q_EMIT followUpBadgeChanged();
}

bool TaskListsViewController::browsingPast() const
{
    return m_deps.model->previousDate().has_value();
}

KVBLETempFacade *TaskListsViewController::thermometers() const
{
    return m_deps.environment->thermometers();
}

// ---------------------------------------------------------------- ids as the pages hand them back

void TaskListsViewController::openTaskList(const QString &taskListId)
{
    if (const auto id = qmlid::parse(taskListId))
        openTaskList(*id);
}

} // namespace kv
