#pragma once

#include "dto/availability/availabilityentrydto.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class AuthSession;
struct NetworkEnvironment;

/**
 * The server calls of the trade and availability-change details: every decision, and the entries of the
 * employee whose change is decided. Decisions succeed on a 2xx answer and throw the request layer's
 * errors otherwise.
 */
class ApprovalDetailsServiceProtocol {
public:
    virtual ~ApprovalDetailsServiceProtocol();

    /** Approves a swap for its acceptor, or a release for one pick-up employee. */
    [[nodiscard]] virtual QCoro::Task<void> approveTrade(std::int64_t tradeId, std::int64_t employeeId, QString reason)
        = 0;
    [[nodiscard]] virtual QCoro::Task<void> denyTrade(std::int64_t tradeId, std::int64_t employeeId, QString reason)
        = 0;
    /** Every effective-date entry of the employee, in the server's order. */
    [[nodiscard]] virtual QCoro::Task<std::vector<AvailabilityEntryDTO>> loadVxqAvailabilities(std::int64_t employeeId)
        = 0;
    /** The approved entry; none when the server answered without one (the decision was not taken). */
    [[nodiscard]] virtual QCoro::Task<std::optional<AvailabilityEntryDTO>> approveVxqAvailability(
        std::int64_t availabilityId)
        = 0;
    /** The reason travels as one JSON string, exactly as given. */
    [[nodiscard]] virtual QCoro::Task<void> denyVxqAvailability(std::int64_t availabilityId, QString reason) = 0;
};

/** The calls over the graph's network, with the session's headers. */
class ApprovalDetailsService final : public ApprovalDetailsServiceProtocol {
public:
    ApprovalDetailsService(const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache);
    ~ApprovalDetailsService() override;

    [[nodiscard]] QCoro::Task<void> approveTrade(
        std::int64_t tradeId, std::int64_t employeeId, QString reason) override;
    [[nodiscard]] QCoro::Task<void> denyTrade(std::int64_t tradeId, std::int64_t employeeId, QString reason) override;
    [[nodiscard]] QCoro::Task<std::vector<AvailabilityEntryDTO>> loadVxqAvailabilities(
        std::int64_t employeeId) override;
    [[nodiscard]] QCoro::Task<std::optional<AvailabilityEntryDTO>> approveVxqAvailability(
        std::int64_t availabilityId) override;
    [[nodiscard]] QCoro::Task<void> denyVxqAvailability(std::int64_t availabilityId, QString reason) override;

    /** The network services the calls go through. */
    struct Services;

private:
    // Shared with the calls in flight, which outlive a service let go meanwhile.
    std::shared_ptr<const Services> d;
};

} // namespace kv
