/*
 * Each method turns its arguments into a target and hands it to the provider of its service.
 * Nothing here orders the shift requests, but preference writes form a chain: each waits for the
 * event of the write before it and sets its own at the end. m_tail, the event of the newest write,
 * is the state that links them.
 */
#include "services/shiftsservice.h"

#include "mobilecore/async/settle.h"
#include "mobilecore/async/asyncevent.h"

#include <QCoro/QCoroTask>

namespace kv {

namespace {

// Waits for the write before it, then sends; `mine` ends whatever happens, so the next write goes on.
QCoro::Task<void> preferenceWriteInTurn(Provider<PreferencesTarget> provider, std::shared_ptr<AsyncEvent> previous,
    std::shared_ptr<AsyncEvent> mine, PreferencesTarget target)
{
    if (previous)
        co_await *previous;
    // The outcome is held until the event is set, and only then does take() give a failure to the
    // caller. Throwing earlier would leave the event unset and the next write waiting for ever.
    const auto sent = co_await settled(provider.postAsyncRequest(std::move(target)));
    mine->set();
    sent.take();
}

} // namespace

ShiftsService::ShiftsService(const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache)
    : m_service(network, std::move(authCache))
{
}

QCoro::Task<std::vector<ShiftDTOPtr>> ShiftsService::postedShifts(
    std::optional<std::int64_t> employeeId, QString startDate, QString endDate) const
{
    return m_service.provider().asyncRequest<std::vector<ShiftDTOPtr>>(
        ShiftsTarget::postedShifts(employeeId, std::move(startDate), std::move(endDate)));
}

QCoro::Task<std::vector<ShiftDTOPtr>> ShiftsService::costedShifts(std::vector<ShiftDTOPtr> shifts) const
{
    return m_service.provider().asyncRequest<std::vector<ShiftDTOPtr>>(ShiftsTarget::cost(std::move(shifts)));
}

PreferencesService::PreferencesService(const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache)
    : m_service(network, std::move(authCache))
{
}

QCoro::Task<void> PreferencesService::updateShowHidePreferences(std::int64_t userId, std::int64_t prefId, bool value)
{
    return write(PreferencesTarget::setShowHidePreferences(userId, prefId, value));
}

QCoro::Task<void> PreferencesService::updatePushPreferences(PreferencesTarget::Values values)
{
    return write(PreferencesTarget::pushPreferences(std::move(values)));
}

QCoro::Task<void> PreferencesService::updateEmailPreferences(PreferencesTarget::Values values)
{
    return write(PreferencesTarget::emailPreferences(std::move(values)));
}

QCoro::Task<void> PreferencesService::write(PreferencesTarget target)
{
    auto mine = std::make_shared<AsyncEvent>();
    // write() is no coroutine, so a write takes its place in the queue during the call. With
    // writes A, B and C, A finds no previous event, B waits for A's and C for B's.
    std::shared_ptr<AsyncEvent> previous = std::exchange(m_tail, mine);
    return preferenceWriteInTurn(m_service.provider(), std::move(previous), std::move(mine), std::move(target));
}

} // namespace kv
