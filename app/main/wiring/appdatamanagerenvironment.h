#pragma once

#include "datacache/kvdatamanagerenvironment.h"
#include "offline/tasklistofflineenvironment.h"

#include <memory>

namespace kv {

class AlertPresenter;
class AppManagerInstance;
class AuthCacheLayer;
class KVAuthorization;
class KVDataCache;
class ReachabilityBridge;
class SharedData;

/**
 * The data manager and its task-list synchronizers over the graph: the session and its facade, the
 * network path, the module in front and the log-book cache's task lists. Made once the session is.
 */
class AppDataManagerEnvironment final : public KVDataManagerEnvironment, public TaskListOfflineEnvironment {
public:
    AppDataManagerEnvironment(std::shared_ptr<AuthCacheLayer> session, std::shared_ptr<KVAuthorization> authorization,
        std::shared_ptr<SharedData> sharedData, ReachabilityBridge &reachability, AppManagerInstance &appManagers,
        KVDataCache &dataCache, AlertPresenter &alerts);

    [[nodiscard]] bool isModuleEnabled(AppModule module) override;
    [[nodiscard]] bool isReachable() override;
    [[nodiscard]] TaskListSynchronizerScope synchronizerScope() override;

    [[nodiscard]] std::shared_ptr<AuthSession> session() override;
    [[nodiscard]] TaskListSynchronizerScope currentScope() override;
    [[nodiscard]] AppModule selectedModule() override;
    [[nodiscard]] std::optional<QString> taskListName(std::int64_t taskListId) override;
    void showSyncCompletedAlert(
        const QString &title, const QString &message, std::function<void()> goToModule) override;
    void showFollowUpAlert(const QString &title, const QString &message) override;
    [[nodiscard]] QString storeTimeZoneName() override;

private:
    std::shared_ptr<AuthCacheLayer> m_session;
    std::shared_ptr<KVAuthorization> m_authorization;
    std::shared_ptr<SharedData> m_sharedData;
    ReachabilityBridge &m_reachability;
    AppManagerInstance &m_appManagers;
    KVDataCache &m_dataCache;
    AlertPresenter &m_alerts;
};

} // namespace kv
