#include "mobilecore/network/targets/authtarget.h"

#include "mobilecore/network/kvhttpheaders.h"
#include "mobilecore/network/targets/targetsupport.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace kv {

using namespace targetsupport;

AuthTarget AuthTarget::clientPod(QString username)
{
    AuthTarget t(Case::clientPod);
    t.m_username = std::move(username);
    return t;
}

AuthTarget AuthTarget::auth(
    std::optional<QString> pod, QString username, QString password, std::optional<StoreId> clientID)
{
    AuthTarget t(Case::auth);
    t.m_pod = std::move(pod);
    t.m_username = std::move(username);
    t.m_password = std::move(password);
    t.m_clientID = clientID;
    return t;
}

AuthTarget AuthTarget::jwtRefresh(
    QString token, std::optional<QString> pod, std::optional<QString> clientID, std::optional<QString> employeeID)
{
    AuthTarget t(Case::jwtRefresh);
    t.m_token = std::move(token);
    t.m_pod = std::move(pod);
    t.m_clientIDText = std::move(clientID);
    t.m_employeeID = std::move(employeeID);
    return t;
}

AuthTarget AuthTarget::jwtAuth(std::optional<QString> pod, QString token, std::optional<StoreId> clientID)
{
    AuthTarget t(Case::jwtAuth);
    t.m_pod = std::move(pod);
    t.m_token = std::move(token);
    t.m_clientID = clientID;
    return t;
}

AuthTarget AuthTarget::ascToken(QString username, QString password)
{
    AuthTarget t(Case::ascToken);
    t.m_username = std::move(username);
    t.m_password = std::move(password);
    return t;
}

AuthTarget AuthTarget::globalProfileConfig()
{
    return AuthTarget(Case::globalProfileConfig);
}

AuthTarget AuthTarget::samlCompanies()
{
    return AuthTarget(Case::samlCompanies);
}

AuthTarget AuthTarget::logout(QString token)
{
    AuthTarget t(Case::logout);
    t.m_token = std::move(token);
    return t;
}

QString AuthTarget::transform(const QString &username, const QString &password)
{
    // Unlike the standard basic scheme, both halves are encoded separately.
    return QStringLiteral("KVBasic ") + QString::fromLatin1(username.toUtf8().toBase64()) + u':'
        + QString::fromLatin1(password.toUtf8().toBase64());
}

HttpHeaders AuthTarget::authReqHeaders(const HttpHeaders &basicHeaders, const QString &username,
    const QString &password, const std::optional<StoreId> &clientID)
{
    HttpHeaders headers = basicHeaders;
    headers.insert(rawValue(KVHTTPHeaders::authorization), transform(username, password));
    if (clientID)
        headers.insert(rawValue(KVHTTPHeaders::clientID), clientID->toText());
    return headers;
}

RequestDescription AuthTarget::request(const HttpHeaders &basicHeaders) const
{
    RequestDescription r;
    HttpHeaders headers = basicHeaders;
    const auto set = [&headers](KVHTTPHeaders name, const QString &value) { headers.insert(rawValue(name), value); };
    switch (m_case) {
    case Case::clientPod:
        r.method = HttpMethod::post;
        r.path = QStringLiteral("/kv/rest/auth/pod/v1");
        r.body = RequestBody::json(jsonTextObject(basicHeaders));
        headers = authReqHeaders(basicHeaders, m_username, QString(), std::nullopt);
        break;
    case Case::auth:
        r.method = HttpMethod::post;
        r.path = QStringLiteral("/kv/rest/auth/v1");
        headers = authReqHeaders(basicHeaders, m_username, m_password, m_clientID);
        if (m_pod)
            set(KVHTTPHeaders::clientPod, *m_pod);
        break;
    case Case::jwtRefresh:
        r.method = HttpMethod::post;
        r.path = QStringLiteral("/kv/rest/auth/v1/refresh");
        r.body = RequestBody::formBody({{QStringLiteral("refresh_token"), m_token}});
        if (m_pod)
            set(KVHTTPHeaders::clientPod, *m_pod);
        if (m_employeeID)
            set(KVHTTPHeaders::userId, *m_employeeID);
        if (m_clientIDText)
            set(KVHTTPHeaders::clientID, *m_clientIDText);
        break;
    case Case::jwtAuth:
        r.method = HttpMethod::post;
        r.path = QStringLiteral("/kv/rest/auth/v1/jwt");
        if (m_pod)
            set(KVHTTPHeaders::clientPod, *m_pod);
        set(KVHTTPHeaders::authorization, m_token);
        if (m_clientID)
            set(KVHTTPHeaders::clientID, m_clientID->toText());
        break;
    case Case::ascToken:
        r.path = QStringLiteral("kv/rest/auth/token/asc/") + pathSegment(m_username) + u'/' + pathSegment(m_password);
        break;
    case Case::globalProfileConfig:
        r.path = QStringLiteral("/kv/rest/auth/global-profile-config");
        break;
    case Case::samlCompanies:
        r.path = QStringLiteral("kv/rest/new/saml/companies");
        break;
    case Case::logout:
        r.path = QStringLiteral("/kv/rest/auth/logout/");
        headers = HttpHeaders();
        set(KVHTTPHeaders::authorization, m_token);
        break;
    }
    r.headers = std::move(headers);
    return r;
}

QByteArray AuthTarget::sampleData(const HttpHeaders &basicHeaders) const
{
    if (m_case != Case::clientPod)
        return {};
    QJsonObject object;
    for (auto it = basicHeaders.cbegin(); it != basicHeaders.cend(); ++it)
        object.insert(it.key(), it.value());
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

} // namespace kv
