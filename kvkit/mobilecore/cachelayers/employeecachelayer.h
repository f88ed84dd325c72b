/*
 * Gives the employee cache protocol its session-bound form: cached loads take a RefreshPolicy,
 * while the calls for one week and for the current stand-by value take none and are not cached.
 * The state sits behind one shared pointer, the only member of the class. bootstrapEmpInfo() has
 * to run before preloadsCount() can report anything but 0.
 */
#pragma once

#include "mobilecore/cachelayers/employeecachelayerprotocol.h"

#include <atomic>
#include <memory>

namespace kv {

struct NetworkEnvironment;
class AuthSession;
class SerialQueue;

/** The employee cache layer bound to a session; its files live 300 seconds. */
class EmployeeCacheLayer final : public EmployeeCacheLayerProtocol {
public:
    // The session is taken weakly, so this parameter does not keep it alive.
    EmployeeCacheLayer(const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache);
    ~EmployeeCacheLayer() override;

    [[nodiscard]] QCoro::Task<void> bootstrapEmpInfo() override;
    [[nodiscard]] LocalCache<std::map<QString, QString>> &storesCache() override;
    [[nodiscard]] std::int64_t preloadsCount() const override;
    [[nodiscard]] QCoro::Task<std::vector<VoluntaryStandbyListDTO>> loadVoluntaryStandbyList(
        RefreshPolicy policy) override;
    [[nodiscard]] QCoro::Task<std::vector<std::int64_t>> loadHiddenPeers(RefreshPolicy policy) override;
    [[nodiscard]] QCoro::Task<std::vector<std::int64_t>> loadScheduleInactivation(RefreshPolicy policy) override;
    [[nodiscard]] QCoro::Task<std::vector<std::int64_t>> loadRequireRegularScheduleEmployees(
        QString weekStart) override;
    [[nodiscard]] QCoro::Task<std::vector<std::int64_t>> loadRequireGFEEmployees(QString weekStart) override;
    [[nodiscard]] QCoro::Task<std::optional<VSLValue>> voluntaryStandby() override;
    [[nodiscard]] QCoro::Task<void> updateVoluntaryStandby(VoluntaryStandbyListDTO value) override;
    void updateVoluntaryStandby(VoluntaryStandbyListDTO value, StandbyCompletion completion) override;
    void purgeAll() override;

    // Hands out the layer's own queue by reference; do not keep it beyond the layer.
    [[nodiscard]] SerialQueue &workQ();

private:
    struct Private;
    // Shared: a load in progress holds it weakly and finds out whether the layer is gone.
    std::shared_ptr<Private> d;
};

} // namespace kv
