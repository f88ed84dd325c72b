#pragma once

#include "datacache/kvdatacachetypes.h"
#include "datacache/tasklistsynchronizing.h"
#include "foundation/instant.h"

#include <QCoro/QCoroFwd>
#include <QList>
#include <QObject>
#include <QVariantMap>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class KVDataCache;
class KVDataManagerEnvironment;
class KVQTLDataCache;
class NotificationCenter;

/** What a task-list refresh reloads. */
enum class TaskListSubModule { taskList, followUp };

/** The task-list screens' description of a refresh. */
struct DataManagerModuleInfo {
    TaskListSubModule subModule = TaskListSubModule::taskList;
    /** The day whose task lists are loaded; none: today. */
    std::optional<Instant> date;
    /** The one task list to load with its supplement and the follow-ups. */
    std::optional<std::uint64_t> taskListID;
};

/** The outcome of one module-load run. */
struct DataManagerLoadRun {
    /** The modules whose load brought new data, in load order. */
    std::vector<int> loadedModules;
    /** The module whose failure ended the run, and why. */
    std::optional<int> failedModule;
    std::exception_ptr error;
};

/**
 * The coordinator of module-level work of the older screens: loads whole modules one after the other
 * through the module data cache and tells the side menu which got new data, refreshes the task lists
 * and follow-ups through the log-book cache, owns the task-list synchronizer and republishes its
 * unsaved-data state as the no-network banner flag.
 *
 * One manager for the app's life, set once by the app graph, so asking from any thread always finds
 * it; a purge of everything makes it drop its synchronizer and build a new one for the then current
 * server, user and store.
 */
class KVDataManager final : public QObject {
    Q_OBJECT

public:
    struct Dependencies {
        KVDataCache *dataCache = nullptr;
        NotificationCenter *center = nullptr;
        /** None: no task-list synchronizer. */
        TaskListSynchronizerFactory makeSynchronizer;
    };

    KVDataManager(
        Dependencies dependencies, std::shared_ptr<KVDataManagerEnvironment> environment, QObject *parent = nullptr);
    ~KVDataManager() override;

    /** The app's manager, as the object graph set it; asking before that throws std::logic_error. */
    [[nodiscard]] static KVDataManager &sharedInstance();
    static void setSharedInstance(KVDataManager *manager);
    static void clearSharedInstance(const KVDataManager *manager);

    // ---- modules

    /**
     * Loads the modules from the last to the first with ifExpired; a failure ends the run. Posts
     * "KVDataManagerDataLoadComplete" {"modules": ids} when at least one module got new data.
     */
    [[nodiscard]] QCoro::Task<DataManagerLoadRun> loadDataForModules(QList<int> modules);
    /** Loads one module: the staff module loads the contacts; the others have nothing to load. */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> loadDataForModule(int moduleId, KVDataCacheRefreshPolicy policy);
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> loadDataForStaff(KVDataCacheRefreshPolicy policy);

    /** The task-list refresh of module 17; other modules do nothing. */
    [[nodiscard]] QCoro::Task<void> refreshModule(
        int moduleId, std::optional<DataManagerModuleInfo> info, bool checkForReachability);
    [[nodiscard]] QCoro::Task<void> refreshModuleTaskList(
        std::optional<DataManagerModuleInfo> info, bool checkForReachability);
    /** Module 17: sends the synchronizer's stored writes; other modules do nothing. */
    void saveModule(int moduleId);
    /** Module 17's synchronizer when the session enables the module; none otherwise. */
    [[nodiscard]] TaskListSynchronizing *syncronizerForModule(int moduleId) const;
    [[nodiscard]] std::optional<Instant> dateOfRefreshForModule(int moduleId) const;

    /** Reloads the cached task lists of those ids (after the synchronizer sent their writes). */
    [[nodiscard]] QCoro::Task<void> refreshCachedTaskList(std::vector<std::uint64_t> taskListIds);

    /** Posts "KVDataManagerRefreshModuleNotification" and ends the refresh in progress. */
    void completeRefreshTaskList(
        const std::optional<DataManagerModuleInfo> &info, bool success, std::exception_ptr error = nullptr);
    /** Posts "KVDataManagerSaveModuleNotification" on the main thread. */
    void completeSaveTaskList(const std::optional<DataManagerModuleInfo> &info, std::uint64_t taskListID, bool success);

    /** Stops the synchronizer and purges the log-book cache (not the module data cache). */
    void purgeOfflineRequestCache();
    /**
     * After a sign-in: a synchronizer made for another server, user or store (or for nobody) gives way
     * to one for whoever is signed in now, which starts replaying that user's kept writes. A store
     * change purges everything, which rebuilds it too.
     */
    void refreshSynchronizerScope();

    // ---- the log-book cache, passed through

    /** ok is false only for a failed load. */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> taskEntriesForDate(
        std::optional<Instant> date, KVDataCacheRefreshPolicy policy);
    [[nodiscard]] QCoro::Task<bool> taskList(std::uint64_t taskListId);
    [[nodiscard]] QCoro::Task<bool> taskListSupplement(std::uint64_t taskListId);
    [[nodiscard]] QCoro::Task<bool> taskListFollowUps();

    // ---- state read by the screens

    [[nodiscard]] bool showNoNetworkConnectionBanner() const { return m_showBanner.load(); }
    /** Set by the synchronizer from any thread; a change posts "KVDataShowNetworkConnectionBannerChangedNotification". */
    void setShowNoNetworkConnectionBanner(bool show);
    [[nodiscard]] bool isTaskListRefreshInProgress() const { return m_refreshInProgress.load(); }

    /** The user info of a finished task-list refresh. */
    [[nodiscard]] static QVariantMap refreshUserInfo(
        const std::optional<DataManagerModuleInfo> &info, bool success, std::exception_ptr error);

private:
    void resetSynchronizer();
    void setModuleRefreshDate(int moduleId);

    Dependencies m_deps;
    std::shared_ptr<KVDataManagerEnvironment> m_environment;
    std::unique_ptr<TaskListSynchronizing> m_tlS;
    /** Whom m_tlS was made for. */
    std::optional<TaskListSynchronizerScope> m_tlSScope;
    std::atomic<bool> m_showBanner{false};
    std::atomic<bool> m_refreshInProgress{false};
    std::map<int, Instant> m_moduleRefreshDates;
};

/** Reloads cached task lists one after the other, each with its supplement. */
class KVDataManagerHelper {
public:
    /** True when every id was refreshed (also for none); stops at the first that fails. */
    [[nodiscard]] static QCoro::Task<bool> refreshCachedTaskListWithIds(
        KVQTLDataCache *cache, std::vector<std::uint64_t> taskListIds);
};

} // namespace kv
