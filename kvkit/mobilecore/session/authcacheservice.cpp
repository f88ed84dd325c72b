/*
 * Sends the session's authentication requests and turns the answers into records. Both logins go
 * through the shared provider and take the raw response, so that the trace can be stopped with it
 * before the body is decoded. podAuth() and refreshAuth() build a provider for each call, while
 * pod() uses the shared one. The company list and the global profile pass through the
 * cache-or-fetch engine with a cache the caller supplies. The completion forms wrap the coroutines
 * and answer through toWorker().
 */
#include "mobilecore/session/authcacheservice.h"

#include "dto/account/authenticateddto.h"
#include "dto/account/clientpoddto.h"
#include "dto/account/idmconfigdto.h"
#include "mobilecore/async/completion.h"
#include "mobilecore/cache/cacheable.h"
#include "mobilecore/network/kvbasicerror.h"
#include "mobilecore/network/networkservice.h"
#include "mobilecore/network/targets/authtarget.h"
#include "mobilecore/session/sessionlog.h"
#include "mobilecore/async/serialqueue.h"
#include "mobilecore/util/performancemonitor.h"
#include "mobilecore/util/performancetraceservice.h"

#include <QCoro/QCoroTask>
#include <QMutex>
#include <QMutexLocker>

namespace kv {

namespace {

// Throws json::DecodingError when the body is no session; the credential login relies on that to
// try the other kind of answer.
AuthenticatedDTO decodeSession(const QByteArray &body)
{
    return json::decode<AuthenticatedDTO>(body);
}

void requireValidToken(const AuthenticatedDTO &record)
{
    // A record can decode well and still carry no usable token, so this check is needed after each
    // login's decoding.
    if (!record.jwt())
        throw KVBasicError::unauthorized(std::nullopt, std::nullopt, std::nullopt);
}

// Logged from a plain function: a logging statement in a coroutine's body would put Qt's file-local
// logging helper into the coroutine's frame.
void logPodRequestFailure(const char *detail)
{
    qCDebug(lcSession) << "client pod look-up failed:" << detail;
}

// Does nothing without a trace or without a metric in it, so the logins need no checks of their
// own.
void startLoginTrace(const std::optional<PerformanceMetrtic> &trace)
{
    if (trace && trace->metric())
        trace->metric()->start();
}

void stopLoginTrace(std::optional<PerformanceMetrtic> &trace, const Response &response)
{
    if (!trace)
        return;
    trace->setupResponse(response);
    trace->setupCustomParameters();
    if (trace->metric())
        trace->metric()->stop();
}

} // namespace

// The service adopts the cache-or-fetch engine; the cache files themselves belong to the session.
struct AuthCacheService::Private final : Cacheable<NetworkService<AuthTarget>> {
    // The callback queue reaches the shared service only; dedicatedProvider() passes on just the
    // environment.
    Private(const NetworkEnvironment &network, QObject *callbackQueue) : shared(network, {}, callbackQueue) {}

    const NetworkService<AuthTarget> &service() const override { return shared; }
    SerialQueue &workQ() override { return queue; }
    // Nothing of its own to drop: the session owns and purges the cache files.
    void purgeAll() override {}

    // Each pod look-up and refresh answers through a provider of its own, apart from the shared one.
    [[nodiscard]] Provider<AuthTarget> dedicatedProvider() const
    {
        // The service is a temporary and only its provider is returned, so the provider is what
        // the caller must keep.
        return NetworkService<AuthTarget>(shared.environment()).provider();
    }

    template <class T> QCoro::Task<T> load(std::shared_ptr<LocalCache<T>> cache, AuthTarget target)
    {
        const Provider<AuthTarget> provider = shared.provider();
        // The request is made inside the lambda, so nothing is sent unless the engine calls it.
        // Provider and target are captured by copy, which keeps the lambda independent of this
        // object.
        return loadAsync<T>(
            RefreshPolicy::useCache, std::move(cache), [provider, target] { return provider.asyncRequest(target); });
    }

