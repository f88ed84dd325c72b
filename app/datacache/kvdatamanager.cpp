/*
 * Runs module loads and task-list refreshes as coroutines, leaves the loading itself to the module
 * data cache and the log-book cache, and reports outcomes through notifications. A task-list
 * refresh raises m_refreshInProgress, does its loads one after the other and returns through
 * completeRefreshTaskList, which posts the result and lowers the flag. The synchronizer and the
 * scope it was made for are replaced together in resetSynchronizer, which also forgets the refresh
 * dates. The manager can be destroyed while a coroutine waits, so those that use members
 * afterwards hold a QPointer and check it first.
 */
#include "datacache/kvdatamanager.h"

#include "datacache/kvdatacache.h"
#include "datacache/kvdatamanagerenvironment.h"
#include "datacache/kvqtldatacache.h"
#include "mobilecore/async/cancellationerror.h"
#include "mobilecore/async/completion.h"
#include "mobilecore/async/threadhop.h"
#include "mobilecore/util/notificationcenter.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QTimeZone>

#include <stdexcept>

namespace kv {

KVDataManagerEnvironment::~KVDataManagerEnvironment() = default;

namespace {

// Does not own the manager. It is atomic so that any thread may read it while the app graph sets
// or clears it.
std::atomic<KVDataManager *> dataManagerSharedInstance{nullptr};

// Cast to int because module ids travel as plain numbers through the methods, the refresh-date map
// and the notifications.
constexpr int dataManagerStaffModule = static_cast<int>(appModuleRawValue(AppModule::staff));
constexpr int dataManagerTaskListModule = static_cast<int>(appModuleRawValue(AppModule::taskList));

// Called after a wait and before the next use of a member. A coroutine that outlived its manager
// ends as cancelled, not with a failed load.
void checkManagerAlive(const QPointer<KVDataManager> &manager)
{
    if (!manager)
        throw CancellationError();
}

// Rethrows the error to reach its message, so it must not be null; refreshUserInfo checks that
// before calling.
QString dataManagerErrorText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

} // namespace

TaskListSynchronizing::~TaskListSynchronizing() = default;

KVDataManager::KVDataManager(
    Dependencies dependencies, std::shared_ptr<KVDataManagerEnvironment> environment, QObject *parent)
    : QObject(parent), m_deps(std::move(dependencies)), m_environment(std::move(environment))
{
    // The cache is used later without a check, so a manager without one is refused here. The
    // notification center may be null and is tested before each use.
    if (!m_deps.dataCache)
        throw std::invalid_argument("KVDataManager needs the module data cache");
    if (m_deps.center) {
        m_deps.center->observe(
            QStringLiteral("KVRevealFrontDidStoreChangedNotification"), this, [this](const Notification &) {
                // The side menu learns of new data through the notification; nobody waits for the run.
                completeWhenDone(loadDataForModules({dataManagerStaffModule}),
                    [](std::optional<DataManagerLoadRun>, std::exception_ptr) {});
            });
        m_deps.center->observe(QString::fromLatin1(kvAppDidCleanCachedDataNotification), this,
            [this](const Notification &) { resetSynchronizer(); });
    }
    // Comes last because the factory is given *this: by now the members are set and the observers
    // registered.
    resetSynchronizer();
}

KVDataManager::~KVDataManager()
{
    // Leaves the slot alone when it holds another manager, so destroying an unregistered one does
    // not take away the app's.
    clearSharedInstance(this);
}

KVDataManager &KVDataManager::sharedInstance()
{
    KVDataManager *manager = dataManagerSharedInstance.load();
    if (!manager)
        throw std::logic_error("KVDataManager::sharedInstance() asked before the app graph set it");
    return *manager;
}

void KVDataManager::setSharedInstance(KVDataManager *manager)
{
    // With the slot empty, manager A is stored. Setting A again fails the exchange but leaves
    // expected equal to A, which is accepted; setting B finds A and throws. Null is refused too
    // once A is set, so emptying the slot goes through clearSharedInstance.
    KVDataManager *expected = nullptr;
    if (!dataManagerSharedInstance.compare_exchange_strong(expected, manager) && expected != manager)
        throw std::logic_error("KVDataManager::setSharedInstance() given a second manager");
}

void KVDataManager::clearSharedInstance(const KVDataManager *manager)
{
    // The cast only satisfies the exchange's parameter type; the manager itself is not modified.
    KVDataManager *expected = const_cast<KVDataManager *>(manager);
    dataManagerSharedInstance.compare_exchange_strong(expected, nullptr);
}

// Rebuilds without comparing scopes, so a purge replaces the synchronizer even for the same user
// and store. The old one is stopped and destroyed before the factory makes the next.
void KVDataManager::resetSynchronizer()
{
    if (m_tlS)
        m_tlS->stopSynchronization();
    m_tlS.reset();
    m_tlSScope.reset();
    // The dates belong to the former scope; dateOfRefreshForModule answers none until a refresh
    // succeeds again.
    m_moduleRefreshDates.clear();
    if (m_deps.makeSynchronizer) {
        TaskListSynchronizerScope scope = m_environment->synchronizerScope();
        scope.module = AppModule::taskList;
        m_tlS = m_deps.makeSynchronizer(scope, *this);
        // Moved only now, since the factory call above still needed the scope.
        m_tlSScope = std::move(scope);
    }
    // A new synchronizer may already hold unsaved writes, so the banner follows its state at once;
    // without a synchronizer the banner goes off.
    setShowNoNetworkConnectionBanner(m_tlS && m_tlS->hasUnsavedData());
}

void KVDataManager::refreshSynchronizerScope()
{
    if (!m_deps.makeSynchronizer)
        return;
    // Compares server, employee and store; the module is left out because resetSynchronizer sets
    // it itself. A change of store from 12 to 15 rebuilds, while three equal values keep the
    // running synchronizer and the refresh dates.
    const TaskListSynchronizerScope current = m_environment->synchronizerScope();
    if (m_tlSScope && m_tlSScope->baseURL == current.baseURL && m_tlSScope->employeeId == current.employeeId
        && m_tlSScope->storeId == current.storeId)
        return;
    resetSynchronizer();
}

void KVDataManager::setShowNoNetworkConnectionBanner(bool show)
{
    // The exchange stores the flag and returns the old value in one step, so two threads setting
    // the same value cause one post at most. It must stay the left operand, or the flag would not
    // be stored when there is no center.
    if (m_showBanner.exchange(show) != show && m_deps.center)
        m_deps.center->post(QStringLiteral("KVDataShowNetworkConnectionBannerChangedNotification"), this);
}

// ---- modules

QCoro::Task<DataManagerLoadRun> KVDataManager::loadDataForModules(QList<int> modules)
{
    co_await toMainThread();
    const QPointer<KVDataManager> self(this);
    DataManagerLoadRun run;
    while (!modules.isEmpty()) {
        // Takes from the back: for {1, 2}, module 2 loads first. The list is this coroutine's own
        // copy, so emptying it does not affect the caller.
        const int moduleId = modules.takeLast();
        auto load = loadDataForModule(moduleId, KVDataCacheRefreshPolicy::ifExpired);
        const KVDataCacheLoadResult result = co_await std::move(load);
        checkManagerAlive(self);
        // An unchanged module is neither recorded nor counted as a failure. For {A, B, C} where C
        // brings data and B fails, the run holds C as loaded and B as failed, A is not tried, and
        // C is still announced.
        if (result.response == KVDataCacheLoadResponse::loaded)
            run.loadedModules.push_back(moduleId);
        if (result.failed()) {
            // The remaining modules are skipped; the ones loaded before are still announced.
            run.failedModule = moduleId;
            run.error = result.error;
            break;
        }
    }
    if (!run.loadedModules.empty() && m_deps.center) {
        QVariantList ids;
        for (const int id : run.loadedModules)
            ids.append(id);
        m_deps.center->post(QStringLiteral("KVDataManagerDataLoadComplete"), this, {{QStringLiteral("modules"), ids}});
    }
    co_return run;
}

QCoro::Task<KVDataCacheLoadResult> KVDataManager::loadDataForModule(int moduleId, KVDataCacheRefreshPolicy policy)
{
    if (moduleId == dataManagerStaffModule) {
        auto staff = loadDataForStaff(policy);
        const KVDataCacheLoadResult result = co_await std::move(staff);
        co_return result;
    }
    // Unchanged, not failed, so a run in loadDataForModules goes on past modules that have nothing
    // to load.
    co_return KVDataCacheLoadResult::unchangedResult();
}

QCoro::Task<KVDataCacheLoadResult> KVDataManager::loadDataForStaff(KVDataCacheRefreshPolicy policy)
{
    auto contacts = m_deps.dataCache->contactsLoadDataWithRefresh(policy);
    const KVDataCacheLoadResult result = co_await std::move(contacts);
    co_return result;
}

QCoro::Task<void> KVDataManager::refreshModule(
    int moduleId, std::optional<DataManagerModuleInfo> info, bool checkForReachability)
{
    if (moduleId != dataManagerTaskListModule)
        co_return;
    auto refresh = refreshModuleTaskList(std::move(info), checkForReachability);
    co_await std::move(refresh);
}

QCoro::Task<void> KVDataManager::refreshModuleTaskList(
    std::optional<DataManagerModuleInfo> info, bool checkForReachability)
{
    co_await toMainThread();
    const QPointer<KVDataManager> self(this);
    // Lowered again only in completeRefreshTaskList, so each return below has to call it first;
    // otherwise the screens would keep seeing a refresh in progress.
    m_refreshInProgress = true;
    // Being offline is reported as a plain failure without an error text, and the last refresh
    // date stays.
    if (checkForReachability && !m_environment->isReachable()) {
        completeRefreshTaskList(info, false);
        co_return;
    }
    const TaskListSubModule subModule = info ? info->subModule : TaskListSubModule::taskList;
    // This branch loads the follow-ups alone; a date or task list id in info has no effect on the
    // loading, though both still appear in the notification.
    if (subModule == TaskListSubModule::followUp) {
        auto followUps = taskListFollowUps();
        const bool loaded = co_await std::move(followUps);
        checkManagerAlive(self);
        if (loaded)
            setModuleRefreshDate(dataManagerTaskListModule);
        completeRefreshTaskList(info, loaded);
        co_return;
    }
    auto entries = taskEntriesForDate(info ? info->date : std::nullopt, KVDataCacheRefreshPolicy::always);
    const KVDataCacheLoadResult lists = co_await std::move(entries);
    checkManagerAlive(self);
    // Of the loads here, only this one hands on its error. The others answer with a bool, so their
    // failure notification has no "error" entry.
    if (lists.failed()) {
        completeRefreshTaskList(info, false, lists.error);
        co_return;
    }
    // Without a single list to load, the day's lists are the whole refresh and the follow-ups are
    // not fetched.
    if (!info || !info->taskListID) {
        setModuleRefreshDate(dataManagerTaskListModule);
        completeRefreshTaskList(info, true);
        co_return;
    }
    const std::uint64_t id = *info->taskListID;
    auto single = taskList(id);
    const bool listLoaded = co_await std::move(single);
    checkManagerAlive(self);
    if (!listLoaded) {
        completeRefreshTaskList(info, false);
        co_return;
    }
    auto supplement = taskListSupplement(id);
    const bool supplementLoaded = co_await std::move(supplement);
    checkManagerAlive(self);
    if (!supplementLoaded) {
        completeRefreshTaskList(info, false);
        co_return;
    }
    auto followUps = taskListFollowUps();
    const bool followUpsLoaded = co_await std::move(followUps);
    checkManagerAlive(self);
    // The date moves only when the entire chain succeeded: if the follow-ups fail after the three
    // earlier loads, the old date stays. It is set before the notification goes out, so an
    // observer asking for it gets the new one.
    if (followUpsLoaded)
        setModuleRefreshDate(dataManagerTaskListModule);
    completeRefreshTaskList(info, followUpsLoaded);
}

void KVDataManager::setModuleRefreshDate(int moduleId)
{
    m_moduleRefreshDates[moduleId] = Instant::now();
}

void KVDataManager::saveModule(int moduleId)
{
    if (moduleId == dataManagerTaskListModule && m_tlS)
        m_tlS->synchronize();
}

TaskListSynchronizing *KVDataManager::syncronizerForModule(int moduleId) const
{
    if (moduleId != dataManagerTaskListModule || !m_environment->isModuleEnabled(AppModule::taskList))
        return nullptr;
    // The pointer still belongs to the manager and dies with the next resetSynchronizer, so
    // callers should ask again instead of keeping it.
    return m_tlS.get();
}

std::optional<Instant> KVDataManager::dateOfRefreshForModule(int moduleId) const
{
    const auto found = m_moduleRefreshDates.find(moduleId);
    return found == m_moduleRefreshDates.end() ? std::nullopt : std::optional<Instant>(found->second);
}

QCoro::Task<void> KVDataManager::refreshCachedTaskList(std::vector<std::uint64_t> taskListIds)
{
    co_await toMainThread();
    const QPointer<KVDataManager> self(this);
    // This method posts no refresh notification, so it lowers the flag itself on each return and
    // does not use completeRefreshTaskList.
    m_refreshInProgress = true;
    KVQTLDataCache *qtl = &m_deps.dataCache->qtlDataCache();
    // With no task list cached there is nothing to bring up to date, so no request is made,
    // whatever ids were given.
    if (qtl->taskListWithID().empty()) {
        m_refreshInProgress = false;
        co_return;
    }
    auto entries = taskEntriesForDate(std::nullopt, KVDataCacheRefreshPolicy::always);
    const KVDataCacheLoadResult lists = co_await std::move(entries);
    checkManagerAlive(self);
    if (lists.failed()) {
        m_refreshInProgress = false;
        co_return;
    }
    auto refresh = KVDataManagerHelper::refreshCachedTaskListWithIds(qtl, std::move(taskListIds));
    // The helper's answer is not used: the flag falls whether or not all the lists could be
    // reloaded.
    co_await std::move(refresh);
    checkManagerAlive(self);
    m_refreshInProgress = false;
}

// "moduleID" and "success" are present in each result; "subModule", "date" and "taskListID" depend
// on info, and "error" on a non-null error. Being static, it touches no member and can run off the
// main thread, as completeSaveTaskList needs.
QVariantMap KVDataManager::refreshUserInfo(
    const std::optional<DataManagerModuleInfo> &info, bool success, std::exception_ptr error)
{
    QVariantMap userInfo;
    if (info) {
        userInfo.insert(QStringLiteral("subModule"),
            info->subModule == TaskListSubModule::followUp ? QStringLiteral("FollowUp") : QStringLiteral("TaskList"));
        if (info->date) {
            // The instant counts milliseconds, and the cast drops any fraction: 1500.7 becomes
            // 1500, which is 1.5 seconds after the epoch in UTC.
            userInfo.insert(QStringLiteral("date"),
                QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(info->date->toUDate()), QTimeZone::utc()));
        }
        if (info->taskListID)
            userInfo.insert(QStringLiteral("taskListID"), QVariant::fromValue(*info->taskListID));
    }
    userInfo.insert(QStringLiteral("moduleID"), dataManagerTaskListModule);
    userInfo.insert(QStringLiteral("success"), success);
    if (error)
        userInfo.insert(QStringLiteral("error"), dataManagerErrorText(error));
    return userInfo;
}

