/*
 * Each call builds one ShiftsTarget and hands it to the provider of a single NetworkService that
 * the object keeps for its whole life. The methods are not coroutines themselves: they return the
 * provider's task as it is, so nothing is caught or retried here and a failure surfaces where the
 * caller awaits. The session is passed on as a weak pointer, so this object does not keep it
 * alive.
 */
#include "shifttraderequests.h"

#include "mobilecore/network/networkservice.h"
#include "mobilecore/network/targets/shiftstarget.h"

#include <QCoro/QCoroTask>

namespace kv {

// Kept out of the header so that its users need neither NetworkService nor ShiftsTarget.
struct ShiftTradeRequests::Private {
    NetworkService<ShiftsTarget> service;
};

ShiftTradeRequests::ShiftTradeRequests(const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache)
    : d(std::make_unique<Private>(Private{NetworkService<ShiftsTarget>(network, std::move(authCache))}))
{
}

// Defaulted here because unique_ptr can delete Private only where the type is complete.
ShiftTradeRequests::~ShiftTradeRequests() = default;

QCoro::Task<void> ShiftTradeRequests::releaseShift(std::int64_t shiftId, ShiftTradeReasonDTO reason)
{
    // The reason is moved into a shared const object, which the target can hold without it
    // changing under the request.
    return d->service.provider().postAsyncRequest(
        ShiftsTarget::releaseShift(shiftId, std::make_shared<const ShiftTradeReasonDTO>(std::move(reason))));
}

QCoro::Task<void> ShiftTradeRequests::releasePartialShift(
    std::int64_t shiftId, std::int64_t offsetInMinutes, PartialReleaseDTO body)
{
    return d->service.provider().postAsyncRequest(
        ShiftsTarget::releasePartialShift(shiftId, offsetInMinutes, std::move(body)));
}

QCoro::Task<void> ShiftTradeRequests::pickupShift(std::int64_t shiftId, QString reason)
{
    return d->service.provider().postAsyncRequest(ShiftsTarget::pickupShift(shiftId, std::move(reason)));
}

QCoro::Task<void> ShiftTradeRequests::cancelTradeShift(std::int64_t shiftId)
{
    return d->service.provider().postAsyncRequest(ShiftsTarget::cancelTradeShift(shiftId));
}

QCoro::Task<void> ShiftTradeRequests::swapShift(
    std::int64_t initiatorShiftId, std::int64_t acceptorShiftId, QString reason)
{
    return d->service.provider().postAsyncRequest(
        ShiftsTarget::swapShift(initiatorShiftId, acceptorShiftId, std::move(reason)));
}

QCoro::Task<void> ShiftTradeRequests::acceptSwap(std::int64_t tradeId)
{
    return d->service.provider().postAsyncRequest(ShiftsTarget::acceptSwap(tradeId));
}

QCoro::Task<ShiftTradeRequestsProtocol::Shifts> ShiftTradeRequests::possibleSwaps(std::int64_t shiftId)
{
    // The template argument names the type the answer is read into.
    return d->service.provider().asyncRequest<Shifts>(ShiftsTarget::possibleSwaps(shiftId));
}

} // namespace kv
