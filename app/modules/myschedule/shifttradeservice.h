#pragma once

#include "dto/schedule/releasepossibleemployeedto.h"
#include "dto/schedule/shiftdto.h"
#include "dto/schedule/shifttradesdto.h"
#include "mobilecore/cache/localcache.h"
#include "mobilecore/cache/refreshpolicy.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

struct NetworkEnvironment;
class AuthSession;
class SerialQueue;

/** The user's trades: their sources and targets, the shifts they involve and the coworkers a shift may go to. */
class ShiftTradeServiceProtocol {
public:
    using Shifts = std::vector<ShiftDTOPtr>;

    virtual ~ShiftTradeServiceProtocol() = default;

    [[nodiscard]] virtual QCoro::Task<std::vector<ShiftTradeSourceDTO>> getSources() = 0;
    [[nodiscard]] virtual QCoro::Task<std::vector<ShiftTradeTargetDTO>> getTargets() = 0;
    /** Sources and targets together; either failing fails the whole. */
    [[nodiscard]] virtual QCoro::Task<ShiftTradesDTO> getTrades() = 0;
    [[nodiscard]] virtual QCoro::Task<Shifts> getTradeShifts(RefreshPolicy policy) = 0;
    [[nodiscard]] virtual QCoro::Task<std::vector<ReleasePossibleEmployeeDTO>> getReleasePossibleEmployees(
        std::int64_t shiftId)
        = 0;
    virtual void purgeAll() = 0;
};

/**
 * Reads the trade lists straight from the server; the trade shifts go through a permanent cache file
 * that lives 30 seconds and is shared by every instance.
 */
class ShiftTradeService final : public ShiftTradeServiceProtocol {
public:
    ShiftTradeService(const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache);
    ~ShiftTradeService() override;

    [[nodiscard]] QCoro::Task<std::vector<ShiftTradeSourceDTO>> getSources() override;
    [[nodiscard]] QCoro::Task<std::vector<ShiftTradeTargetDTO>> getTargets() override;
    [[nodiscard]] QCoro::Task<ShiftTradesDTO> getTrades() override;
    [[nodiscard]] QCoro::Task<Shifts> getTradeShifts(RefreshPolicy policy) override;
    [[nodiscard]] QCoro::Task<std::vector<ReleasePossibleEmployeeDTO>> getReleasePossibleEmployees(
        std::int64_t shiftId) override;
    /** Removes the whole permanent storage folder, the trade shifts' file with the rest of it. */
    void purgeAll() override;

    [[nodiscard]] LocalCache<Shifts> &tradeShiftsCache();
    [[nodiscard]] SerialQueue &workQ();

private:
    struct Private;
    // Shared: a load in progress holds it weakly and finds out whether the service is gone.
    std::shared_ptr<Private> d;
};

} // namespace kv