void KVDataManager::completeRefreshTaskList(
    const std::optional<DataManagerModuleInfo> &info, bool success, std::exception_ptr error)
{
    if (m_deps.center) {
        m_deps.center->post(
            QStringLiteral("KVDataManagerRefreshModuleNotification"), this, refreshUserInfo(info, success, error));
    }
    // Lowered after the post, so an observer called during the post still sees the refresh as
    // running.
    m_refreshInProgress = false;
}

void KVDataManager::completeSaveTaskList(
    const std::optional<DataManagerModuleInfo> &info, std::uint64_t taskListID, bool success)
{
    QVariantMap userInfo = refreshUserInfo(info, success, nullptr);
    // Replaces an id that came from info: with 7 in info and 9 as the argument, the notification
    // says 9.
    userInfo.insert(QStringLiteral("taskListID"), QVariant::fromValue(taskListID));
    // The user info is built on the calling thread and copied into the posted step; the center is
    // used only on the manager's thread.
    toThreadOf(this).post([this, userInfo] {
        if (m_deps.center)
            m_deps.center->post(QStringLiteral("KVDataManagerSaveModuleNotification"), this, userInfo);
    });
}

void KVDataManager::purgeOfflineRequestCache()
{
    // Stopped before the cache is emptied, so it does not go on working while its lists are
    // purged. The stopped synchronizer stays in m_tlS until resetSynchronizer replaces it.
    if (m_tlS)
        m_tlS->stopSynchronization();
    m_deps.dataCache->qtlDataCache().purgeCachedData(QTLDataCacheKey::all);
}

