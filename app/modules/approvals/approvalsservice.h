#pragma once

#include "approvalsdata.h"

#include "dto/timeoff/adjustmentstimeoffcontainer.h"
#include "dto/timeoff/ptobalance.h"
#include "dto/timeoff/ptotypedto.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

class AuthCacheLayer;
class AuthorizationProtocol;
class ClientCacheLayerProtocol;
class TimeOffCacheLayerProtocol;
class WellnessSurveyCacheLayerProtocol;
struct NetworkEnvironment;

/** The employee's paid time-off balances and types. */
struct ApprovalsPaidTimeOffData {
    std::vector<PTOBalancePtr> ptoBalances;
    std::vector<PTOTypeDTOPtr> ptoTypes;
};

/** The approvals module's only road to the server. */
class ApprovalsServiceProtocol {
public:
    virtual ~ApprovalsServiceProtocol();

    /**
     * The six inbox loads, run together; each is sent only when the store's permissions allow it. Throws
     * the failure of the earliest load (in load order) that failed, once all have ended.
     */
    [[nodiscard]] virtual QCoro::Task<ApprovalsData> loadData() = 0;
    [[nodiscard]] virtual QCoro::Task<ApprovalsPaidTimeOffData> loadPaidTimeOffData(std::int64_t employeeId) = 0;
    [[nodiscard]] virtual QCoro::Task<void> approveImage(std::int64_t imagePrefId) = 0;
    [[nodiscard]] virtual QCoro::Task<void> denyImage(std::int64_t imagePrefId) = 0;
    [[nodiscard]] virtual QCoro::Task<void> approveUnpaidTimeOff(std::int64_t id) = 0;
    [[nodiscard]] virtual QCoro::Task<void> approvePaidTimeOff(
        std::int64_t id, QString reason, AdjustmentsTimeOffContainer adjustmentTimeOffs)
        = 0;
    [[nodiscard]] virtual QCoro::Task<void> denyTimeOff(std::int64_t id, QString reason) = 0;
};

/** Talks to the server through the kit's targets and cache layers; keeps no state between calls. */
class ApprovalsService final : public ApprovalsServiceProtocol {
public:
    ApprovalsService(std::shared_ptr<AuthorizationProtocol> auth, std::shared_ptr<AuthCacheLayer> authCache,
        std::shared_ptr<ClientCacheLayerProtocol> clientsCache, const NetworkEnvironment &network);
    ~ApprovalsService() override;

    [[nodiscard]] QCoro::Task<ApprovalsData> loadData() override;
    [[nodiscard]] QCoro::Task<ApprovalsPaidTimeOffData> loadPaidTimeOffData(std::int64_t employeeId) override;
    [[nodiscard]] QCoro::Task<void> approveImage(std::int64_t imagePrefId) override;
    [[nodiscard]] QCoro::Task<void> denyImage(std::int64_t imagePrefId) override;
    [[nodiscard]] QCoro::Task<void> approveUnpaidTimeOff(std::int64_t id) override;
    [[nodiscard]] QCoro::Task<void> approvePaidTimeOff(
        std::int64_t id, QString reason, AdjustmentsTimeOffContainer adjustmentTimeOffs) override;
    [[nodiscard]] QCoro::Task<void> denyTimeOff(std::int64_t id, QString reason) override;

    struct Private;

private:
    std::shared_ptr<Private> d;
};

} // namespace kv
