#pragma once

#include "mobilecore/cachelayers/timeoffcachelayerprotocol.h"
#include "mobilecore/network/resttarget.h"
#include "mobilecore/network/targets/timeofftarget.h"

#include <memory>

namespace kv {

struct NetworkEnvironment;
class AuthSession;
class SerialQueue;
template <RestTarget Target> class NetworkService;

/** The time-off cache layer bound to a session; its files live 300 seconds. */
class TimeOffCacheLayer final : public TimeOffCacheLayerProtocol {
public:
    TimeOffCacheLayer(const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache);
    ~TimeOffCacheLayer() override;

    [[nodiscard]] QCoro::Task<std::vector<PTOBalancePtr>> ptoBalance(
        RefreshPolicy policy, std::int64_t employeeId) override;
    [[nodiscard]] QCoro::Task<std::vector<PTOTypeDTOPtr>> ptoReasonTypes(
        RefreshPolicy policy, std::int64_t employeeId) override;
    [[nodiscard]] LocalCache<PTOBalanceContainer> &ptoBalancesCache(std::int64_t employeeId) override;
    [[nodiscard]] LocalCache<std::vector<PTOTypeDTOPtr>> &ptoReasonTypesCache(std::int64_t employeeId) override;
    void purgeAll() override;

    /** The request service of the time-off area, with the session's headers. */
    [[nodiscard]] const NetworkService<TimeOffTarget> &service() const;
    [[nodiscard]] SerialQueue &workQ();

private:
    struct Private;
    // Shared: a load in progress holds it weakly and finds out whether the layer is gone.
    std::shared_ptr<Private> d;
};

} // namespace kv
