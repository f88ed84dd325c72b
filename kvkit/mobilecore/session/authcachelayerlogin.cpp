#include "mobilecore/session/authcachelayer.h"

#include "dto/account/authenticateddto.h"
#include "dto/account/clientpoddto.h"
#include "dto/account/idmconfigdto.h"
#include "mobilecore/async/completion.h"
#include "mobilecore/async/settle.h"
#include "foundation/localized.h"
#include "mobilecore/cachelayers/clientcachelayerprotocol.h"
#include "mobilecore/cachelayers/employeecachelayerprotocol.h"
#include "mobilecore/network/errorresponse.h"
#include "mobilecore/network/kvbasicerror.h"
#include "mobilecore/network/kverr.h"
#include "mobilecore/network/requestlayererror.h"
#include "mobilecore/session/authcachelayer_p.h"
#include "mobilecore/session/authcacheserviceprotocol.h"
#include "mobilecore/session/customlogproxydelegate.h"
#include "mobilecore/session/keychaingatewayprotocol.h"
#include "mobilecore/session/sessionlog.h"
#include "mobilecore/session/shareddata.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QMutexLocker>

#include <cmath>

namespace kv {

namespace {

// The credential login takes its store as the login form's number; the session carries a StoreId on.
std::optional<StoreId> wholeClientId(std::optional<double> value)
{
    if (!value || !std::isfinite(*value) || std::trunc(*value) != *value || std::fabs(*value) > 9.2e18)
        return std::nullopt;
    return StoreId(static_cast<std::int64_t>(*value));
}

// The answer mapping of a failure that carries an HTTP answer (the request layer's own error).
KVBasicError mapAnswer(const Response &answer)
{
    std::optional<ErrorResponse> body;
    if (!answer.data.isEmpty()) {
        try {
            body = json::decode<ErrorResponse>(answer.data);
        } catch (const json::DecodingError &) {
        }
    }
    if (answer.statusCode == 401) {
        if (!body)
            return KVBasicError::unauthorized(localized(QT_TRANSLATE_NOOP("Localizable", "Your access token expired")),
                QStringLiteral("19"), std::nullopt);
        return KVBasicError::unauthorized(body->error, body->errorCode, body);
    }
    if (!body)
        return KVBasicError::genericError(std::nullopt, std::nullopt, answer.statusCode);
    return KVBasicError::genericError(body->error, std::nullopt, answer.statusCode);
}

// A refresh the server refused: every 401 ends the session, whether or not its body could be read.
bool endsSession(const std::exception_ptr &mapped)
{
    try {
        std::rethrow_exception(mapped);
    } catch (const KVBasicError &error) {
        if (error.errorCode() == static_cast<int>(KVErr::missingAuthorizationHeader)
            || error.kind() == KVBasicError::Case::unauthorized)
            return true;
        return error.kind() == KVBasicError::Case::genericError && error.statusCode() == 401;
    } catch (...) {
    }
    return false;
}

std::shared_ptr<const IdmConfigDTO> idmConfigOf(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const KVBasicError &e) {
        if (e.kind() == KVBasicError::Case::idmRedirect)
            return e.config();
    } catch (...) {
    }
    return nullptr;
}

// Logged from a plain function: a logging statement in a coroutine's body would put Qt's file-local
// logging helper into the coroutine's frame.
void logPodLookUpFailure(const char *detail)
{
    qCInfo(lcSession) << "client pod look-up failed:" << detail;
}

void logForcedRefreshFailure(const char *detail)
{
    qCWarning(lcSession) << "forced token refresh failed:" << detail;
}

} // namespace

// ---------------------------------------------------------------- errors

std::exception_ptr AuthCacheLayer::process(std::exception_ptr error)
{
    if (!error)
        return error;
    try {
        std::rethrow_exception(error);
    } catch (const KVBasicError &e) {
        if (e.kind() != KVBasicError::Case::genericError)
            return error;
        const QString title = localized(QT_TRANSLATE_NOOP("Localizable", "Authentication Failure"));
        if (e.statusCode() == 500) {
            //: Try to Log in again.
            QString message = QCoreApplication::translate("Localizable", "ErrorMsgLogin");
            if (message == u"ErrorMsgLogin")
                message = QStringLiteral("Try to Log in again.");
            return std::make_exception_ptr(KVBasicError::genericError(message, title, e.statusCode()));
        }
        return std::make_exception_ptr(KVBasicError::genericError(e.msg(), title, e.statusCode()));
    } catch (const RequestLayerError &e) {
        if (e.response())
            return std::make_exception_ptr(mapAnswer(*e.response()));
        return error;
    } catch (...) {
        return error;
    }
}