// ---- the log-book cache, passed through

QCoro::Task<KVDataCacheLoadResult> KVDataManager::taskEntriesForDate(
    std::optional<Instant> date, KVDataCacheRefreshPolicy policy)
{
    auto load = m_deps.dataCache->qtlDataCache().taskListsForDate(date, policy);
    const KVDataCacheLoadResult result = co_await std::move(load);
    co_return result;
}

QCoro::Task<bool> KVDataManager::taskList(std::uint64_t taskListId)
{
    auto load = m_deps.dataCache->qtlDataCache().taskList(taskListId, KVDataCacheRefreshPolicy::always);
    const bool loaded = co_await std::move(load);
    co_return loaded;
}

QCoro::Task<bool> KVDataManager::taskListSupplement(std::uint64_t taskListId)
{
    auto load = m_deps.dataCache->qtlDataCache().taskListSupplement(taskListId, KVDataCacheRefreshPolicy::always);
    const KVDataCacheLoadResult result = co_await std::move(load);
    // Reduces the load result to a bool in which unchanged counts as success, just like loaded.
    co_return !result.failed();
}

QCoro::Task<bool> KVDataManager::taskListFollowUps()
{
    auto load = m_deps.dataCache->qtlDataCache().taskListFollowUps(KVDataCacheRefreshPolicy::always);
    const bool loaded = co_await std::move(load);
    co_return loaded;
}

// ---- the helper

QCoro::Task<bool> KVDataManagerHelper::refreshCachedTaskListWithIds(
    KVQTLDataCache *cache, std::vector<std::uint64_t> taskListIds)
{
    // Guards the cache instead of the manager, since this helper works without one. A cache that
    // vanishes during a wait gives false, not a cancellation.
    const QPointer<KVQTLDataCache> qtl(cache);
    // For ids 4, 5 and 6, where the supplement of 5 fails, 4 is fully refreshed, 5 has only its
    // list reloaded, 6 is not touched, and the answer is false.
    for (const std::uint64_t id : taskListIds) {
        if (!qtl)
            co_return false;
        auto list = qtl->taskList(id, KVDataCacheRefreshPolicy::always);
        const bool listLoaded = co_await std::move(list);
        // The cache is checked again here because the supplement call below uses it straight after
        // a wait; the wait after that is covered by the check at the top of the loop.
        if (!listLoaded || !qtl)
            co_return false;
        auto supplement = qtl->taskListSupplement(id, KVDataCacheRefreshPolicy::always);
        const KVDataCacheLoadResult supplementResult = co_await std::move(supplement);
        if (supplementResult.failed())
            co_return false;
    }
    co_return true;
}

} // namespace kv
