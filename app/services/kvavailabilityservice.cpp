#include "services/kvavailabilityservice.h"

#include "mobilecore/network/kverr.h"

#include <QCoro/QCoroTask>

namespace kv {

namespace {

HttpHeaders weeklyAvailabilityJson()
{
    return {{QStringLiteral("Content-Type"), QStringLiteral("application/json")}};
}

QCoro::Task<RawAnswer> weeklyAvailabilityNothingToCancel()
{
    RawAnswer answer;
    answer.error = std::make_exception_ptr(errorWith(KVErr::wrongArgument));
    co_return answer;
}

} // namespace

KVAvailabilityService::KVAvailabilityService(KVWebServiceContext context) : KVWebService(std::move(context))
{
}

QCoro::Task<RawAnswer> KVAvailabilityService::availabilityApprovalManagers() const
{
    return send({.path = basePath + QStringLiteral("approvalManagers")});
}

QCoro::Task<RawAnswer> KVAvailabilityService::availability() const
{
    return send({.path = basePath + QStringLiteral("availability")});
}

QCoro::Task<RawAnswer> KVAvailabilityService::updateAvailability(older::AvailabilityDTO availability) const
{
    return send({.method = HttpMethod::post,
        .path = basePath + QStringLiteral("availability"),
        .headers = weeklyAvailabilityJson(),
        .body = availability.JSONData()});
}

QCoro::Task<RawAnswer> KVAvailabilityService::cancelAvailability(older::AvailabilityDTO availability) const
{
    if (!availability.pending || availability.pending->empty() || !availability.pending->front().requestId)
        return weeklyAvailabilityNothingToCancel();
    const older::JSONObject body{{QStringLiteral("requestId"), *availability.pending->front().requestId}};
    return send({.method = HttpMethod::post,
        .path = basePath + QStringLiteral("cancelavailability"),
        .headers = weeklyAvailabilityJson(),
        .body = older::JSONValue(body).toJSON()});
}

QCoro::Task<RawAnswer> KVAvailabilityService::approveDenyRequest(
    std::int64_t requestId, bool approve, QString reason) const
{
    const older::JSONObject body{{QStringLiteral("requestId"), requestId}, {QStringLiteral("approve"), approve},
        {QStringLiteral("reason"), reason.isNull() ? QString(QLatin1String("")) : reason}};
    return send({.method = HttpMethod::post,
        .path = basePath + QStringLiteral("approveDenyRequest"),
        .headers = weeklyAvailabilityJson(),
        .body = older::JSONValue(body).toJSON()});
}

} // namespace kv