// ---------------------------------------------------------------- plain service calls

QCoro::Task<AuthenticatedDTO> AuthCacheLayer::auth(
    std::optional<QString> pod, QString username, QString password, std::optional<StoreId> clientID)
{
    auto login = d->service->auth(std::move(pod), std::move(username), std::move(password), clientID);
    auto awaited = co_await std::move(login);
    co_return std::move(awaited);
}

QCoro::Task<AuthenticatedDTO> AuthCacheLayer::auth(
    std::optional<QString> pod, QString jwt, std::optional<StoreId> clientID)
{
    auto login = d->service->auth(std::move(pod), std::move(jwt), clientID);
    auto awaited = co_await std::move(login);
    co_return std::move(awaited);
}

QCoro::Task<std::optional<ClientPodDTO>> AuthCacheLayer::pod(std::optional<QString> username)
{
    auto lookUp = d->service->pod(std::move(username));
    auto awaited = co_await std::move(lookUp);
    co_return std::move(awaited);
}

// ---------------------------------------------------------------- logins

namespace {

// The completion forms report (success, error, token, identity-management configuration of a redirect).
void completeLogin(QCoro::Task<std::optional<QString>> login, AuthCacheLayer::LoginCompletion completion)
{
    completeWhenDone(std::move(login),
        [completion = std::move(completion)](std::optional<std::optional<QString>> token, std::exception_ptr error) {
            if (!completion)
                return;
            if (error)
                completion(false, error, std::nullopt, idmConfigOf(error));
            else
                completion(true, nullptr, token ? std::move(*token) : std::nullopt, nullptr);
        });
}

} // namespace

void AuthCacheLayer::authorize(
    QString username, QString password, std::optional<double> clientID, LoginCompletion completion)
{
    completeLogin(login(std::move(username), std::move(password), clientID), std::move(completion));
}

void AuthCacheLayer::authorizeByToken(QString token, std::optional<StoreId> clientID, LoginCompletion completion)
{
    completeLogin(loginWithToken(std::move(token), clientID), std::move(completion));
}

QCoro::Task<std::optional<QString>> AuthCacheLayer::login(
    QString username, QString password, std::optional<double> clientID)
{
    const auto self = shared_from_this();
    auto lookUp = d->service->pod(std::optional<QString>(username));
    const std::optional<ClientPodDTO> podAnswer = co_await std::move(lookUp);
    const std::optional<QString> pod = podAnswer ? podAnswer->pod : std::nullopt;
    setClientPod(pod);

    std::optional<AuthenticatedDTO> answer;
    std::exception_ptr failure;
    try {
        auto login = d->service->auth(pod, username, password, wholeClientId(clientID));
        auto awaited = co_await std::move(login);
        answer.emplace(std::move(awaited));
    } catch (...) {
        failure = process(std::current_exception());
    }
    if (failure)
        std::rethrow_exception(failure);

    auto record = std::make_shared<AuthenticatedDTO>(std::move(*answer));
    record->setClientPod(pod);
    const AuthenticatedPtr session = record;
    {
        const QMutexLocker lock(&d->mutex);
        ++d->generation;
        d->ended = false;
        d->authenticated = session;
        d->apiHeaders = headersFor(*session, pod);
    }
    auto saved = saveState(session, wholeClientId(clientID));
    co_await std::move(saved);

    try {
        auto bootstrapped = bootstrapLayers(true);
        co_await std::move(bootstrapped);
    } catch (...) {
        failure = process(std::current_exception());
    }
    if (failure)
        std::rethrow_exception(failure);

    if (const auto delegate = this->delegate())
        delegate->didSuccessLoginWithUsername(username, password, clientID);
    co_return session->jwt();
}

