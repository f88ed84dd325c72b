#include "authorization/kvauthorization.h"

#include "authorization/authorizationlog.h"
#include "authorization/authorizationnotifications.h"
#include "dto/account/authenticateddto.h"
#include "dto/account/idmconfigdto.h"
#include "dto/account/kvperm.h"
#include "foundation/localized.h"
#include "mobilecore/network/domainerror.h"
#include "mobilecore/network/endpoint.h"
#include "mobilecore/network/httpsession.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/keychaingatewayprotocol.h"
#include "mobilecore/session/shareddata.h"
#include "mobilecore/util/defaultsstore.h"
#include "mobilecore/util/userdefaults.h"

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroTask>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace kv {

namespace {

bool isKitError(const std::exception_ptr &error, int code)
{
    const auto dc = KVAuthorization::domainAndCode(error);
    return dc && dc->first == QLatin1String(kvErrorDomain) && dc->second == code;
}

QVariantMap errorInfo(const std::exception_ptr &error)
{
    return {{QStringLiteral("error"), QVariant::fromValue(error)}};
}

// The identity-management page takes over the login: the caller only hears how the first step ended.
void finishIdmRedirect(const std::exception_ptr &error, const KVAuthorization::Completion &completion)
{
    qCInfo(lcAuthorization) << "IDM Login Flow";
    if (completion)
        completion(error);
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

void logPushLocaleReply(QNetworkReply &reply)
{
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 200) {
        const QString stored
            = QJsonDocument::fromJson(reply.readAll()).object().value(QStringLiteral("pushLocaleId")).toString();
        qCInfo(lcAuthorization) << "push locale" << stored;
    } else if (status == 400) {
        qCInfo(lcAuthorization) << "locale does not exist in KV_LOCALES";
    } else {
        qCWarning(lcAuthorization) << "push locale update failed:" << status << reply.errorString();
    }
}

} // namespace

// ---------------------------------------------------------------- credential login

void KVAuthorization::authorizeWithUsername(
    QString username, QString password, std::optional<double> client, bool, bool, Completion completion)
{
    if (username.isEmpty() || password.isEmpty()) {
        if (completion) {
            //: The user name or the password is missing.
            completion(std::make_exception_ptr(DomainError(QString::fromLatin1(kvErrorDomain), 4,
                {localized(QT_TRANSLATE_NOOP("Localizable", "UNPwdMissingMsg")),
                    localized(QT_TRANSLATE_NOOP("Localizable", "Error")), nullptr})));
        }
        return;
    }
    const auto self = shared_from_this();
    m_authCache->authorize(username, password, client,
        [self, username, password, completion](bool success, std::exception_ptr error, std::optional<QString> token,
            std::shared_ptr<const IdmConfigDTO> idm) {
            (void)self->credentialLoginFinished(
                username, password, success, error, std::move(token), idm != nullptr, completion);
        });
}

QCoro::Task<void> KVAuthorization::credentialLoginFinished(QString username, QString password, bool success,
    std::exception_ptr error, std::optional<QString> token, bool idmRedirect, Completion completion)
{
    const auto self = shared_from_this();
    if (idmRedirect) {
        finishIdmRedirect(error, completion);
        co_return;
    }
    if (error || !success) {
        if (isKitError(error, 5)) {
            if (m_services.logoutUser) {
                try {
                    auto logout = m_services.logoutUser();
                    co_await std::move(logout);
                } catch (const std::exception &failure) {
                    // The session still goes and the login screen still hears of it.
                    logFailure("the forced logout failed:", failure.what());
                }
            }
            auto cleanUp = forgetSession(false);
            co_await std::move(cleanUp);
            if (completion)
                completion(error);
            co_return;
        }
        if (isKitError(error, 19)) {
            auto cleanUp = forgetSession(false);
            co_await std::move(cleanUp);
        }
        loginFailed(error, completion);
        co_return;
    }

    // Users under the inactivity rule share devices: no password of theirs stays behind.
    const bool keepsNoCredentials = hasEmployeePermission(KV_PERM::perm181);
    std::optional<QString> keptPassword;
    if (!keepsNoCredentials)
        keptPassword = password;
    const auto record = m_authCache->authenticated();
    std::optional<QString> idmUsername;
    if (record)
        idmUsername = record->idmUsername();
    auto store = storeCredentials(username, keptPassword, idmUsername);
    co_await std::move(store);
    loginSucceeded(token, completion);
}

void KVAuthorization::loginFailed(const std::exception_ptr &error, const Completion &completion)
{
    post(AuthorizationNotifications::authFailure, errorInfo(error));
    if (completion)
        completion(error);
}

void KVAuthorization::loginSucceeded(const std::optional<QString> &token, const Completion &completion)
{
    registerForLocalAndPushNotifications();
    startCalendarSync();
    updatePushLocaleIdOnAuthCompletionWith(nullptr);
    if (token)
        post(AuthorizationNotifications::authDataDidChange, {{QStringLiteral("Authorization"), *token}});
    if (completion)
        completion(nullptr);
}

// ---------------------------------------------------------------- token login and store switch

void KVAuthorization::authorizeWithToken(QString token, std::optional<QString> client, Completion completion)
{
    std::optional<double> number;
    if (client) {
        bool ok = false;
        const double value = QLocale::c().toDouble(client->trimmed(), &ok);
        if (ok)
            number = value;
    }
    const auto self = shared_from_this();
    m_authCache->authorizeByToken(std::move(token), number,
        [self, client, completion](bool success, std::exception_ptr error, std::optional<QString> authorization,
            std::shared_ptr<const IdmConfigDTO> idm) {
            (void)self->tokenLoginFinished(
                client, success, error, std::move(authorization), idm != nullptr, completion);
        });
}

QCoro::Task<void> KVAuthorization::tokenLoginFinished(std::optional<QString> storeId, bool success,
    std::exception_ptr error, std::optional<QString> token, bool idmRedirect, Completion completion)
{
    const auto self = shared_from_this();
    if (idmRedirect) {
        finishIdmRedirect(error, completion);
        co_return;
    }
    if (error || !success) {
        if (isKitError(error, 19)) {
            auto cleanUp = forgetSession(true);
            co_await std::move(cleanUp);
        }
        loginFailed(error, completion);
        co_return;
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
    if (storeId && m_services.setDefaultStoreID)
        m_services.setDefaultStoreID(*storeId);
    loginSucceeded(token, completion);
}

void KVAuthorization::switchStore(QString storeId, Completion completion)
{
    const auto self = shared_from_this();
    getAuthTokenWithCompletion([self, storeId, completion](std::optional<QString> token) {
        if (token && !token->isEmpty()) {
            self->authorizeWithToken(*token, storeId, completion);
            return;
        }
        if (completion) {
            completion(std::make_exception_ptr(DomainError(QString::fromLatin1(kvErrorDomain), 19,
                {localized(QT_TRANSLATE_NOOP("Localizable", "Unauthorized")), std::nullopt, nullptr})));
        }
    });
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

void KVAuthorization::getAuthTokenWithCompletion(std::function<void(std::optional<QString>)> completion)
{
    [](std::shared_ptr<AuthCacheLayer> session, std::function<void(std::optional<QString>)> done) -> QCoro::Task<void> {
        std::optional<QString> token;
        try {
            auto pending = session->apiHeaders();
            HttpHeaders headers;
            headers = co_await std::move(pending);
            if (headers.contains(QStringLiteral("Authorization")))
                token = headers.value(QStringLiteral("Authorization"));
        } catch (const std::exception &error) {
            qCWarning(lcAuthorization) << "no session headers:" << error.what();
        } catch (...) {
            // Whatever failed, the caller still hears back (the menu's indicator waits for it).
            qCWarning(lcAuthorization) << "no session headers";
        }
        if (done)
            done(token);
    }(m_authCache, std::move(completion));
}

void KVAuthorization::getHeadersWithCompletion(std::function<void(std::optional<HttpHeaders>)> completion)
{
    [](std::shared_ptr<KVAuthorization> self,
        std::function<void(std::optional<HttpHeaders>)> done) -> QCoro::Task<void> {
        auto pending = self->olderRoadHeaders();
        const std::optional<HttpHeaders> headers = co_await std::move(pending);
        if (done)
            done(headers);
    }(shared_from_this(), std::move(completion));
}

QCoro::Task<std::optional<HttpHeaders>> KVAuthorization::olderRoadHeaders()
{
    const auto self = shared_from_this();
    std::optional<QString> token;
    try {
        auto pending = self->m_authCache->apiHeaders();
        HttpHeaders headers;
        headers = co_await std::move(pending);
        if (headers.contains(QStringLiteral("Authorization")))
            token = headers.value(QStringLiteral("Authorization"));
    } catch (const std::exception &error) {
        warnNoSessionHeaders(error.what());
    } catch (...) {
        warnNoSessionHeaders("unknown failure");
    }
    if (!token)
        co_return std::nullopt;
    HttpHeaders headers{
        {QStringLiteral("Authorization"), *token}, {QStringLiteral("Content-type"), QStringLiteral("text/xml")}};
    if (const auto pod = self->clientPod())
        headers.insert(QStringLiteral("Client-Pod"), *pod);
    co_return headers;
}

// ---------------------------------------------------------------- notifications and push locale

void KVAuthorization::registerForLocalAndPushNotifications()
{
    if (m_services.registerForNotifications)
        m_services.registerForNotifications();
    else
        qCInfo(lcAuthorization) << "push notifications are not available on this device";
    kvApplicationActive();
}

void KVAuthorization::startCalendarSync()
{
    if (m_services.startCalendarSync)
        m_services.startCalendarSync(2);
    else
        qCInfo(lcAuthorization) << "the calendar sync of shifts is not available on this device";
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
    const auto self = shared_from_this();
    const auto record = m_authCache->authenticated();
    QNetworkRequest request(
        endpointUrl(m_authCache->sharedData()->baseURL(), QStringLiteral("/kv/rest/new/user/pushLocale"), {}));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    if (record) {
        if (const auto token = record->jwt())
            request.setRawHeader("Authorization", token->toUtf8());
    }
    if (const auto pod = clientPod())
        request.setRawHeader("Client-Pod", pod->toUtf8());
    const QByteArray body
        = QJsonDocument(QJsonObject{{QStringLiteral("pushLocaleId"), localeId}}).toJson(QJsonDocument::Compact);

    QNetworkReply *sent = HttpSession::defaultManager()->put(request, body);
    const std::unique_ptr<QNetworkReply> reply(sent);
    co_await sent;
    logPushLocaleReply(*reply);
}

} // namespace kv
