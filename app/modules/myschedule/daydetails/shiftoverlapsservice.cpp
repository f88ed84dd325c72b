#include "myschedule/daydetails/shiftoverlapsservice.h"

#include "myschedule/daydetails/myscheduledetailsservice.h"
#include "myschedule/shiftitemtype.h"

#include "mobilecore/session/authorizationprotocol.h"

#include <QCoro/QCoroTask>

namespace kv {

// Outside the anonymous namespace: the coroutine frame must not hold file-local types.
namespace shiftoverlapsloads {

QCoro::Task<std::optional<ShiftOverlaps::Interval>> overlapOfShift(std::shared_ptr<AuthorizationProtocol> auth,
    std::shared_ptr<MyScheduleDetailsServiceProtocol> service, ShiftDTOPtr shift, std::vector<ShiftDTOPtr> excluded)
{
    // A shift whose times cannot be read meets nothing: there is no day to ask for, and no banner to show.
    if (!shift || !ShiftItemType::duration(*shift, auth->clientTimeZoneName()))
        co_return std::nullopt;
    // Always the server's latest: the user may have taken or given away a shift of that day meanwhile.
    auto load = service->fetchShiftsInCurrentDay(shift->startDate, RefreshPolicy::reload);
    const auto dayShifts = co_await std::move(load);
    co_return ShiftOverlaps::firstOverlap(*shift, dayShifts, excluded, auth->clientTimeZoneName());
}

} // namespace shiftoverlapsloads

ShiftOverlapsServiceProtocol::~ShiftOverlapsServiceProtocol() = default;

ShiftOverlapsService::ShiftOverlapsService(
    std::shared_ptr<AuthorizationProtocol> auth, std::shared_ptr<MyScheduleDetailsServiceProtocol> service)
    : m_auth(std::move(auth)), m_service(std::move(service))
{
}

ShiftOverlapsService::~ShiftOverlapsService() = default;

QCoro::Task<std::optional<ShiftOverlaps::Interval>> ShiftOverlapsService::getOverlap(
    ShiftDTOPtr shift, std::vector<ShiftDTOPtr> excludedShifts)
{
    return shiftoverlapsloads::overlapOfShift(m_auth, m_service, std::move(shift), std::move(excludedShifts));
}

} // namespace kv
