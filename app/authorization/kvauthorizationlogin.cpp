#include "authorization/kvauthorization.h"

#include "authorization/authorizationenvironment.h"
#include "authorization/authorizationlog.h"
#include "authorization/authorizationnotifications.h"
#include "dto/account/authenticateddto.h"
#include "dto/account/idmconfigdto.h"
#include "dto/account/kvperm.h"
#include "foundation/localized.h"
#include "dto/coding/json.h"
#include "mobilecore/async/completion.h"
#include "mobilecore/async/settle.h"
#include "mobilecore/network/domainerror.h"
#include "mobilecore/network/kvbasicerror.h"
#include "mobilecore/network/kverr.h"
#include "mobilecore/network/networkservice.h"
#include "mobilecore/network/targets/pushlocaletarget.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/keychaingatewayprotocol.h"
#include "mobilecore/session/shareddata.h"
#include "mobilecore/util/defaultsstore.h"
#include "mobilecore/util/userdefaults.h"

#include <QCoro/QCoroTask>
#include <QLocale>

namespace kv {

namespace {

// What the server answers to a push-locale update; only logged.
struct PushLocaleAnswer {
    std::optional<QString> pushLocaleId;

    static const json::Fields<PushLocaleAnswer> &jsonFields()
    {
        static const json::Fields<PushLocaleAnswer> fields(
            "PushLocaleDTO", {json::optional("pushLocaleId", &PushLocaleAnswer::pushLocaleId)});
        return fields;
    }
};

bool isKitError(const std::exception_ptr &error, KVErr code)
{
    const auto dc = KVAuthorization::domainAndCode(error);
    return dc && dc->first == QLatin1String(kvErrorDomain) && dc->second == static_cast<int>(code);
}

QVariantMap errorInfo(const std::exception_ptr &error)
{
    return {{QStringLiteral("error"), QVariant::fromValue(error)}};
}

bool isIdmRedirect(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const KVBasicError &e) {
        return e.kind() == KVBasicError::Case::idmRedirect;
    } catch (...) {
    }
    return false;
}

DomainError missingFields()
{
    //: The user name or the password is missing.
    return errorWith(KVErr::missingCredentials,
        {localized(QT_TRANSLATE_NOOP("Localizable", "UNPwdMissingMsg")),
            localized(QT_TRANSLATE_NOOP("Localizable", "Error")), nullptr});
}

// The completion forms of the facade report the error or none.
std::function<void(std::exception_ptr)> reportTo(KVAuthorization::Completion completion)
{
    return [completion = std::move(completion)](std::exception_ptr error) {
        if (completion)
            completion(error);
    };
}

// Logged outside the coroutines: a logging statement in a coroutine frame would give the frame a
// member of a file-local type.
void warnNoSessionHeaders(const char *reason)
{
    qCWarning(lcAuthorization) << "no session headers:" << reason;
}

// The device locale as the server knows it: "_" as "-", at most six characters.
QString serverCompatibleDeviceLocaleId()
{
    return QLocale::system().name().replace(QLatin1Char('_'), QLatin1Char('-')).left(6);
}

// The coroutines below log through plain functions: a logging statement in a coroutine's body would
// put Qt's file-local logging helper into the coroutine's frame.
void logFailure(const char *context, const char *detail)
{
    qCWarning(lcAuthorization) << context << detail;
}

void logIdmLoginFlow()
{
    qCInfo(lcAuthorization) << "IDM Login Flow";
}

// Nothing depends on the outcome of a push-locale update; it is only logged.
void logPushLocaleOutcome(const std::optional<Response> &response, const std::exception_ptr &error)
{
    try {
        if (error)
            std::rethrow_exception(error);
        const auto answer = json::decode<PushLocaleAnswer>(response ? response->data : QByteArray());
        qCInfo(lcAuthorization) << "push locale" << answer.pushLocaleId.value_or(QString());
    } catch (const KVBasicError &failure) {
        if (failure.statusCode() == 400)
            qCInfo(lcAuthorization) << "locale does not exist in KV_LOCALES";
        else
            qCWarning(lcAuthorization) << "push locale update failed:" << failure.what();
    } catch (const std::exception &failure) {
        qCWarning(lcAuthorization) << "push locale update failed:" << failure.what();
    }
}

} // namespace

// ---------------------------------------------------------------- credential login

void KVAuthorization::authorizeWithUsername(
    QString username, QString password, std::optional<double> client, bool, bool, Completion completion)
{
    if (username.isEmpty() || password.isEmpty()) {
        if (completion)
            completion(std::make_exception_ptr(missingFields()));
        return;
    }
    completeWhenDone(login(std::move(username), std::move(password), client), reportTo(std::move(completion)));
}

