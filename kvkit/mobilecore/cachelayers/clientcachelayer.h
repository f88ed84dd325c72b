#pragma once

#include "mobilecore/cachelayers/clientcachelayerprotocol.h"
#include "mobilecore/session/apptype.h"

#include <memory>

namespace kv {

struct NetworkEnvironment;
class AuthSession;
class SerialQueue;

/**
 * The client (store) cache layer bound to a session. Files: the profile lives two hours, everything
 * else 300 seconds. Its purge, which the session runs on logout, deletes the whole cache folder, so
 * that no layer's file outlives the signed-in user.
 */
class ClientCacheLayer final : public ClientCacheLayerProtocol {
public:
    /** `edition`: the running app's; the Tarnley edition refuses a store without its product. */
    ClientCacheLayer(
        const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache, AppType edition = AppType::main);
    ~ClientCacheLayer() override;

    [[nodiscard]] QCoro::Task<void> bootstrapAuthInfo() override;
    [[nodiscard]] LocalCache<ClientInfoDTO> &clientInfoCache() override;
    [[nodiscard]] LocalCache<ClientSettingsDTO> &settingsCache() override;
    [[nodiscard]] LocalCache<std::vector<std::int64_t>> &permissionsCache() override;
    [[nodiscard]] LocalCache<ScheduleConfigPtr> &scheduleConfigCache() override;
    [[nodiscard]] LocalCache<std::vector<UserJobDTO>> &individualUserJobsCache(std::int64_t employeeId) override;
    [[nodiscard]] const NetworkService<ClientTarget> &service() const override;

    [[nodiscard]] QCoro::Task<ClientInfoDTO> clientInfo() override;
    void loadClientInfo(RefreshPolicy policy, ClientInfoCompletion completion) override;
    [[nodiscard]] QCoro::Task<ScheduleConfigPtr> loadScheduleConfig(RefreshPolicy policy) override;
    [[nodiscard]] QCoro::Task<std::vector<std::shared_ptr<const EmployeeDTO>>> loadScheduleEmployees(
        RefreshPolicy policy) override;
    [[nodiscard]] QCoro::Task<std::vector<UserJobDTO>> loadUserJobs(RefreshPolicy policy) override;
    [[nodiscard]] QCoro::Task<std::vector<UserJobDTO>> loadUserJobs(
        std::int64_t employeeId, RefreshPolicy policy) override;
    [[nodiscard]] QCoro::Task<std::vector<std::shared_ptr<const UserJobEffectiveDatesDTO>>> loadUserJobsEffectiveDates(
        RefreshPolicy policy, QString startDate, QString endDate) override;
    [[nodiscard]] QCoro::Task<BreakRuleSetPtr> loadBreakRuleSet(RefreshPolicy policy) override;
    [[nodiscard]] QCoro::Task<BreakRuleMappings> loadBreakRuleSetEmpMapping(RefreshPolicy policy) override;
    [[nodiscard]] QCoro::Task<std::shared_ptr<const SpecialPayTemplateDTO>> loadSpecialPayTemplate(
        RefreshPolicy policy) override;
    void purgeAll() override;

    [[nodiscard]] SerialQueue &workQ();

private:
    struct Private;
    // Shared: a load in progress holds it weakly and finds out whether the layer is gone.
    std::shared_ptr<Private> d;
};

} // namespace kv
