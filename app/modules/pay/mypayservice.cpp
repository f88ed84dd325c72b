/*
 * Fetches the estimated pay entries for a range of whole store days. fetchEstimatedPays() works
 * out the query's bounds in the session's zone, then leaves the waiting to a free coroutine that
 * owns all it needs.
 */
#include "mypayservice.h"

#include "dto/calendar/storecalendar.h"
#include "dto/pay/estimatedpaydto.h"
#include "mobilecore/cachelayers/shiftscachelayer.h"
#include "mobilecore/network/targets/shiftstarget.h"
#include "mobilecore/session/authorizationprotocol.h"

#include <QCoro/QCoroTask>

namespace kv {

namespace {

// Takes its arguments by value so that the coroutine frame keeps the cache layer and both texts
// alive across the wait; references would point at locals of a caller that has already returned.
QCoro::Task<std::vector<EstimatedPayDTO>> requestEstimatedPays(
    std::shared_ptr<ShiftsCacheLayer> layer, QString start, QString end)
{
    auto request = layer->service().provider().asyncRequest<std::vector<EstimatedPayDTO>>(
        ShiftsTarget::estimatedPay(start, end));
    std::vector<EstimatedPayDTO> entries = co_await std::move(request);
    co_return entries;
}

} // namespace

MyPayServiceProtocol::~MyPayServiceProtocol() = default;

MyPayService::MyPayService(std::shared_ptr<AuthorizationProtocol> auth, std::shared_ptr<ShiftsCacheLayer> shiftsCache)
    : m_auth(std::move(auth)), m_shiftsCache(std::move(shiftsCache))
{
}

// Not a coroutine itself: the zone and range are settled during the call, and an exception from
// that part reaches the caller directly instead of through the task.
QCoro::Task<std::vector<EstimatedPayDTO>> MyPayService::fetchEstimatedPays(Instant startDate, Instant endDate)
{
    const QString zone = m_auth->clientTimeZoneName();
    // The last day is whole: the range ends at the store midnight after it.
    const auto end = clientCalendar(zone).adding(CalendarComponent::day, 1, endDate);
    const auto [start, stop] = ShiftsCacheLayer::validatedQueryParamDateTime(startDate, end, zone);
    return requestEstimatedPays(m_shiftsCache, start, stop);
}

} // namespace kv
