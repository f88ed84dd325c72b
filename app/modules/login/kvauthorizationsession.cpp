/*
 * Adapts the app's authorization facade, keychain and shared data to the session interface that
 * the login screen works against. Both sign-in coroutines wait for the facade's login to settle
 * and rethrow a failure as a DomainError, so the screen handles one error type. The two refresh
 * coroutines log their failures and complete normally instead. The remaining methods are
 * synchronous reads that turn absent records or empty strings into nullopt, zero or false. No
 * state is kept here beyond the three shared pointers.
 */
#include "login/kvauthorizationsession.h"

#include "authorization/authorizationlog.h"
#include "authorization/kvauthorization.h"

#include "dto/account/authenticateddto.h"
#include "dto/account/clientinfodto.h"
#include "dto/account/clientsettingsdto.h"
#include "dto/account/kvperm.h"
#include "mobilecore/async/settle.h"
#include "mobilecore/cache/cacheableerror.h"
#include "mobilecore/network/domainerror.h"
#include "mobilecore/network/kvbasicerror.h"
#include "mobilecore/network/requestlayererror.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/keychaingatewayprotocol.h"
#include "mobilecore/session/shareddata.h"
#include "mobilecore/util/errormodel.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// Translated on each call, so the text follows the translators installed at that moment; without a
// matching translation Qt returns the English source text.
QString somethingWentWrong()
{
    return QCoreApplication::translate("Localizable", "Something went wrong");
}

// Logged from a plain function, not from a coroutine's body (see the unity-build rule in CONTRIBUTING.md).
void logRefreshFailure(const char *step, const char *detail)
{
    // The step is a verb that completes the sentence: "refreshing" gives "refreshing the session's
    // information failed:", followed by the detail.
    qCInfo(lcAuthorization) << step << "the session's information failed:" << detail;
}

// Builds an error in the app's own domain. An empty description is replaced by the generic
// sentence, so callers may pass {} or a blank message and the alert still has text.
DomainError ownError(int code, QString description)
{
    ErrorUserInfo info;
    info.localizedDescription = description.isEmpty() ? somethingWentWrong() : std::move(description);
    return DomainError(QString::fromLatin1(kvErrorDomain), code, std::move(info));
}

} // namespace

// The interface's destructor is defined here, so every implementation of AuthenticationSession
// links against this file.
AuthenticationSession::~AuthenticationSession() = default;

KVAuthorizationSession::KVAuthorizationSession(std::shared_ptr<KVAuthorization> authorization,
    std::shared_ptr<KeychainGatewayProtocol> keychain, std::shared_ptr<SharedData> sharedData)
    : m_authorization(std::move(authorization)), m_keychain(std::move(keychain)), m_sharedData(std::move(sharedData))
{
    // The methods dereference all three without checking, so none may be null. Q_ASSERT enforces
    // that only in builds where assertions are enabled.
    Q_ASSERT(m_authorization && m_keychain && m_sharedData);
}

KVAuthorizationSession::~KVAuthorizationSession() = default;

// Rethrows the stored exception to recover its type, then maps it. The specific handlers stand
// before std::exception because the first matching handler wins; moved below it, any of them
// deriving from it would lose its own code and message. An error that is already a DomainError
// passes through unchanged.
DomainError KVAuthorizationSession::domainError(const std::exception_ptr &error)
{
    // std::rethrow_exception must not be given a null pointer, so an absent error becomes code 0
    // with the generic text.
    if (!error)
        return ownError(0, {});
    try {
        std::rethrow_exception(error);
    } catch (const DomainError &e) {
        return e;
    } catch (const KVBasicError &e) {
        return e.toDomainError();
    } catch (const CacheableError &e) {
        return e.toDomainError();
    } catch (const RequestLayerError &e) {
        const auto &transport = e.underlyingError();
        // A timeout keeps the transport's own domain and code, which lets it be told apart from
        // other network failures; those all become code 0 with just a message. The underlying
        // error may be absent, and then the outer message is used.
        if (transport && transport->isTimedOut())
            return transport->toDomainError();
        return ownError(0, transport ? transport->message() : e.message());
    } catch (const TransportError &e) {
        if (e.isTimedOut())
            return e.toDomainError();
        return ownError(0, e.message());
    } catch (const std::exception &e) {
        // The user reads a plain sentence; what exactly failed (a decoder's key path, a keychain
        // service's message) goes to the log.
        qCWarning(lcAuthorization).noquote() << "login failed:" << QString::fromUtf8(e.what());
        return ownError(0, localizedDescription(error));
    } catch (...) {
        return ownError(0, {});
    }
}

