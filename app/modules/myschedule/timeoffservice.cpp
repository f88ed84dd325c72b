#include "timeoffservice.h"

#include "mobilecore/network/networkservice.h"
#include "mobilecore/network/targets/timeofftarget.h"

namespace kv {

struct TimeOffService::Private {
    NetworkService<TimeOffTarget> network;
};

TimeOffService::TimeOffService(const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache)
    : d(std::make_unique<Private>(NetworkService<TimeOffTarget>(network, std::move(authCache))))
{
}

TimeOffService::~TimeOffService() = default;

// The provider's task holds a copy of what it needs, so the service may go while a request waits.
QCoro::Task<std::vector<TimeOffByRangeDTO>> TimeOffService::getTimeOffsByRange(QString startDate, QString endDate)
{
    return d->network.provider().asyncRequest<std::vector<TimeOffByRangeDTO>>(
        TimeOffTarget::timeOffsByDateRange(std::move(startDate), std::move(endDate)));
}

QCoro::Task<std::vector<TimeOffByDayPartDTO>> TimeOffService::getTimeOffsByDayParts(QString startDate, QString endDate)
{
    return d->network.provider().asyncRequest<std::vector<TimeOffByDayPartDTO>>(
        TimeOffTarget::timeOffsByDayParts(std::move(startDate), std::move(endDate)));
}

} // namespace kv
