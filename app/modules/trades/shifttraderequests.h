#pragma once

#include "dto/schedule/partialreleasedto.h"
#include "dto/schedule/shiftdto.h"
#include "dto/schedule/shifttradereasondto.h"

#include <QCoro/QCoroFwd>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

struct NetworkEnvironment;
class AuthSession;

/**
 * The trade writes of the day details: releases, pick-ups, swaps and the withdrawal of any pending
 * trade, plus the coworkers' shifts a shift may be swapped with. Each call throws what the request
 * layer throws (transport, unauthorised, the server's refusal).
 */
class ShiftTradeRequestsProtocol {
public:
    using Shifts = std::vector<ShiftDTOPtr>;

    virtual ~ShiftTradeRequestsProtocol() = default;

    /** POST ".../shifts/{id}/release" with {"reason": text}. */
    [[nodiscard]] virtual QCoro::Task<void> releaseShift(std::int64_t shiftId, ShiftTradeReasonDTO reason) = 0;
    /** POST ".../shifts/{id}/release/{offset}" with {"reason", "targetEmployeeId"}. */
    [[nodiscard]] virtual QCoro::Task<void> releasePartialShift(
        std::int64_t shiftId, std::int64_t offsetInMinutes, PartialReleaseDTO body)
        = 0;
    /** POST ".../shifts/{id}/pickup" with {"reason": text}. */
    [[nodiscard]] virtual QCoro::Task<void> pickupShift(std::int64_t shiftId, QString reason) = 0;
    /** DELETE ".../shifts/{id}/cancel": withdraws a pending release, pick-up or swap of the shift. */
    [[nodiscard]] virtual QCoro::Task<void> cancelTradeShift(std::int64_t shiftId) = 0;
    /** POST ".../shifts/{initiator}/swap?reason=...&swapShiftId=...". */
    [[nodiscard]] virtual QCoro::Task<void> swapShift(
        std::int64_t initiatorShiftId, std::int64_t acceptorShiftId, QString reason)
        = 0;
    /** POST ".../shifts/swap/{trade}/accept". */
    [[nodiscard]] virtual QCoro::Task<void> acceptSwap(std::int64_t tradeId) = 0;
    /** GET ".../shifts/{id}/possible-swaps": the coworkers' shifts offered for this one. */
    [[nodiscard]] virtual QCoro::Task<Shifts> possibleSwaps(std::int64_t shiftId) = 0;
};

/** ShiftTradeRequestsProtocol over the request layer of the graph's network environment. */
class ShiftTradeRequests final : public ShiftTradeRequestsProtocol {
public:
    ShiftTradeRequests(const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache);
    ~ShiftTradeRequests() override;

    [[nodiscard]] QCoro::Task<void> releaseShift(std::int64_t shiftId, ShiftTradeReasonDTO reason) override;
    [[nodiscard]] QCoro::Task<void> releasePartialShift(
        std::int64_t shiftId, std::int64_t offsetInMinutes, PartialReleaseDTO body) override;
    [[nodiscard]] QCoro::Task<void> pickupShift(std::int64_t shiftId, QString reason) override;
    [[nodiscard]] QCoro::Task<void> cancelTradeShift(std::int64_t shiftId) override;
    [[nodiscard]] QCoro::Task<void> swapShift(
        std::int64_t initiatorShiftId, std::int64_t acceptorShiftId, QString reason) override;
    [[nodiscard]] QCoro::Task<void> acceptSwap(std::int64_t tradeId) override;
    [[nodiscard]] QCoro::Task<Shifts> possibleSwaps(std::int64_t shiftId) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace kv