QCoro::Task<void> KVAuthorizationSession::authorize(
    QString username, QString password, std::optional<std::int64_t> clientId, bool)
{
    // The facade takes the store as a double: id 12 is passed as 12.0, and no id stays nullopt
    // rather than becoming 0.
    const std::optional<double> store = clientId ? std::optional<double>(double(*clientId)) : std::nullopt;
    // The local copy lives in the coroutine frame and keeps the facade alive while the login is
    // suspended, even if this session is destroyed meanwhile. Nothing after the co_await touches a
    // member.
    const std::shared_ptr<KVAuthorization> facade = m_authorization;
    const auto login = co_await settled(facade->login(std::move(username), std::move(password), store));
    if (login.error)
        throw domainError(login.error);
}

QCoro::Task<void> KVAuthorizationSession::authorizeWithToken(QString token, std::optional<QString> clientId)
{
    const std::shared_ptr<KVAuthorization> facade = m_authorization;
    const auto login = co_await settled(facade->loginWithToken(std::move(token), std::move(clientId)));
    if (login.error)
        throw domainError(login.error);
}

QCoro::Task<void> KVAuthorizationSession::renewAccessToken()
{
    // The token itself is dropped; awaiting it is what matters. A failure reaches the caller as it
    // was thrown, without passing through domainError().
    const std::shared_ptr<KVAuthorization> facade = m_authorization;
    auto token = facade->authToken();
    co_await std::move(token);
}

QCoro::Task<void> KVAuthorizationSession::refreshAuthInfo()
{
    const std::shared_ptr<AuthCacheLayer> session = m_authorization->authCache();
    try {
        // The call stands inside the try as well as the co_await, so a failure thrown while
        // starting the refresh is logged like one thrown while waiting. The caller's co_await then
        // completes normally and cannot tell that the refresh failed.
        auto refresh = session->refreshAuthInfo();
        co_await std::move(refresh);
    } catch (const std::exception &error) {
        // A session that is no longer valid ends through its own logout request.
        logRefreshFailure("refreshing", error.what());
    } catch (...) {
        logRefreshFailure("refreshing", "unknown failure");
    }
}

QCoro::Task<void> KVAuthorizationSession::forceRefreshAuthInfo()
{
    // Same pattern as refreshAuthInfo(), over the cache's forced variant and with "reloading" in
    // the log to tell the two apart.
    const std::shared_ptr<AuthCacheLayer> session = m_authorization->authCache();
    try {
        auto refresh = session->forceRefreshAuthInfo();
        co_await std::move(refresh);
    } catch (const std::exception &error) {
        logRefreshFailure("reloading", error.what());
    } catch (...) {
        logRefreshFailure("reloading", "unknown failure");
    }
}

std::optional<QString> KVAuthorizationSession::storedAccessToken() const
{
    auto token = m_keychain->getString(KeychainKeys::authToken);
    // An empty stored string counts as no token, so a caller that gets a value has a non-empty
    // one.
    if (token && token->isEmpty())
        return std::nullopt;
    return token;
}

std::optional<QString> KVAuthorizationSession::accessToken() const
{
    // Reads the cached login record, not the keychain, so it can differ from storedAccessToken().
    // No record gives nullopt.
    const auto record = m_authorization->authCache()->authenticated();
    return record ? record->jwt() : std::nullopt;
}

QString KVAuthorizationSession::serviceUrl() const
{
    return m_sharedData->baseURL().toString();
}

bool KVAuthorizationSession::hasEmployeePermission(KV_PERM permission) const
{
    return m_authorization->hasEmployeePermission(permission);
}

bool KVAuthorizationSession::hasASCAccess() const
{
    return m_authorization->hasASCAccess();
}

int KVAuthorizationSession::additionalClientCount() const
{
    const auto clients = m_authorization->additinalClients();
    // A missing list counts as zero additional clients.
    return clients ? int(clients->size()) : 0;
}

std::optional<QString> KVAuthorizationSession::clientName() const
{
    const QString name = m_authorization->clientName();
    return name.isEmpty() ? std::nullopt : std::optional<QString>(name);
}

QString KVAuthorizationSession::clientIdString() const
{
    return m_authorization->clientIdString();
}

bool KVAuthorizationSession::shouldShowStartUpForm() const
{
    return m_authorization->shouldShowStartUpForm();
}

bool KVAuthorizationSession::isDirectMarketingEnabled() const
{
    const auto info = m_authorization->clientInfo();
    // Both the client info and its settings may be absent; either case reads as disabled.
    return info && info->settings && info->settings->isDirectMarketingEnabled();
}

bool KVAuthorizationSession::usesIdentityManagement() const
{
    const auto settings = m_authorization->settings();
    return settings && settings->tessoraIdm();
}

std::uint64_t KVAuthorizationSession::itunesId() const
{
    return m_authorization->authCache()->itunesId();
}

} // namespace kv
