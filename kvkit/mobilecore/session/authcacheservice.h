#pragma once

#include "mobilecore/session/authcacheserviceprotocol.h"

#include <memory>

class QObject;

namespace kv {

class PerformanceTraceService;
class SerialQueue;
struct NetworkEnvironment;

/** The authentication service over the request layer. */
class AuthCacheService final : public AuthCacheServiceProtocol {
public:
    /** `callbackQueue`: where completions of the shared provider run; null: a queue of its own. */
    explicit AuthCacheService(const NetworkEnvironment &network, QObject *callbackQueue = nullptr);
    ~AuthCacheService() override;

    [[nodiscard]] SerialQueue &workQ();

    /**
     * Measures the two login calls with these traces from now on (null: unmeasured). Set once, before
     * the first login; the traces themselves decide whether the server is the one to measure.
     */
    void setPerformanceTraces(std::shared_ptr<const PerformanceTraceService> traces);

    [[nodiscard]] QCoro::Task<AuthenticatedDTO> auth(
        std::optional<QString> pod, QString username, QString password, std::optional<StoreId> clientID) override;
    [[nodiscard]] QCoro::Task<std::optional<ClientPodDTO>> pod(std::optional<QString> username) override;
    [[nodiscard]] QCoro::Task<std::optional<ClientPodDTO>> podAuth(std::optional<QString> username) override;
    void podAuth(std::optional<QString> username, PodCompletion completion) override;
    [[nodiscard]] QCoro::Task<AuthenticatedDTO> refreshAuth(QString token, std::optional<QString> pod,
        std::optional<QString> clientID, std::optional<QString> employeeID) override;
    void refreshAuth(QString token, std::optional<QString> pod, std::optional<QString> clientID,
        std::optional<QString> employeeID, RefreshCompletion completion) override;
    [[nodiscard]] QCoro::Task<AuthenticatedDTO> auth(
        std::optional<QString> pod, QString jwt, std::optional<StoreId> clientID) override;
    [[nodiscard]] QCoro::Task<std::optional<std::vector<IdmConfigDTO>>> loadSamlCompanies(
        std::shared_ptr<LocalCache<std::vector<IdmConfigDTO>>> cache) override;
    [[nodiscard]] QCoro::Task<std::optional<IdmConfigDTO>> loadGlobalProfileConfig(
        std::shared_ptr<LocalCache<IdmConfigDTO>> cache) override;

private:
    struct Private;
    // Shared: a load in progress holds it weakly and finds out whether the layer is gone.
    std::shared_ptr<Private> d;
};

} // namespace kv
