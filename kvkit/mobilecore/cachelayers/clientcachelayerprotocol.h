#pragma once

#include "mobilecore/cache/localcache.h"
#include "mobilecore/cache/refreshpolicy.h"
#include "mobilecore/session/sessionpurgeable.h"
#include "mobilecore/network/resttarget.h"
#include "mobilecore/network/targets/clienttarget.h"

#include <QCoro/QCoroFwd>
#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

struct ClientInfoDTO;
class ClientSettingsDTO;
struct EmployeeDTO;
struct ScheduleConfigDTO;
struct SpecialPayTemplateDTO;
struct UserJobDTO;
struct UserJobEffectiveDatesDTO;
class BreakRuleSet;
class BreakRuleEmployeeMapping;
template <RestTarget Target> class NetworkService;

/**
 * The signed-in store's profile, settings, permissions, staff, jobs, schedule configuration, break
 * rules and pay template, kept in cache files. Every load throws CacheableError (no network, no
 * content), the request's error or the decoding error; a failed load leaves the files as they were.
 */
class ClientCacheLayerProtocol : public SessionPurgeable {
public:
    using ScheduleConfigPtr = std::shared_ptr<const ScheduleConfigDTO>;
    using BreakRuleSetPtr = std::shared_ptr<const BreakRuleSet>;
    using BreakRuleMappings = std::optional<std::vector<std::shared_ptr<const BreakRuleEmployeeMapping>>>;
    using ClientInfoCompletion = std::function<void(std::optional<ClientInfoDTO>, std::exception_ptr)>;

    virtual ~ClientCacheLayerProtocol();

    /**
     * Requests the store profile and keeps it, its settings and its permission numbers in their
     * caches; throws the request or decoding error (the caches keep what they held).
     */
    [[nodiscard]] virtual QCoro::Task<void> bootstrapAuthInfo() = 0;

    [[nodiscard]] virtual LocalCache<ClientInfoDTO> &clientInfoCache() = 0;
    [[nodiscard]] virtual LocalCache<ClientSettingsDTO> &settingsCache() = 0;
    [[nodiscard]] virtual LocalCache<std::vector<std::int64_t>> &permissionsCache() = 0;
    [[nodiscard]] virtual LocalCache<ScheduleConfigPtr> &scheduleConfigCache() = 0;
    /** The jobs of one employee, as loadUserJobs(employeeId, policy) keeps them. */
    [[nodiscard]] virtual LocalCache<std::vector<UserJobDTO>> &individualUserJobsCache(std::int64_t employeeId) = 0;

    /** The request service of the store area, with the session's headers. */
    [[nodiscard]] virtual const NetworkService<ClientTarget> &service() const = 0;

    /**
     * The profile through its cache file. In the Tarnley edition only a Tarnley store whose and whose
     * user's permissions hold one of 1102, 1103, 1126, 1128 gets it; else KVBasicError::missingProductType.
     */
    [[nodiscard]] virtual QCoro::Task<ClientInfoDTO> clientInfo() = 0;
    /**
     * The profile by the policy; `completion` runs once, on the main thread, with the profile or the error,
     * also when the layer is destroyed meanwhile (its state is kept until then).
     */
    virtual void loadClientInfo(RefreshPolicy policy, ClientInfoCompletion completion) = 0;

    [[nodiscard]] virtual QCoro::Task<ScheduleConfigPtr> loadScheduleConfig(RefreshPolicy policy) = 0;
    /** The store's active employees. */
    [[nodiscard]] virtual QCoro::Task<std::vector<std::shared_ptr<const EmployeeDTO>>> loadScheduleEmployees(
        RefreshPolicy policy)
        = 0;
    /** Every job link of the store. */
    [[nodiscard]] virtual QCoro::Task<std::vector<UserJobDTO>> loadUserJobs(RefreshPolicy policy) = 0;
    /** The job links of one employee. */
    [[nodiscard]] virtual QCoro::Task<std::vector<UserJobDTO>> loadUserJobs(
        std::int64_t employeeId, RefreshPolicy policy)
        = 0;
    /** The job periods between two store date texts. */
    [[nodiscard]] virtual QCoro::Task<std::vector<std::shared_ptr<const UserJobEffectiveDatesDTO>>>
    loadUserJobsEffectiveDates(RefreshPolicy policy, QString startDate, QString endDate) = 0;
    [[nodiscard]] virtual QCoro::Task<BreakRuleSetPtr> loadBreakRuleSet(RefreshPolicy policy) = 0;
    /** None when the server answers null. */
    [[nodiscard]] virtual QCoro::Task<BreakRuleMappings> loadBreakRuleSetEmpMapping(RefreshPolicy policy) = 0;
    [[nodiscard]] virtual QCoro::Task<std::shared_ptr<const SpecialPayTemplateDTO>> loadSpecialPayTemplate(
        RefreshPolicy policy)
        = 0;

    /** Forgets every cached value, in memory and on disk. */
    void purgeAll() override = 0;
};

} // namespace kv
