/*
 * Turns each decision or load into a request target and sends it through the network service of
 * its kind, trades or availability. Both network services sit in one shared, immutable block. Each
 * call takes its own reference to that block before it first waits, so a request in flight can
 * finish after the service object is gone. Errors are not caught here: they reach whoever awaits
 * the task.
 */
#include "approvaldetailsservice.h"

#include "mobilecore/network/networkservice.h"
#include "mobilecore/network/targets/availabilitytarget.h"
#include "mobilecore/network/targets/shifttradestarget.h"

namespace kv {

struct ApprovalDetailsService::Services {
    NetworkService<ShiftTradesTarget> trades;
    NetworkService<AvailabilityTarget> availability;
};

namespace {

// `services` is taken by value so that the coroutine's frame owns a reference. A plain reference
// could dangle while the answer is awaited.
QCoro::Task<void> approvalDetailsSend(
    std::shared_ptr<const ApprovalDetailsService::Services> services, ShiftTradesTarget target)
{
    auto pending = services->trades.provider().postAsyncRequest(std::move(target));
    co_await std::move(pending);
}

} // namespace

ApprovalDetailsServiceProtocol::~ApprovalDetailsServiceProtocol() = default;

ApprovalDetailsService::ApprovalDetailsService(const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache)
    : d(std::make_shared<const Services>(Services{
        NetworkService<ShiftTradesTarget>(network, authCache), NetworkService<AvailabilityTarget>(network, authCache)}))
{
}

ApprovalDetailsService::~ApprovalDetailsService() = default;

// Not a coroutine itself: it builds the target, copies `d` into the helper and returns the
// helper's task, which no longer needs `this`.
QCoro::Task<void> ApprovalDetailsService::approveTrade(std::int64_t tradeId, std::int64_t employeeId, QString reason)
{
    return approvalDetailsSend(d, ShiftTradesTarget::approve(tradeId, employeeId, std::move(reason)));
}

QCoro::Task<void> ApprovalDetailsService::denyTrade(std::int64_t tradeId, std::int64_t employeeId, QString reason)
{
    return approvalDetailsSend(d, ShiftTradesTarget::deny(tradeId, employeeId, std::move(reason)));
}

QCoro::Task<std::vector<AvailabilityEntryDTO>> ApprovalDetailsService::loadVxqAvailabilities(std::int64_t employeeId)
{
    // A member coroutine keeps only the `this` pointer, not the object. The local copy of `d` is
    // what keeps the network services alive across the co_await below.
    const auto services = d;
    auto pending = services->availability.provider().asyncRequest<std::vector<AvailabilityEntryDTO>>(
        AvailabilityTarget::availabilityCalendarForEmployee(QString::number(employeeId)));
    std::vector<AvailabilityEntryDTO> entries = co_await std::move(pending);
    co_return entries;
}

// An answer without an entry is passed on as an empty optional, not as an error, so the caller has
// to check for it.
QCoro::Task<std::optional<AvailabilityEntryDTO>> ApprovalDetailsService::approveVxqAvailability(
    std::int64_t availabilityId)
{
    const auto services = d;
    auto pending = services->availability.provider().asyncRequest<std::optional<AvailabilityEntryDTO>>(
        AvailabilityTarget::availabilityApprove(availabilityId));
    std::optional<AvailabilityEntryDTO> approved = co_await std::move(pending);
    co_return approved;
}

QCoro::Task<void> ApprovalDetailsService::denyVxqAvailability(std::int64_t availabilityId, QString reason)
{
    const auto services = d;
    auto pending = services->availability.provider().postAsyncRequest(
        AvailabilityTarget::availabilityDeny(availabilityId, std::move(reason)));
    co_await std::move(pending);
}

} // namespace kv