QCoro::Task<void> KVAuthorization::login(QString username, QString password, std::optional<double> client)
{
    if (username.isEmpty() || password.isEmpty())
        throw missingFields();
    const auto self = shared_from_this();
    auto login = co_await settled(m_authCache->login(username, password, client));
    const std::exception_ptr error = login.error;
    if (error) {
        // The identity-management page takes over the login: the caller only hears how the first step ended.
        if (isIdmRedirect(error)) {
            logIdmLoginFlow();
            std::rethrow_exception(error);
        }
        if (isKitError(error, KVErr::forcedLogout)) {
            try {
                auto logout = m_environment->logoutUser();
                co_await std::move(logout);
            } catch (const std::exception &failure) {
                // The session still goes and the login screen still hears of it.
                logFailure("the forced logout failed:", failure.what());
            }
            auto cleanUp = forgetSession(false);
            co_await std::move(cleanUp);
            std::rethrow_exception(error);
        }
        if (isKitError(error, KVErr::missingAuthorizationHeader)) {
            auto cleanUp = forgetSession(false);
            co_await std::move(cleanUp);
        }
        loginFailed(error);
        std::rethrow_exception(error);
    }

    // The password stays on the device only for the store console, whose hand-off token is asked for with
    // it; this platform has no biometric unlock to use it for. Users under the inactivity rule share
    // devices: no password of theirs stays behind.
    const bool keepsNoCredentials = hasEmployeePermission(KV_PERM::inactivityLogout);
    std::optional<QString> keptPassword;
    if (!keepsNoCredentials && hasASCAccess())
        keptPassword = password;
    const auto record = m_authCache->authenticated();
    std::optional<QString> idmUsername;
    if (record)
        idmUsername = record->idmUsername();
    auto store = storeCredentials(username, keptPassword, idmUsername);
    co_await std::move(store);
    loginSucceeded(login.take());
}

void KVAuthorization::loginFailed(const std::exception_ptr &error)
{
    post(AuthorizationNotifications::authFailure, errorInfo(error));
}

void KVAuthorization::loginSucceeded(const std::optional<QString> &token)
{
    registerForLocalAndPushNotifications();
    startCalendarSync();
    updatePushLocaleIdOnAuthCompletionWith(nullptr);
    if (token)
        post(AuthorizationNotifications::authDataDidChange, {{QStringLiteral("Authorization"), *token}});
}

// ---------------------------------------------------------------- token login and store switch

void KVAuthorization::authorizeWithToken(QString token, std::optional<QString> client, Completion completion)
{
    completeWhenDone(loginWithToken(std::move(token), std::move(client)), reportTo(std::move(completion)));
}

QCoro::Task<void> KVAuthorization::loginWithToken(QString token, std::optional<QString> client)
{
    return loginWithToken(std::move(token), client ? StoreId::fromText(*client) : std::nullopt);
}

QCoro::Task<void> KVAuthorization::loginWithToken(QString token, std::optional<StoreId> client)
{
    const auto self = shared_from_this();
    auto login = co_await settled(m_authCache->loginWithToken(std::move(token), client));
    const std::exception_ptr error = login.error;
    if (error) {
        if (isIdmRedirect(error)) {
            logIdmLoginFlow();
            std::rethrow_exception(error);
        }
        if (isKitError(error, KVErr::missingAuthorizationHeader)) {
            auto cleanUp = forgetSession(true);
            co_await std::move(cleanUp);
        }
        loginFailed(error);
        std::rethrow_exception(error);
    }

    const auto record = m_authCache->authenticated();
    std::optional<QString> username;
    std::optional<QString> idmUsername;
    if (record) {
        username = record->username();
        idmUsername = record->idmUsername();
    }
    auto store = storeCredentials(username, std::nullopt, idmUsername);
    co_await std::move(store);
    if (client)
        m_environment->setDefaultStoreID(client->toText());
    loginSucceeded(login.take());
}

QCoro::Task<void> KVAuthorization::switchStore(StoreId storeId)
{
    const auto self = shared_from_this();
    auto read = authToken();
    const std::optional<QString> token = co_await std::move(read);
    if (!token || token->isEmpty()) {
        throw errorWith(KVErr::missingAuthorizationHeader,
            {localized(QT_TRANSLATE_NOOP("Localizable", "Unauthorized")), std::nullopt, nullptr});
    }
    auto login = loginWithToken(*token, std::optional(storeId));
    co_await std::move(login);
}

QCoro::Task<void> KVAuthorization::purgeAuthData()
{
    const auto self = shared_from_this();
    auto purge = m_authCache->purgeAll();
    co_await std::move(purge);
}