QCoro::Task<std::optional<QString>> AuthCacheLayer::loginWithToken(QString token, std::optional<StoreId> clientID)
{
    const auto self = shared_from_this();
    std::optional<AuthenticatedDTO> answer;
    std::exception_ptr loginError;
    try {
        auto login = d->service->auth(clientPod(), token, clientID);
        auto awaited = co_await std::move(login);
        answer.emplace(std::move(awaited));
    } catch (...) {
        loginError = std::current_exception();
    }
    if (loginError) {
        auto removed = removeAuthSatate();
        co_await std::move(removed);
        std::rethrow_exception(process(loginError));
    }

    const AuthenticatedPtr session = std::make_shared<const AuthenticatedDTO>(std::move(*answer));
    const std::optional<QString> pod = clientPod();
    {
        const QMutexLocker lock(&d->mutex);
        ++d->generation;
        d->ended = false;
        d->authenticated = session;
        d->apiHeaders = headersFor(*session, pod);
    }
    auto saved = saveState(session, clientID);
    co_await std::move(saved);

    std::exception_ptr bootstrapError;
    try {
        auto bootstrapped = bootstrapLayers(true);
        co_await std::move(bootstrapped);
    } catch (...) {
        bootstrapError = std::current_exception();
    }
    if (bootstrapError) {
        auto removed = removeAuthSatate();
        co_await std::move(removed);
        std::rethrow_exception(process(bootstrapError));
    }
    {
        const QMutexLocker lock(&d->mutex);
        d->allowedModules.reset();
    }
    co_return session->jwt();
}

// ---------------------------------------------------------------- rebuilds

QCoro::Task<void> AuthCacheLayer::handleNewClientPod(QString username, QString token)
{
    const auto self = shared_from_this();
    std::uint64_t generation;
    {
        const QMutexLocker lock(&d->mutex);
        generation = d->generation;
    }
    std::optional<ClientPodDTO> answer;
    try {
        auto lookUp = d->service->podAuth(std::optional<QString>(username));
        answer = co_await std::move(lookUp);
    } catch (const std::exception &error) {
        // A failed look-up changes nothing; the next read tries again.
        logPodLookUpFailure(error.what());
        const QMutexLocker lock(&d->mutex);
        if (d->generation == generation)
            d->isAuthInProgress = false;
        co_return;
    }

    const std::optional<QString> pod = answer ? answer->pod : std::nullopt;
    AuthenticatedPtr updated;
    {
        const QMutexLocker lock(&d->mutex);
        if (d->generation != generation || !d->authenticated)
            co_return;
        d->clientPod = pod;
        auto record = std::make_shared<AuthenticatedDTO>(*d->authenticated);
        record->setClientPod(pod);
        d->authenticated = record;
        updated = record;
    }
    auto saved = saveState(updated, clientID() ? std::optional(StoreId(*clientID())) : std::nullopt);
    co_await std::move(saved);
    HttpHeaders headers = headersFor(*updated, pod);
    Q_UNUSED(token)
    const QMutexLocker lock(&d->mutex);
    if (d->generation != generation)
        co_return;
    d->apiHeaders = headers;
    d->isAuthInProgress = false;
}

QCoro::Task<void> AuthCacheLayer::handleRefreshClientPod(QString refreshToken)
{
    const auto self = shared_from_this();
    std::uint64_t generation;
    AuthenticatedPtr current;
    {
        const QMutexLocker lock(&d->mutex);
        generation = d->generation;
        current = d->authenticated;
    }
    std::optional<QString> name = d->keychain->getString(KeychainKeys::username);
    if (!name)
        name = d->keychain->getString(KeychainKeys::idmUsername);

    std::optional<ClientPodDTO> podAnswer;
    std::exception_ptr failure;
    try {
        auto lookUp = d->service->podAuth(name);
        podAnswer = co_await std::move(lookUp);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        auto failed = handleRefreshClientPodFailure(failure, generation);
        co_await std::move(failed);
        co_return;
    }
    const std::optional<QString> pod = podAnswer ? podAnswer->pod : std::nullopt;
    {
        const QMutexLocker lock(&d->mutex);
        if (d->generation != generation)
            co_return;
        d->clientPod = pod;
    }

    std::optional<AuthenticatedDTO> answer;
    try {
        std::optional<QString> recordPod = current ? current->clientPod() : std::nullopt;
        auto refresh = d->service->refreshAuth(refreshToken, std::move(recordPod), clientIdText(), employeeIdText());
        auto awaited = co_await std::move(refresh);
        answer.emplace(std::move(awaited));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        auto failed = handleRefreshClientPodFailure(failure, generation);
        co_await std::move(failed);
        co_return;
    }

    // The pod goes into the record before it is stored, so a restart finds it.
    auto record = std::make_shared<AuthenticatedDTO>(std::move(*answer));
    record->setClientPod(clientPod());
    HttpHeaders headers = headersFor(*record, record->clientPod());
    {
        const QMutexLocker lock(&d->mutex);
        if (d->generation != generation)
            co_return;
        d->apiHeaders = headers;
        d->authenticated = record;
        d->isAuthInProgress = false;
        d->forceTokenRefresh = false;
    }
    auto saved = saveState(record, clientID() ? std::optional(StoreId(*clientID())) : std::nullopt);
    co_await std::move(saved);
}

