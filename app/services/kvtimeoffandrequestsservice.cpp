/*
 * Sends the time-off calls as static coroutines that take the shared client as their first
 * argument, so the pointer handed in keeps the client alive while a call waits. Reads pass the
 * answer's bytes on unread. Writes pick their path from the set's kind, put its fields in a body
 * or a query, and swap certain statuses for the app's own errors before the caller sees them. The
 * batch deletion runs the single deletion through a wrapper that turns exceptions into values,
 * then gathers those into one error. The permission read through m_authorization shapes how a set
 * is written out in all three writes.
 */
#include "services/kvtimeoffandrequestsservice.h"

#include "authorization/kvauthorization.h"
#include "dto/account/kvperm.h"
#include "mobilecore/network/kverr.h"
#include "services/serviceslog.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QUrl>

#include <algorithm>
#include <deque>

namespace kv {

namespace {

const QString timeOffSetsPath = QStringLiteral("/kv/rest/timeoff/timeOffRequestSets");
const QString userRequestSetsPath = QStringLiteral("/kv/rest/timeoff/userRequestSets");

HttpHeaders timeOffJsonContent()
{
    return {{QStringLiteral("Content-Type"), QStringLiteral("application/json")}};
}

// Letters, digits and "-._~/?" stay; everything else is escaped, brackets and "+" included.
QString timeOffQueryEscaped(const QString &text)
{
    // The escaped text is pure ASCII, so reading it as Latin-1 loses nothing. "+0100" becomes
    // "%2B0100"; a bare plus could be read as a space in a query.
    return QString::fromLatin1(QUrl::toPercentEncoding(text, "/?"));
}

// Expects a single value: the caller has already dealt with null, objects and arrays. Text is
// returned as it is, before the JSON fallback could put quotes round it.
QString timeOffQueryValue(const older::JSONValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return QString::fromUtf8(value.toJSON());
}

// Flattens nested values by growing the name on the way down: under "x", {"b":[1,2]} gives
// "x[b][]=1" and "x[b][]=2", before escaping. An empty object or array adds no pair, so its name
// does not appear in the query.
void appendTimeOffQueryPairs(QStringList &pairs, const QString &name, const older::JSONValue &value)
{
    if (value.isNull()) {
        pairs.append(timeOffQueryEscaped(name));
    } else if (value.isObject()) {
        const older::JSONObject &object = value.toObject();
        QStringList keys = object.keys();
        std::sort(keys.begin(), keys.end());
        // The keys come from this same object, so find cannot miss and its result may be
        // dereferenced.
        for (const QString &key : keys)
            appendTimeOffQueryPairs(pairs, name + QLatin1Char('[') + key + QLatin1Char(']'), *object.find(key));
    } else if (value.isArray()) {
        for (const older::JSONValue &element : value.toArray())
            appendTimeOffQueryPairs(pairs, name + QStringLiteral("[]"), element);
    } else {
        // The name is escaped whole, after the brackets were joined on, and the "=" is added
        // afterwards so that it stays a separator.
        pairs.append(timeOffQueryEscaped(name) + QLatin1Char('=') + timeOffQueryEscaped(timeOffQueryValue(value)));
    }
}

// A create or update the server refused for the days asked (400, 500) means nothing is left to request.
[[noreturn]] void rethrowTimeOffWriteFailure(const KVWebServiceClientError &failure)
{
    // The error comes as an exception_ptr, so it is rethrown rather than thrown. Both ways out of
    // this function throw, as [[noreturn]] demands.
    if (failure.statusCode() == 400 || failure.statusCode() == 500)
        std::rethrow_exception(noAvailableShiftError());
    throw failure;
}

// A request the server no longer holds (409).
[[noreturn]] void rethrowTimeOffDeleteFailure(const KVWebServiceClientError &failure)
{
    if (failure.statusCode() == 409)
        throw errorWith(KVErr::requestNoLongerExists);
    // Other statuses keep the client's own error, so the caller can still read the code.
    throw failure;
}

// One deletion of a batch: its failure as a value, so the batch goes on.
QCoro::Task<std::optional<RequestSetDeleteFailure>> deleteOneOfTimeOffBatch(
    KVTimeOffAndRequestsService::Client client, std::size_t index, older::RequestSetDTO set)
{
    std::optional<RequestSetDeleteFailure> failure;
    // Copied before the set is moved into the deletion, because the failure record needs the id
    // afterwards.
    const std::optional<std::int64_t> requestId = set.requestId;
    try {
        // Both the start and the await stand inside the try, so an error from either becomes a
        // record and never leaves this coroutine as an exception.
        auto deletion = KVTimeOffAndRequestsService::deleteRequestSet(std::move(client), std::move(set));
        co_await std::move(deletion);
    } catch (...) {
        failure = RequestSetDeleteFailure{index, requestId, std::current_exception()};
    }
    co_return failure;
}

} // namespace

std::exception_ptr noAvailableShiftError()
{
    // The text is looked up on each call, so it follows the translator installed at that moment.
    return std::make_exception_ptr(errorWith(KVErr::code11,
        ErrorUserInfo{QCoreApplication::translate("Localizable",
                          "No available shift to request due to a blocked day and/or an existing request"),
            std::nullopt, nullptr}));
}

RequestSetBatchError::RequestSetBatchError(std::vector<RequestSetDeleteFailure> failures, std::size_t batchSize)
    : m_failures(std::move(failures)), m_batchSize(batchSize)
{
}

const char *RequestSetBatchError::what() const noexcept
{
    // Both texts are literals, so nothing is allocated and the pointer outlives the error object.
    return allFailed() ? "All deletion failed" : "Some deletion failed";
}

KVTimeOffAndRequestsService::KVTimeOffAndRequestsService(KVWebClientHost &host)
    : KVWebServiceClient(host), m_authorization(host.context().authorization)
{
}

KVTimeOffAndRequestsService::Client KVTimeOffAndRequestsService::sharedClient(KVWebClientHost &host)
{
    return host.sharedClient<KVTimeOffAndRequestsService>();
}

void KVTimeOffAndRequestsService::resetClient(KVWebClientHost &host)
{
    host.resetClient<KVTimeOffAndRequestsService>();
}

bool KVTimeOffAndRequestsService::hasTimeRanges() const
{
    // Without an authorization object the answer is no, and sets are written without time ranges.
    return m_authorization && m_authorization->hasClientPermission(KV_PERM::requestTimeRanges);
}

QString KVTimeOffAndRequestsService::urlForRequestType(const older::RequestSetDTO &set, bool forUpdate)
{
    // Kind 1 with id 42 gives "/kv/rest/timeoff/timeOffRequestSets/42" for an update; kind 2 moves
    // to the userRequestSets path.
    QString path = int(set.requestType) < 2 ? timeOffSetsPath : userRequestSetsPath;
    if (forUpdate)
        path += QLatin1Char('/') + (set.requestId ? QString::number(*set.requestId) : QString());
    return path;
}

QString KVTimeOffAndRequestsService::deleteQuery(const older::JSONObject &parameters)
{
    // Sorting makes the query independent of the order in which the object hands out its keys.
    // {"b":null,"a":[1,2]} gives "a%5B%5D=1&a%5B%5D=2&b"; an empty object gives an empty string,
    // which deleteRequestSet tests for.
    QStringList keys = parameters.keys();
    std::sort(keys.begin(), keys.end());
    QStringList pairs;
    for (const QString &key : keys)
        appendTimeOffQueryPairs(pairs, key, *parameters.find(key));
    return pairs.join(QLatin1Char('&'));
}

QString KVTimeOffAndRequestsService::blockedRangeMoment(const QDateTime &moment)
{
    const QDateTime local = moment.toLocalTime();
    // The offset is the one in force at that moment, so the two ends of a range may differ by
    // daylight saving time.
    const int offset = local.offsetFromUtc();
    // The sign is taken off before dividing and written separately: -12600 seconds give 210
    // minutes, split into 3 and 30, hence "-0330".
    const int minutes = std::abs(offset) / 60;
    return local.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) + (offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        + QStringLiteral("%1%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QCoro::Task<std::optional<QByteArray>> KVTimeOffAndRequestsService::timeOffRequestList(Client client)
{
    return perform(std::move(client), JSONCall{.path = QStringLiteral("/kv/rest/timeoff/requests/list")});
}

QCoro::Task<std::optional<QByteArray>> KVTimeOffAndRequestsService::timeOffClient(Client client)
{
    return perform(std::move(client), JSONCall{.path = QStringLiteral("/kv/rest/timeoff/client")});
}

QCoro::Task<void> KVTimeOffAndRequestsService::createRequestSet(Client client, older::RequestSetDTO set)
{
    // Read before the client is moved into the call below. The same answer shapes the dictionary
    // and decides whether "clientShifts" goes.
    const bool timeRanges = client->hasTimeRanges();
    older::JSONObject body = set.JSONDictionary(timeRanges);
    // With times of day the server works the shifts out itself.
    if (timeRanges)
        body.remove(QStringLiteral("clientShifts"));
    JSONCall call{.method = HttpMethod::post,
        .path = urlForRequestType(set, false),
        .parameters = older::JSONValue(std::move(body)),
        .headers = timeOffJsonContent(),
        .readsJSON = false};
    // The client is moved away here and must not be used afterwards. A failure of the call passes
    // through the rethrow function, which picks the error the caller gets.
    auto sent = translatingFailure(performAnswer(std::move(client), std::move(call)), rethrowTimeOffWriteFailure);
    (void)co_await std::move(sent);
}

QCoro::Task<void> KVTimeOffAndRequestsService::updateRequestSet(Client client, older::RequestSetDTO set)
{
    // The permission is asked while the call is being built, since the next statement moves the
    // client away.
    JSONCall call{.method = HttpMethod::put,
        .path = urlForRequestType(set, true),
        .parameters = older::JSONValue(set.JSONDictionary(client->hasTimeRanges())),
        .headers = timeOffJsonContent(),
        .readsJSON = false};
    auto sent = translatingFailure(performAnswer(std::move(client), std::move(call)), rethrowTimeOffWriteFailure);
    (void)co_await std::move(sent);
}

QCoro::Task<void> KVTimeOffAndRequestsService::deleteRequestSet(Client client, older::RequestSetDTO set)
{
    // The fields travel in the address because this call sets no body. The query must be built
    // before the client is moved.
    const QString query = deleteQuery(set.JSONDictionary(client->hasTimeRanges()));
    JSONCall call{.method = HttpMethod::delete_,
        .path = urlForRequestType(set, true) + (query.isEmpty() ? QString() : QLatin1Char('?') + query),
        .headers = timeOffJsonContent(),
        .readsJSON = false};
    auto sent = translatingFailure(performAnswer(std::move(client), std::move(call)), rethrowTimeOffDeleteFailure);
    (void)co_await std::move(sent);
}

// With five sets, 0, 1 and 2 start together; set 3 starts once 0 has ended, even if 2 ended
// earlier. Awaiting in starting order is what keeps the failures in the order of the batch.
QCoro::Task<void> KVTimeOffAndRequestsService::deleteRequestsSetList(
    Client client, std::vector<older::RequestSetDTO> sets)
{
    // A task starts at once: keep at most batchDeleteWidth started, and start the next as the oldest ends.
    std::deque<QCoro::Task<std::optional<RequestSetDeleteFailure>>> running;
    std::vector<RequestSetDeleteFailure> failures;
    std::size_t next = 0;
    // Runs until nothing is left to start and nothing is left to await. An empty batch skips the
    // loop and ends as a success.
    while (next < sets.size() || !running.empty()) {
        while (next < sets.size() && running.size() < batchDeleteWidth) {
            // Client and set are copied, so each deletion owns what it uses and the vector keeps
            // its size for the final count.
            running.push_back(deleteOneOfTimeOffBatch(client, next, sets[next]));
            ++next;
        }
        // Moved out first, because pop_front destroys the element; the freed place is filled on
        // the next round.
        QCoro::Task<std::optional<RequestSetDeleteFailure>> deletion = std::move(running.front());
        running.pop_front();
        std::optional<RequestSetDeleteFailure> failure = co_await std::move(deletion);
        if (failure)
            failures.push_back(std::move(*failure));
    }
    if (failures.empty()) {
        qCInfo(lcServices) << "All finished success";
        co_return;
    }
    // The full batch size lets the error tell "all" from "some": 2 failures out of 5 read "Some
    // deletion failed".
    RequestSetBatchError batchError(std::move(failures), sets.size());
    qCInfo(lcServices) << batchError.what();
    throw batchError;
}

QCoro::Task<std::optional<QByteArray>> KVTimeOffAndRequestsService::rangedBlockedDays(Client client, QDateTime now)
{
    // The names stand in ascending order, as in deleteQuery. Escaping matters for the "+" and the
    // colons of each moment. A year on from 29 February is 28 February, as Qt falls back to the
    // last valid day.
    const QString query = QStringLiteral("?end=") + timeOffQueryEscaped(blockedRangeMoment(now.addYears(1)))
        + QStringLiteral("&start=") + timeOffQueryEscaped(blockedRangeMoment(now));
    return perform(
        std::move(client), JSONCall{.path = QStringLiteral("/kv/rest/timeoff/range/client-blocked-range") + query});
}

} // namespace kv
