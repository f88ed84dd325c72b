#include "mobilecore/session/authcachelayer.h"

#include "dto/account/authenticateddto.h"
#include "dto/account/idmconfigdto.h"
#include "dto/account/propkey.h"
#include "foundation/sharedinstance.h"
#include "mobilecore/async/asyncevent.h"
#include "mobilecore/cachelayers/cachelayerpurge.h"
#include "mobilecore/cachelayers/clientcachelayer.h"
#include "mobilecore/cachelayers/employeecachelayer.h"
#include "mobilecore/network/nonfatalreporter.h"
#include "mobilecore/session/authcachelayer_p.h"
#include "mobilecore/session/authcacheservice.h"
#include "mobilecore/session/keychaingateway.h"
#include "mobilecore/session/sessionlog.h"
#include "mobilecore/session/shareddata.h"
#include "mobilecore/upcoming/shiftglancewidgetcache.h"
#include "mobilecore/util/defaultsstore.h"
#include "mobilecore/util/userdefaults.h"
#include "reachability/reachabilitybridge.h"

#include <QCoro/QCoroTask>
#include <QMutexLocker>
#include <QTimer>

#include <cmath>

namespace kv {

namespace {

QString cacheFileName(const char *rawValue)
{
    return QStringLiteral("AuthCacheLayer-") + QLatin1String(rawValue);
}

std::optional<std::int64_t> wholeNumber(std::optional<double> value)
{
    if (!value || !std::isfinite(*value) || std::trunc(*value) != *value)
        return std::nullopt;
    if (*value < -9.2e18 || *value > 9.2e18)
        return std::nullopt;
    return static_cast<std::int64_t>(*value);
}

SharedInstance<AuthCacheLayer> &sharedSession()
{
    static SharedInstance<AuthCacheLayer> session("AuthCacheLayer::shared");
    return session;
}

// Logged from a plain function: a logging statement in a coroutine's body would put Qt's file-local
// logging helper into the coroutine's frame.
void logRebuildFailure(const char *detail)
{
    qCWarning(lcSession) << "header rebuild failed:" << detail;
}

void logKeychainCleanupFailure(const char *detail)
{
    qCWarning(lcSession).noquote() << QStringLiteral("failed to cleanup keychain\n ") + QString::fromUtf8(detail);
}

} // namespace

SessionPurgeable::~SessionPurgeable() = default;

// ---------------------------------------------------------------- construction

AuthCacheLayer::AuthCacheLayer(std::shared_ptr<AuthCacheServiceProtocol> authCacheService,
    std::shared_ptr<KeychainGatewayProtocol> keychainGateway, NetworkEnvironment network,
    std::shared_ptr<SharedData> sharedData)
    : d(std::make_unique<Private>())
{
    if (!sharedData)
        throw std::invalid_argument("the session needs the shared request data");
    d->service = std::move(authCacheService);
    d->keychain = std::move(keychainGateway);
    d->reachability = network.reachability;
    d->network = std::move(network);
    d->sharedData = std::move(sharedData);
    if (d->reachability)
        d->reachability->startMonitoring();

    d->idmConfigCache
        = std::make_shared<LocalCache<IdmConfigDTO>>(StorageType::permanent, cacheFileName("Idm-Config"), 300);
    d->globalProfileConfigCache = std::make_shared<LocalCache<IdmConfigDTO>>(
        StorageType::permanent, cacheFileName("Global-Profile-Config"), 300);
    d->samlCompaniesCache = std::make_shared<LocalCache<std::vector<IdmConfigDTO>>>(
        StorageType::permanent, cacheFileName("SamlCompanies"), 300);

    // A missing or undecodable stored record means nobody is signed in.
    if (auto restored = d->keychain->getInstance<AuthenticatedDTO>(PropKey::authInfo)) {
        d->authenticated = std::make_shared<const AuthenticatedDTO>(std::move(*restored));
        if (const auto token = d->authenticated->jwt())
            handleBasicHeaders(*token);
    }
}

AuthCacheLayer::~AuthCacheLayer() = default;

std::shared_ptr<AuthCacheLayer> AuthCacheLayer::shared()
{
    return sharedSession().get();
}

void AuthCacheLayer::setShared(std::shared_ptr<AuthCacheLayer> session)
{
    sharedSession().set(std::move(session));
}

void AuthCacheLayer::clearShared(const AuthCacheLayer *session)
{
    sharedSession().clear(session);
}

// ---------------------------------------------------------------- state

bool AuthCacheLayer::hasAuthenticated() const
{
    const QMutexLocker lock(&d->mutex);
    return d->authenticated != nullptr;
}

AuthCacheLayer::AuthenticatedPtr AuthCacheLayer::authenticated() const
{
    const QMutexLocker lock(&d->mutex);
    return d->authenticated;
}

std::optional<QString> sessionAccessToken(const AuthCacheLayer *session)
{
    const auto record = session ? session->authenticated() : nullptr;
    return record ? record->jwt() : std::nullopt;
}

void AuthCacheLayer::setAuthenticated(AuthenticatedPtr record)
{
    const QMutexLocker lock(&d->mutex);
    d->authenticated = std::move(record);
}

std::optional<QString> AuthCacheLayer::clientPod() const
{
    const QMutexLocker lock(&d->mutex);
    return d->clientPod;
}

void AuthCacheLayer::setClientPod(std::optional<QString> pod)
{
    const QMutexLocker lock(&d->mutex);
    d->clientPod = std::move(pod);
}

bool AuthCacheLayer::isAuthInProgress() const
{
    const QMutexLocker lock(&d->mutex);
    return d->isAuthInProgress;
}

void AuthCacheLayer::setIsAuthInProgress(bool value)
{
    const QMutexLocker lock(&d->mutex);
    d->isAuthInProgress = value;
}

bool AuthCacheLayer::isForcedRefreshPending() const
{
    const QMutexLocker lock(&d->mutex);
    return d->forceTokenRefresh;
}

void AuthCacheLayer::endSession()
{
    const QMutexLocker lock(&d->mutex);
    d->ended = true;
    d->forceTokenRefresh = false;
    d->isAuthInProgress = false;
    // A renewal that is under way applies its answer only to the session it started in.
    ++d->generation;
}

bool AuthCacheLayer::isSessionEnded() const
{
    const QMutexLocker lock(&d->mutex);
    return d->ended;
}

std::shared_ptr<KVAuthDelegate> AuthCacheLayer::delegate() const
{
    const QMutexLocker lock(&d->mutex);
    return d->delegate.lock();
}

void AuthCacheLayer::setDelegate(std::weak_ptr<KVAuthDelegate> delegate)
{
    const QMutexLocker lock(&d->mutex);
    d->delegate = std::move(delegate);
}

std::shared_ptr<CustomLogProxyDelegate> AuthCacheLayer::logDelegate() const
{
    const QMutexLocker lock(&d->mutex);
    return d->logDelegate.lock();
}

void AuthCacheLayer::setLogDelegate(std::weak_ptr<CustomLogProxyDelegate> delegate)
{
    const QMutexLocker lock(&d->mutex);
    d->logDelegate = std::move(delegate);
}

std::shared_ptr<ClientCacheLayerProtocol> AuthCacheLayer::clientCacheLayer()
{
    const QMutexLocker lock(&d->mutex);
    if (!d->clientLayer)
        d->clientLayer = std::make_shared<ClientCacheLayer>(d->network, weak_from_this(), d->sharedData->appType());
    return d->clientLayer;
}

void AuthCacheLayer::setClientCacheLayer(std::shared_ptr<ClientCacheLayerProtocol> layer)
{
    const QMutexLocker lock(&d->mutex);
    d->clientLayer = std::move(layer);
}

std::shared_ptr<EmployeeCacheLayerProtocol> AuthCacheLayer::employeeCacheLayer()
{
    const QMutexLocker lock(&d->mutex);
    if (!d->employeeLayer)
        d->employeeLayer = std::make_shared<EmployeeCacheLayer>(d->network, weak_from_this());
    return d->employeeLayer;
}

void AuthCacheLayer::setEmployeeCacheLayer(std::shared_ptr<EmployeeCacheLayerProtocol> layer)
{
    const QMutexLocker lock(&d->mutex);
    d->employeeLayer = std::move(layer);
}

void AuthCacheLayer::addPurgeable(std::weak_ptr<SessionPurgeable> layer)
{
    const QMutexLocker lock(&d->mutex);
    // Layers come and go with the screens that made them; the gone ones need no purge.
    std::erase_if(d->purgeables, [](const std::weak_ptr<SessionPurgeable> &each) { return each.expired(); });
    d->purgeables.push_back(std::move(layer));
}

ReachabilityBridge *AuthCacheLayer::reachability() const
{
    return d->reachability;
}

const NetworkEnvironment &AuthCacheLayer::network() const
{
    return d->network;
}

const std::shared_ptr<KeychainGatewayProtocol> &AuthCacheLayer::keychainGateway() const
{
    return d->keychain;
}

const std::shared_ptr<SharedData> &AuthCacheLayer::sharedData() const
{
    return d->sharedData;
}

std::uint64_t AuthCacheLayer::itunesId() const
{
    switch (d->sharedData->appType()) {
    case AppType::tarnley:
        return 1586543210;
    case AppType::vxq:
        return 1612345678;
    case AppType::main:
        break;
    }
    return 1298765432;
}

std::chrono::seconds AuthCacheLayer::networkTimeout() const
{
    const QMutexLocker lock(&d->mutex);
    return d->networkTimeout;
}

void AuthCacheLayer::setNetworkTimeout(std::chrono::seconds timeout)
{
    const QMutexLocker lock(&d->mutex);
    d->networkTimeout = timeout;
}

// ---------------------------------------------------------------- persistence

QCoro::Task<void> AuthCacheLayer::saveState(AuthenticatedPtr record, std::optional<double> clientId)
{
    const auto whole = wholeNumber(clientId);
    return saveState(std::move(record), whole ? std::optional(StoreId(*whole)) : std::nullopt);
}

QCoro::Task<void> AuthCacheLayer::saveState(AuthenticatedPtr record, std::optional<StoreId> clientId)
{
    if (clientId) {
        UserDefaults::setClientId(clientId->value());
        if (DefaultsStore *shared = d->keychain->defaults())
            shared->setValue(PropKey::clientID, qint64(clientId->value()));
    }
    if (!record)
        co_return;
    QString stage;
    try {
        if (const auto &name = record->username()) {
            stage = PropKey::username;
            auto saved = d->keychain->save(*name, stage);
            co_await std::move(saved);
        }
        if (const auto &refresh = record->refreshToken()) {
            stage = PropKey::refreshToken;
            auto saved = d->keychain->save(*refresh, stage);
            co_await std::move(saved);
        }
        QString token;
        record->saveTokenState([&token](const QString &raw) { token = raw; });
        stage = PropKey::authToken;
        auto tokenSaved = d->keychain->save(token, stage);
        co_await std::move(tokenSaved);
        stage = PropKey::authInfo;
        auto recordSaved = d->keychain->save(json::encode(*record), stage);
        co_await std::move(recordSaved);
    } catch (const std::exception &error) {
        // The session in memory stays as it is; the next launch may find an older one.
        NonFatalReporter::report(d->network.nonFatalReporter.get(),
            {QStringLiteral("Saving the session to the keychain failed at \"%1\": %2")
                    .arg(stage, QString::fromUtf8(error.what())),
                QString(), d->sharedData->baseURL()});
    }
}

QCoro::Task<void> AuthCacheLayer::removeAuthSatate()
{
    {
        const QMutexLocker lock(&d->mutex);
        d->authenticated.reset();
    }
    if (DefaultsStore *shared = d->keychain->defaults()) {
        shared->remove(PropKey::clientID);
        shared->remove(PropKey::clientPod);
        shared->remove(PropKey::authInfo);
    }
    UserDefaults::standard().remove(PropKey::clientID);
    UserDefaults::standard().remove(PropKey::clientPod);

    // Every item is tried: a logout must not leave a token behind because another item failed.
    for (const KeychainKeys key : {KeychainKeys::password, KeychainKeys::clientId, KeychainKeys::authToken,
             KeychainKeys::refreshToken, KeychainKeys::authInfo}) {
        try {
            auto removed = d->keychain->removeValue(key);
            co_await std::move(removed);
        } catch (const std::exception &error) {
            logKeychainCleanupFailure(error.what());
        }
    }
}

QCoro::Task<void> AuthCacheLayer::purgeAll()
{
    {
        const QMutexLocker lock(&d->mutex);
        d->allowedModules.reset();
        d->apiHeaders.reset();
        ++d->generation;
    }
    auto removed = removeAuthSatate();
    co_await std::move(removed);
    d->sharedData->resetState();

    purgeQuietly(*d->idmConfigCache);
    purgeQuietly(*d->globalProfileConfigCache);
    purgeQuietly(*d->samlCompaniesCache);
    clearStorageQuietly(StorageType::permanent);

    clientCacheLayer()->purgeAll();
    employeeCacheLayer()->purgeAll();
    std::vector<std::weak_ptr<SessionPurgeable>> others;
    {
        const QMutexLocker lock(&d->mutex);
        others = d->purgeables;
    }
    for (const auto &weak : others)
        if (const auto layer = weak.lock())
            layer->purgeAll();
    // What the app handed to the widget belongs to this user too.
    ShiftGlanceWidgetCache().clearCache();
}

// ---------------------------------------------------------------- headers

HttpHeaders AuthCacheLayer::headersFor(const AuthenticatedDTO &record, const std::optional<QString> &pod) const
{
    HttpHeaders headers = d->sharedData->basicHeaders();
    if (const auto token = record.jwt())
        headers.insert(QStringLiteral("Authorization"), *token);
    if (pod)
        headers.insert(QStringLiteral("Client-Pod"), *pod);
    return headers;
}

void AuthCacheLayer::handleBasicHeaders(const QString &token)
{
    HttpHeaders headers = d->sharedData->basicHeaders();
    headers.insert(QStringLiteral("Authorization"), token);
    const QMutexLocker lock(&d->mutex);
    if (d->authenticated && d->authenticated->clientPod()) {
        headers.insert(QStringLiteral("Client-Pod"), *d->authenticated->clientPod());
        d->clientPod = d->authenticated->clientPod();
    }
    d->apiHeaders = std::move(headers);
}

QCoro::Task<HttpHeaders> AuthCacheLayer::apiHeaders()
{
    // Kept alive until the computation has finished, whoever else lets go of the session.
    const auto self = shared_from_this();
    auto computed = self->computeHeadersSerially();
    auto awaited = co_await std::move(computed);
    co_return std::move(awaited);
}

/** A header computation's answer, handed from the session's work queue to the awaiting request. */
struct SessionHeadersOutcome {
    AsyncEvent done;
    std::optional<HttpHeaders> headers;
    std::exception_ptr error;
};

QCoro::Task<HttpHeaders> AuthCacheLayer::computeHeadersSerially()
{
    {
        // The usual case costs no hop: nothing is being computed and the set at hand is current.
        const QMutexLocker lock(&d->mutex);
        if (d->pendingHeaderComputations == 0 && d->authenticated && d->authenticated->jwt() && d->apiHeaders
            && d->apiHeaders->contains(QStringLiteral("Client-Pod")) && !d->forceTokenRefresh) {
            // A copy: co_return moves from whatever lvalue it is given.
            HttpHeaders current = *d->apiHeaders;
            co_return current;
        }
        ++d->pendingHeaderComputations;
    }
    auto outcome = std::make_shared<SessionHeadersOutcome>();
    // Behind every computation handed in before; the caller holds the session until it has an answer.
    d->workQ.dispatch([self = shared_from_this(), outcome]() -> QCoro::Task<void> {
        std::uint64_t generation = 0;
        {
            const QMutexLocker lock(&self->d->mutex);
            generation = self->d->generation;
        }
        try {
            auto decided = self->handleApiHeaders();
            HttpHeaders result = co_await std::move(decided);
            const QMutexLocker lock(&self->d->mutex);
            // A login or purge that happened meanwhile set the headers of the new state.
            if (self->d->generation == generation)
                self->d->apiHeaders = result;
            outcome->headers = std::move(result);
        } catch (...) {
            outcome->error = std::current_exception();
        }
        {
            const QMutexLocker lock(&self->d->mutex);
            --self->d->pendingHeaderComputations;
        }
        outcome->done.set();
    });
    AsyncEvent &done = outcome->done;
    co_await done;
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    co_return std::move(*outcome->headers);
}

QCoro::Task<HttpHeaders> AuthCacheLayer::handleApiHeaders()
{
    AuthenticatedPtr record;
    {
        const QMutexLocker lock(&d->mutex);
        record = d->authenticated;
        if (!record) {
            d->apiHeaders.reset();
            co_return d->sharedData->basicHeaders();
        }
        if (d->apiHeaders && d->apiHeaders->contains(QStringLiteral("Client-Pod")) && record->jwt()
            && !d->forceTokenRefresh) {
            HttpHeaders current = *d->apiHeaders;
            co_return current;
        }
        // An ended session goes out as it stands until the purge: its server has refused it or signed it out.
        if (d->ended) {
            HttpHeaders current = d->apiHeaders ? *d->apiHeaders : headersFor(*record, d->clientPod);
            co_return current;
        }
        d->isAuthInProgress = true;
    }

    if (d->reachability && !d->reachability->isReachable())
        co_return handleApiHeadersOffline();

    const auto delegate = this->delegate();
    if (delegate) {
        BackgroundTaskId current;
        {
            const QMutexLocker lock(&d->mutex);
            current = d->backgroundTaskID;
        }
        const BackgroundTaskId started
            = delegate->shouldStartBackgroundTaskWithName(QStringLiteral("Finish Refresh Token Task"), current);
        const QMutexLocker lock(&d->mutex);
        d->backgroundTaskID = started;
    }

    const std::optional<QString> token = record->jwt();
    const bool forced = isForcedRefreshPending();
    // Arguments are made before each co_await, never inside its expression.
    if (token && !forced && record->username()) {
        QString username = *record->username();
        QString jwt = *token;
        auto rebuild = handleNewClientPod(std::move(username), std::move(jwt));
        auto waited = awaitRebuild(std::move(rebuild));
        co_await std::move(waited);
    } else if (auto refreshToken = d->keychain->getString(KeychainKeys::refreshToken)) {
        QString refresh = std::move(*refreshToken);
        auto rebuild = handleRefreshClientPod(std::move(refresh));
        auto waited = awaitRebuild(std::move(rebuild));
        co_await std::move(waited);
    } else {
        setIsAuthInProgress(false);
    }

    if (delegate) {
        BackgroundTaskId current;
        {
            const QMutexLocker lock(&d->mutex);
            current = d->backgroundTaskID;
        }
        const BackgroundTaskId kept = delegate->shouldFinishBackroundTaskWithBackgroundId(current);
        const QMutexLocker lock(&d->mutex);
        d->backgroundTaskID = kept;
    }

    HttpHeaders current;
    {
        const QMutexLocker lock(&d->mutex);
        current = d->apiHeaders ? *d->apiHeaders : d->sharedData->basicHeaders();
    }
    co_return current;
}

HttpHeaders AuthCacheLayer::handleApiHeadersOffline()
{
    const QMutexLocker lock(&d->mutex);
    if (d->authenticated && d->authenticated->jwt())
        d->apiHeaders = headersFor(*d->authenticated, d->authenticated->clientPod());
    d->isAuthInProgress = false;
    if (d->apiHeaders)
        return *d->apiHeaders;
    return d->sharedData->basicHeaders();
}

QCoro::Task<void> AuthCacheLayer::awaitRebuild(QCoro::Task<void> rebuild)
{
    // One wait per rebuild: released by the rebuild's end or by the time-out, whichever comes first.
    auto released = std::make_shared<AsyncEvent>();

    // The rebuild runs on its own: when the wait times out it still completes and updates the session.
    (void)[](QCoro::Task<void> work, std::shared_ptr<AsyncEvent> done)->QCoro::Task<void>
    {
        try {
            co_await std::move(work);
        } catch (const std::exception &error) {
            logRebuildFailure(error.what());
        }
        done->set();
    }
    (std::move(rebuild), released);

    if (released->isSet())
        co_return;
    const auto timeout = networkTimeout() + std::chrono::seconds(1);
    QTimer::singleShot(timeout, [released] { released->set(); });
    AsyncEvent &event = *released;
    co_await event;
}

} // namespace kv