// The user name, the password and the identity-management name kept in the keychain; none removes.
QCoro::Task<void> KVAuthorization::storeCredentials(
    std::optional<QString> username, std::optional<QString> password, std::optional<QString> idmUsername)
{
    const auto keychain = m_authCache->keychainGateway();
    const std::pair<KeychainKeys, std::optional<QString>> items[] = {{KeychainKeys::username, username},
        {KeychainKeys::password, password}, {KeychainKeys::idmUsername, idmUsername}};
    for (const auto &[key, value] : items) {
        // Clearing leaves the user name for the next login form; the other two go.
        if (!value && key == KeychainKeys::username)
            continue;
        try {
            if (value) {
                auto save = keychain->save(*value, keychainKeyRawValue(key));
                co_await std::move(save);
            } else {
                auto remove = keychain->removeValue(key);
                co_await std::move(remove);
            }
        } catch (const std::exception &error) {
            logFailure("keeping the login details failed:", error.what());
        }
    }
}

QCoro::Task<void> KVAuthorization::forgetSession(bool removeStandardEntries)
{
    const auto self = shared_from_this();
    if (removeStandardEntries) {
        UserDefaults::standard().remove(QStringLiteral("authInfo"));
        UserDefaults::standard().remove(QStringLiteral("clientPod"));
    }
    try {
        const auto keychain = m_authCache->keychainGateway();
        auto remove = keychain->removeValue(KeychainKeys::password);
        co_await std::move(remove);
    } catch (const std::exception &error) {
        // The purge below still runs: a password left behind must not also keep the session.
        logFailure("removing the stored password failed:", error.what());
    }
    auto purge = m_authCache->purgeAll();
    co_await std::move(purge);
}

// ---------------------------------------------------------------- headers of the older request path

QCoro::Task<std::optional<QString>> KVAuthorization::authToken()
{
    const std::shared_ptr<AuthCacheLayer> session = m_authCache;
    std::optional<QString> token;
    try {
        auto pending = session->apiHeaders();
        const HttpHeaders headers = co_await std::move(pending);
        if (headers.contains(QStringLiteral("Authorization")))
            token = headers.value(QStringLiteral("Authorization"));
    } catch (const std::exception &error) {
        // Whatever failed, the caller still hears back (the menu's indicator waits for it).
        warnNoSessionHeaders(error.what());
    } catch (...) {
        warnNoSessionHeaders("unknown failure");
    }
    co_return token;
}

QCoro::Task<std::optional<HttpHeaders>> KVAuthorization::olderRoadHeaders()
{
    const auto self = shared_from_this();
    auto read = authToken();
    const std::optional<QString> token = co_await std::move(read);
    if (!token)
        co_return std::nullopt;
    HttpHeaders olderPathHeaders{
        {QStringLiteral("Authorization"), *token}, {QStringLiteral("Content-type"), QStringLiteral("text/xml")}};
    if (const auto pod = clientPod())
        olderPathHeaders.insert(QStringLiteral("Client-Pod"), *pod);
    co_return olderPathHeaders;
}

void KVAuthorization::getAuthTokenWithCompletion(std::function<void(std::optional<QString>)> completion)
{
    completeWhenDone(authToken(),
        [completion = std::move(completion)](std::optional<std::optional<QString>> token, std::exception_ptr) {
            if (completion)
                completion(token ? std::move(*token) : std::nullopt);
        });
}

void KVAuthorization::getHeadersWithCompletion(std::function<void(std::optional<HttpHeaders>)> completion)
{
    completeWhenDone(olderRoadHeaders(),
        [completion = std::move(completion)](std::optional<std::optional<HttpHeaders>> headers, std::exception_ptr) {
            if (completion)
                completion(headers ? std::move(*headers) : std::nullopt);
        });
}

// ---------------------------------------------------------------- notifications and push locale

void KVAuthorization::registerForLocalAndPushNotifications()
{
    m_environment->registerForNotifications();
    kvApplicationActive();
}

void KVAuthorization::startCalendarSync()
{
    m_environment->startCalendarSync(2);
}

void KVAuthorization::updatePushLocaleIdOnAuthCompletionWith(std::exception_ptr error)
{
    if (error)
        return;
    const QString localeId = serverCompatibleDeviceLocaleId();
    if (m_authCache->pushLocale() == localeId)
        return;
    (void)sendPushLocale(localeId);
}

QCoro::Task<void> KVAuthorization::sendPushLocale(QString localeId)
{
    // The session's request road: its headers ("Authorization", "Client-Pod"), its 401 rule, its status filter.
    const NetworkService<PushLocaleTarget> service(m_authCache->network(), m_authCache);
    const auto sent
        = co_await settled(service.provider().asyncRequest(PushLocaleTarget::pushLocale(std::move(localeId))));
    logPushLocaleOutcome(sent.value, sent.error);
}

} // namespace kv
