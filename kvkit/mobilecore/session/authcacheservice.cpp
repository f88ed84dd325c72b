#include "mobilecore/session/authcacheservice.h"

#include "dto/account/authenticateddto.h"
#include "dto/account/clientpoddto.h"
#include "dto/account/idmconfigdto.h"
#include "mobilecore/cache/cacheable.h"
#include "mobilecore/network/kvbasicerror.h"
#include "mobilecore/network/networkservice.h"
#include "mobilecore/network/targets/authtarget.h"
#include "mobilecore/session/sessionlog.h"
#include "mobilecore/util/serialworkqueue.h"

#include <QCoro/QCoroTask>
#include <QThreadPool>

namespace kv {

namespace {

AuthenticatedDTO decodeSession(const QByteArray &body)
{
    return json::decode<AuthenticatedDTO>(body);
}

void requireValidToken(const AuthenticatedDTO &record)
{
    if (!record.jwt())
        throw KVBasicError::unauthorized(std::nullopt, std::nullopt, std::nullopt);
}

// Completions of the completion forms run on a worker thread, never on the caller's or the main one.
template <class T, class Completion>
void deliverOffMain(std::optional<T> value, std::exception_ptr error, Completion completion)
{
    QThreadPool::globalInstance()->start(
        [value = std::move(value), error, completion = std::move(completion)]() mutable {
            completion(std::move(value), error);
        });
}

// Logged from a plain function: a logging statement in a coroutine's body would put Qt's file-local
// logging helper into the coroutine's frame.
void logPodRequestFailure(const char *detail)
{
    qCDebug(lcSession) << "client pod look-up failed:" << detail;
}

} // namespace

// The service adopts the cache-or-fetch engine; the cache files themselves belong to the session.
struct AuthCacheService::Private final : Cacheable<NetworkService<AuthTarget>> {
    explicit Private(QObject *callbackQueue) : shared({}, callbackQueue) {}

    const NetworkService<AuthTarget> &service() const override { return shared; }
    SerialWorkQueue &workQ() override { return queue; }
    // Nothing of its own to drop: the session owns and purges the cache files.
    void purgeAll() override {}

    // Each pod look-up and refresh answers through a provider of its own, apart from the shared one.
    static Provider<AuthTarget> dedicatedProvider() { return NetworkService<AuthTarget>().provider(); }

    template <class T> QCoro::Task<T> load(std::shared_ptr<LocalCache<T>> cache, AuthTarget target)
    {
        const Provider<AuthTarget> provider = shared.provider();
        typename Cacheable::NetworkRequest request = [provider, target] { return provider.asyncRequest(target); };
        auto loaded = loadAsync<T>(RefreshPolicy::useCache, *cache, std::move(request));
        T value = co_await std::move(loaded);
        // The file is written on the queue after this returns; the cache must outlive that write.
        queue.dispatch([keep = std::move(cache)] {});
        co_return value;
    }

    NetworkService<AuthTarget> shared;
    SerialWorkQueue queue{QStringLiteral("AuthCacheLayer.work.q")};
};

AuthCacheServiceProtocol::~AuthCacheServiceProtocol() = default;

AuthCacheService::AuthCacheService(QObject *callbackQueue) : d(std::make_unique<Private>(callbackQueue))
{
}

AuthCacheService::~AuthCacheService() = default;

SerialWorkQueue &AuthCacheService::workQ()
{
    return d->queue;
}

QCoro::Task<AuthenticatedDTO> AuthCacheService::auth(
    std::optional<QString> pod, QString username, QString password, std::optional<std::int64_t> clientID)
{
    AuthTarget target = AuthTarget::auth(pod, std::move(username), std::move(password), clientID);
    auto sent = d->shared.provider().asyncRequest(std::move(target));
    const Response response = co_await std::move(sent);
    std::optional<AuthenticatedDTO> record;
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
    const Provider<AuthTarget> provider = Private::dedicatedProvider();
    AuthTarget target = AuthTarget::clientPod(*username);
    auto sent = provider.asyncRequest<std::optional<ClientPodDTO>>(std::move(target));
    auto awaited = co_await std::move(sent);
    co_return std::move(awaited);
}

void AuthCacheService::podAuth(std::optional<QString> username, PodCompletion completion)
{
    if (!username) {
        deliverOffMain<ClientPodDTO>(std::nullopt, nullptr, std::move(completion));
        return;
    }
    [](AuthCacheService *self, QString name, PodCompletion done) -> QCoro::Task<void> {
        std::optional<ClientPodDTO> value;
        std::exception_ptr error;
        try {
            auto lookUp = self->podAuth(std::optional<QString>(std::move(name)));
            value = co_await std::move(lookUp);
        } catch (...) {
            error = std::current_exception();
        }
        deliverOffMain<ClientPodDTO>(std::move(value), error, std::move(done));
    }(this, *username, std::move(completion));
}

QCoro::Task<AuthenticatedDTO> AuthCacheService::refreshAuth(
    QString token, std::optional<QString> pod, std::optional<QString> clientID, std::optional<QString> employeeID)
{
    const Provider<AuthTarget> provider = Private::dedicatedProvider();
    AuthTarget target
        = AuthTarget::jwtRefresh(std::move(token), std::move(pod), std::move(clientID), std::move(employeeID));
    auto sent = provider.asyncRequest<AuthenticatedDTO>(std::move(target));
    auto awaited = co_await std::move(sent);
    co_return std::move(awaited);
}

void AuthCacheService::refreshAuth(QString token, std::optional<QString> pod, std::optional<QString> clientID,
    std::optional<QString> employeeID, RefreshCompletion completion)
{
    [](AuthCacheService *self, QString token, std::optional<QString> pod, std::optional<QString> clientID,
        std::optional<QString> employeeID, RefreshCompletion done) -> QCoro::Task<void> {
        std::optional<AuthenticatedDTO> value;
        std::exception_ptr error;
        try {
            auto refresh
                = self->refreshAuth(std::move(token), std::move(pod), std::move(clientID), std::move(employeeID));
            value = co_await std::move(refresh);
        } catch (...) {
            error = std::current_exception();
        }
        deliverOffMain<AuthenticatedDTO>(std::move(value), error, std::move(done));
    }(this, std::move(token), std::move(pod), std::move(clientID), std::move(employeeID), std::move(completion));
}

QCoro::Task<AuthenticatedDTO> AuthCacheService::auth(
    std::optional<QString> pod, QString jwt, std::optional<std::int64_t> clientID)
{
    AuthTarget target = AuthTarget::jwtAuth(std::move(pod), std::move(jwt), clientID);
    auto sent = d->shared.provider().asyncRequest(std::move(target));
    const Response response = co_await std::move(sent);
    AuthenticatedDTO record = decodeSession(response.data);
    requireValidToken(record);
    co_return record;
}

QCoro::Task<std::optional<std::vector<IdmConfigDTO>>> AuthCacheService::loadSamlCompanies(
    std::shared_ptr<LocalCache<std::vector<IdmConfigDTO>>> cache)
{
    auto loaded = d->load(std::move(cache), AuthTarget::samlCompanies());
    auto awaited = co_await std::move(loaded);
    co_return std::move(awaited);
}

QCoro::Task<std::optional<IdmConfigDTO>> AuthCacheService::loadGlobalProfileConfig(
    std::shared_ptr<LocalCache<IdmConfigDTO>> cache)
{
    auto loaded = d->load(std::move(cache), AuthTarget::globalProfileConfig());
    auto awaited = co_await std::move(loaded);
    co_return std::move(awaited);
}

} // namespace kv