QCoro::Task<void> AuthCacheLayer::handleRefreshClientPodFailure(std::exception_ptr error, std::uint64_t generation)
{
    const std::exception_ptr mapped = process(error);
    reportRefreshToken(mapped);
    bool current;
    {
        const QMutexLocker lock(&d->mutex);
        current = d->generation == generation;
    }
    if (current && endsSession(mapped)) {
        auto purged = purgeAll();
        co_await std::move(purged);
        if (const auto delegate = this->delegate())
            delegate->didFailedRefreshAuthTokenWithErr(mapped);
    }
    const QMutexLocker lock(&d->mutex);
    d->isAuthInProgress = false;
    d->forceTokenRefresh = false;
}

void AuthCacheLayer::reportRefreshToken(std::exception_ptr error)
{
    const auto logger = logDelegate();
    if (!logger)
        return;
    if (!error) {
        logger->logLoginWithMethod(QStringLiteral("Refresh Token"), false, std::nullopt);
        return;
    }
    QMap<QString, QString> attributes;
    try {
        std::rethrow_exception(error);
    } catch (const KVBasicError &e) {
        attributes.insert(QStringLiteral("errorDescription"), e.localizedDescription());
        attributes.insert(QStringLiteral("errorCode"), QString::number(e.errorCode()));
    } catch (const std::exception &e) {
        attributes.insert(QStringLiteral("errorDescription"), QString::fromUtf8(e.what()));
    } catch (...) {
        attributes.insert(QStringLiteral("errorDescription"), QStringLiteral("Unknown error"));
    }
    if (const auto user = userID())
        attributes.insert(QStringLiteral("userId"), QString::number(*user));
    logger->logLoginWithMethod(QStringLiteral("Refresh Token"), false, attributes);
}

void AuthCacheLayer::forceAccessTokenRefresh()
{
    {
        const QMutexLocker lock(&d->mutex);
        if (d->forceTokenRefresh || d->ended)
            return;
        d->forceTokenRefresh = true;
    }
    // Started now; the next header read waits behind it and gets the refreshed set.
    [](std::shared_ptr<AuthCacheLayer> self) -> QCoro::Task<void> {
        try {
            auto computed = self->computeHeadersSerially();
            (void)co_await std::move(computed);
        } catch (const std::exception &error) {
            logForcedRefreshFailure(error.what());
        }
    }(shared_from_this());
}

QCoro::Task<void> AuthCacheLayer::bootstrapLayers(bool together)
{
    const auto client = clientCacheLayer();
    const auto employee = employeeCacheLayer();
    if (!together) {
        auto clientLoad = client->bootstrapAuthInfo();
        co_await std::move(clientLoad);
        auto employeeLoad = employee->bootstrapEmpInfo();
        co_await std::move(employeeLoad);
        co_return;
    }
    // Both need only the session's token; both end before the first failure (the profile's first) counts.
    auto clientLoad = settled(client->bootstrapAuthInfo());
    auto employeeLoad = settled(employee->bootstrapEmpInfo());
    const Settled<void> clientOutcome = co_await std::move(clientLoad);
    const Settled<void> employeeOutcome = co_await std::move(employeeLoad);
    clientOutcome.take();
    employeeOutcome.take();
}

std::optional<QString> AuthCacheLayer::employeeIdText()
{
    const auto id = userID();
    return id ? std::optional<QString>(QString::number(*id)) : std::nullopt;
}

std::optional<QString> AuthCacheLayer::clientIdText()
{
    const auto id = clientID();
    return id ? std::optional<QString>(QString::number(*id)) : std::nullopt;
}

} // namespace kv