    [[nodiscard]] std::optional<PerformanceMetrtic> credentialsTrace() const
    {
        // Held while the trace is created, because setPerformanceTraces() may replace the pointer
        // from another thread. No trace service gives no trace, and the login runs unmeasured.
        const QMutexLocker lock(&tracesMutex);
        return traces ? traces->createAuthWithCredsCustomNetworkRequestTrace() : std::nullopt;
    }

    [[nodiscard]] std::optional<PerformanceMetrtic> tokenTrace() const
    {
        const QMutexLocker lock(&tracesMutex);
        return traces ? traces->createAuthWithTokenCustomNetworkRequestTrace() : std::nullopt;
    }

    NetworkService<AuthTarget> shared;
    SerialQueue queue{QStringLiteral("AuthCacheLayer.work.q")};
    // Guards `traces`; mutable so that the const trace methods can lock it.
    mutable QMutex tracesMutex;
    std::shared_ptr<const PerformanceTraceService> traces;
};

// Defined out of line, which gives the interface's vtable one home.
AuthCacheServiceProtocol::~AuthCacheServiceProtocol() = default;

AuthCacheService::AuthCacheService(const NetworkEnvironment &network, QObject *callbackQueue)
    : d(std::make_shared<Private>(network, callbackQueue))
{
}

AuthCacheService::~AuthCacheService() = default;

SerialQueue &AuthCacheService::workQ()
{
    // The same queue that the engine gets from Private::workQ(), so work put on it here is
    // serialized with the engine's own.
    return d->queue;
}

void AuthCacheService::setPerformanceTraces(std::shared_ptr<const PerformanceTraceService> traces)
{
    // A login already under way keeps the trace it created at its start; the new service counts
    // from the next login.
    const QMutexLocker lock(&d->tracesMutex);
    d->traces = std::move(traces);
}

QCoro::Task<AuthenticatedDTO> AuthCacheService::auth(
    std::optional<QString> pod, QString username, QString password, std::optional<StoreId> clientID)
{
    std::optional<PerformanceMetrtic> trace = d->credentialsTrace();
    startLoginTrace(trace);
    // `pod` is copied, not moved, because it is written into the record after the answer has
    // arrived.
    AuthTarget target = AuthTarget::auth(pod, std::move(username), std::move(password), clientID);
    // Asked for without a result type, which yields the raw response: its body may have to be
    // decoded twice, as a session and then as a configuration.
    auto sent = d->shared.provider().asyncRequest(std::move(target));
    const Response response = co_await std::move(sent);
    stopLoginTrace(trace, response);
    std::optional<AuthenticatedDTO> record;
    // Only the decoding is tried here, so the unauthorized error below is not mistaken for a
    // configuration answer. If the body is no configuration either, the second decoding's error
    // leaves the handler and reaches the caller.
    try {
        record.emplace(decodeSession(response.data));
    } catch (const json::DecodingError &) {
        // Companies that sign in through identity management answer with their configuration.
        auto config = std::make_shared<const IdmConfigDTO>(json::decode<IdmConfigDTO>(response.data));
        throw KVBasicError::idmRedirect(std::move(config));
    }
    record->setClientPod(pod);
    requireValidToken(*record);
    co_return std::move(*record);
}

QCoro::Task<std::optional<ClientPodDTO>> AuthCacheService::pod(std::optional<QString> username)
{
    if (!username)
        co_return std::nullopt;
    try {
        AuthTarget target = AuthTarget::clientPod(*username);
        auto sent = d->shared.provider().asyncRequest<std::optional<ClientPodDTO>>(std::move(target));
        // Awaited inside the try block, since a failed request throws at this point and has to end
        // as no record.
        auto awaited = co_await std::move(sent);
        co_return std::move(awaited);
    } catch (const std::exception &error) {
        logPodRequestFailure(error.what());
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<ClientPodDTO>> AuthCacheService::podAuth(std::optional<QString> username)
{
    if (!username)
        co_return std::nullopt;
    // A named local, so the provider lives in the coroutine's frame until the answer is in.
    const Provider<AuthTarget> provider = d->dedicatedProvider();
    AuthTarget target = AuthTarget::clientPod(*username);
    auto sent = provider.asyncRequest<std::optional<ClientPodDTO>>(std::move(target));
    auto awaited = co_await std::move(sent);
    co_return std::move(awaited);
}

// The completion forms call back on a worker thread, never on the caller's or the main one.
void AuthCacheService::podAuth(std::optional<QString> username, PodCompletion completion)
{
    // Nothing to look up: the caller hears at once, on its own thread.
    if (!username) {
        if (completion)
            completion(std::nullopt, nullptr);
        return;
    }
    // The outer optional is empty when the look-up failed, the inner one when it found no record.
    // Both reach the completion as no value, and only the error tells them apart.
    completeWhenDone(
        podAuth(std::move(username)),
        [completion = std::move(completion)](std::optional<std::optional<ClientPodDTO>> pod, std::exception_ptr error) {
            completion(pod ? std::move(*pod) : std::nullopt, error);
        },
        toWorker());
}

QCoro::Task<AuthenticatedDTO> AuthCacheService::refreshAuth(
    QString token, std::optional<QString> pod, std::optional<QString> clientID, std::optional<QString> employeeID)
{
    // Unlike the logins, the answer is not checked with requireValidToken(), so a record without a
    // valid token is returned and not thrown. Callers have to look at jwt() themselves.
    const Provider<AuthTarget> provider = d->dedicatedProvider();
    AuthTarget target
        = AuthTarget::jwtRefresh(std::move(token), std::move(pod), std::move(clientID), std::move(employeeID));
    auto sent = provider.asyncRequest<AuthenticatedDTO>(std::move(target));
    auto awaited = co_await std::move(sent);
    co_return std::move(awaited);
}

void AuthCacheService::refreshAuth(QString token, std::optional<QString> pod, std::optional<QString> clientID,
    std::optional<QString> employeeID, RefreshCompletion completion)
{
    auto refresh = refreshAuth(std::move(token), std::move(pod), std::move(clientID), std::move(employeeID));
    completeWhenDone(std::move(refresh), std::move(completion), toWorker());
}

QCoro::Task<AuthenticatedDTO> AuthCacheService::auth(
    std::optional<QString> pod, QString jwt, std::optional<StoreId> clientID)
{
    std::optional<PerformanceMetrtic> trace = d->tokenTrace();
    startLoginTrace(trace);
    AuthTarget target = AuthTarget::jwtAuth(std::move(pod), std::move(jwt), clientID);
    auto sent = d->shared.provider().asyncRequest(std::move(target));
    const Response response = co_await std::move(sent);
    stopLoginTrace(trace, response);
    // There is no fallback to a configuration here: a body that is no session ends in
    // json::DecodingError. The record's client pod stays as decoded, in contrast to the credential
    // login.
    AuthenticatedDTO record = decodeSession(response.data);
    requireValidToken(record);
    co_return record;
}

QCoro::Task<std::optional<std::vector<IdmConfigDTO>>> AuthCacheService::loadSamlCompanies(
    std::shared_ptr<LocalCache<std::vector<IdmConfigDTO>>> cache)
{
    // load() yields a plain list, so the optional returned here is filled on success; a failure
    // arrives as an exception, not as an empty value.
    auto loaded = d->load(std::move(cache), AuthTarget::samlCompanies());
    auto awaited = co_await std::move(loaded);
    co_return std::move(awaited);
}

QCoro::Task<std::optional<IdmConfigDTO>> AuthCacheService::loadGlobalProfileConfig(
    std::shared_ptr<LocalCache<IdmConfigDTO>> cache)
{
    // As with the companies, an empty optional is not how a failure is reported.
    auto loaded = d->load(std::move(cache), AuthTarget::globalProfileConfig());
    auto awaited = co_await std::move(loaded);
    co_return std::move(awaited);
}

} // namespace kv
