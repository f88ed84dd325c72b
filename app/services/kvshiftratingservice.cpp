/*
 * Builds the requests for shift ratings and hands them to the base class's perform or
 * performAnswer. Calls are static and take the shared client by value, so each request holds its
 * own reference to it. The host keeps that client per class, and sharedClient and resetClient only
 * pass this class's type on. Ids go through percent-encoding and moments through
 * summaryMilliseconds before they enter a path.
 */
#include "services/kvshiftratingservice.h"

#include "models/kvmappedmodel.h"

#include <QCoro/QCoroTask>
#include <QUrl>

#include <cmath>

namespace kv {

namespace {

// An id from outside stays one path segment whatever it holds.
QString ratingSegment(const QString &text)
{
    // Encoding leaves only ASCII, so fromLatin1 loses nothing: "a/b?c" becomes "a%2Fb%3Fc" and can
    // neither add a segment nor start a query.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

KVShiftRatingService::KVShiftRatingService(KVWebClientHost &host) : KVWebServiceClient(host)
{
}

KVShiftRatingService::Client KVShiftRatingService::sharedClient(KVWebClientHost &host)
{
    return host.sharedClient<KVShiftRatingService>();
}

void KVShiftRatingService::resetClient(KVWebClientHost &host)
{
    host.resetClient<KVShiftRatingService>();
}

std::uint64_t KVShiftRatingService::summaryMilliseconds(Instant moment)
{
    const double ms = std::trunc(moment.secondsSince1970 * 1000.0);
    // Written as a negated test so that NaN also gives 0; converting NaN or a negative double to
    // an unsigned integer is undefined. 1.2345 seconds is 1234.5, cut to 1234.
    if (!(ms > 0))
        return 0;
    return static_cast<std::uint64_t>(ms);
}

QCoro::Task<std::optional<older::ShiftRatingPending>> KVShiftRatingService::loadShiftToRate(
    Client client, QString employeeId)
{
    auto sent = perform(std::move(client),
        JSONCall{.path = basePath + QLatin1Char('/') + ratingSegment(employeeId) + QStringLiteral("/pending/latest")});
    const std::optional<QByteArray> data = co_await std::move(sent);
    std::optional<older::ShiftRatingPending> pending;
    if (data)
        pending = older::KVMappedModel::modelOfClass<older::ShiftRatingPending>(QByteArrayView(*data));
    co_return pending;
}

QCoro::Task<std::optional<QByteArray>> KVShiftRatingService::loadFactors(Client client)
{
    return perform(std::move(client), JSONCall{.path = basePath + QStringLiteral("/reasons")});
}

QCoro::Task<void> KVShiftRatingService::createShiftRating(Client client, older::ShiftRating rating)
{
    // The answer's content is dropped, but the task is still awaited because a failed call
    // surfaces there as an exception.
    auto sent = performAnswer(std::move(client),
        JSONCall{.method = HttpMethod::post,
            .path = basePath,
            .parameters = older::JSONValue(older::KVMappedModel::JSONDictionaryFromModel(rating)),
            .readsJSON = false});
    (void)co_await std::move(sent);
}

QCoro::Task<std::optional<QByteArray>> KVShiftRatingService::loadResults(
    Client client, QString clientId, Instant start, Instant end)
{
    return perform(std::move(client),
        JSONCall{.path = basePath + QLatin1Char('/') + ratingSegment(clientId) + QStringLiteral("/summary?startDate=")
                + QString::number(summaryMilliseconds(start)) + QStringLiteral("&endDate=")
                + QString::number(summaryMilliseconds(end))});
}

} // namespace kv
