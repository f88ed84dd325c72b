#include "testserver/routes/routes.h"

#include "testserver/routes/authdirectory.h"
#include "testserver/testserver.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

struct Credentials {
    QString username;
    QString password;
};

// "KVBasic " + Base64(user name) + ":" + Base64(password), each half encoded on its own.
std::optional<Credentials> credentialsOf(const Request &request)
{
    const QByteArray value = request.header("Authorization");
    static const QByteArray scheme = QByteArrayLiteral("KVBasic ");
    if (!value.startsWith(scheme))
        return std::nullopt;
    const QByteArray rest = value.mid(scheme.size());
    const qsizetype colon = rest.indexOf(':');
    if (colon < 0)
        return std::nullopt;
    const auto user = QByteArray::fromBase64Encoding(rest.left(colon), QByteArray::AbortOnBase64DecodingErrors);
    const auto pass = QByteArray::fromBase64Encoding(rest.mid(colon + 1), QByteArray::AbortOnBase64DecodingErrors);
    if (!user || !pass)
        return std::nullopt;
    return Credentials{QString::fromUtf8(*user), QString::fromUtf8(*pass)};
}

Response invalidCredentials()
{
    return Response::error(401, u"1"_s, u"Invalid username or password"_s);
}

// The store a login opens: the requested one when the user may work there, else the home store.
std::optional<std::int64_t> storeFor(const AuthUser &user, const Request &request)
{
    if (!request.hasHeader("Client-Id"))
        return user.clientId;
    bool ok = false;
    const std::int64_t requested = request.header("Client-Id").toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    if (requested == user.clientId || user.stores.count(QString::number(requested)))
        return requested;
    return std::nullopt;
}

bool podMatches(const AuthUser &user, const Request &request)
{
    if (!request.hasHeader("Client-Pod"))
        return true;
    return user.pod && request.header("Client-Pod") == user.pod->toUtf8();
}

} // namespace

void registerAuthRoutes(TestServer &server)
{
    AuthDirectory &directory = AuthDirectory::ensure(server);
    AuthDirectory *dir = &directory;
    TestServer *srv = &server;

    server.addRoute(Method::Post, u"/kv/rest/auth/pod/v1"_s, [dir](const Request &request) {
        const auto credentials = credentialsOf(request);
        if (!credentials)
            return Response::error(400, u"BAD_REQUEST"_s, u"The user name is missing"_s);
        const auto user = dir->user(credentials->username);
        if (!user || !user->pod)
            return Response::rawJson(QByteArrayLiteral("null"));
        return Response::json(QJsonObject{
            {u"pod"_s, *user->pod},
            {u"clientId"_s, QString::number(user->clientId)},
            {u"username"_s, user->username},
        });
    });

    server.addRoute(Method::Post, u"/kv/rest/auth/v1"_s, [dir](const Request &request) {
        const auto credentials = credentialsOf(request);
        if (!credentials)
            return Response::error(401, u"19"_s, u"No authorization header"_s);
        const auto user = dir->user(credentials->username);
        if (!user || user->password != credentials->password)
            return invalidCredentials();
        if (user->locked)
            return Response::error(401, u"16"_s, u"Your account is temporarily locked. Try again later."_s);
        if (user->idmFixture)
            return Response::fixture(*user->idmFixture);
        if (!podMatches(*user, request))
            return Response::error(401, u"2"_s, u"The account does not live on this client pod"_s);
        const auto store = storeFor(*user, request);
        if (!store)
            return Response::error(401, u"2"_s, u"The user may not work in this store"_s);
        return Response::json(dir->openSession(*user, *store));
    });

    server.addRoute(Method::Post, u"/kv/rest/auth/v1/refresh"_s, [dir](const Request &request) {
        QString refreshToken;
        for (const auto &[name, value] : request.formItems())
            if (name == u"refresh_token")
                refreshToken = value;
        if (refreshToken.isEmpty())
            return Response::error(400, u"BAD_REQUEST"_s, u"refresh_token is missing"_s);
        const TokenRegistry::Check check = dir->refreshTokens().check(refreshToken);
        if (check.status == TokenRegistry::Status::Expired)
            return Response::error(401, u"TOKEN_EXPIRED"_s, u"The refresh token has expired"_s);
        if (check.status != TokenRegistry::Status::Valid)
            return Response::error(401, u"TOKEN_INVALID"_s, u"The refresh token is not valid"_s);
        const auto session = AuthDirectory::splitSessionUser(check.user);
        const auto user = session ? dir->user(session->first) : std::nullopt;
        if (!user)
            return Response::error(401, u"TOKEN_INVALID"_s, u"The refresh token is not valid"_s);
        if (!podMatches(*user, request))
            return Response::error(401, u"2"_s, u"The account does not live on this client pod"_s);
        // A refresh token is good for one refresh.
        dir->refreshTokens().revokeToken(refreshToken);
        return Response::json(dir->openSession(*user, session->second));
    });

    server.addRoute(Method::Post, u"/kv/rest/auth/v1/jwt"_s, [dir, srv](const Request &request) {
        const QString token = QString::fromUtf8(request.header("Authorization"));
        if (token.isEmpty())
            return Response::error(401, u"19"_s, u"No authorization header"_s);
        QString username;
        if (const auto access = srv->tokens().check(token); access.status == TokenRegistry::Status::Valid) {
            if (const auto session = AuthDirectory::splitSessionUser(access.user))
                username = session->first;
        } else if (const auto sso = dir->ssoTokens().check(token); sso.status == TokenRegistry::Status::Valid) {
            username = sso.user;
        }
        const auto user = username.isEmpty() ? std::nullopt : dir->user(username);
        if (!user)
            return Response::error(401, u"TOKEN_INVALID"_s, u"The token is not valid"_s);
        const auto store = storeFor(*user, request);
        if (!store)
            return Response::error(401, u"2"_s, u"The user may not work in this store"_s);
        return Response::json(dir->openSession(*user, *store));
    });

    server.addFixtureRoute(Method::Get, u"/kv/rest/auth/global-profile-config"_s, u"auth/global-profile-config.json"_s);
    server.addFixtureRoute(Method::Get, u"/kv/rest/new/saml/companies"_s, u"auth/saml-companies.json"_s);

    server.addRoute(Method::Get, u"/kv/rest/auth/token/asc/{username}/{password}"_s, [dir](const Request &request) {
        const auto user = dir->user(request.param(u"username"_s));
        if (!user || user->password != request.param(u"password"_s))
            return Response::json(QJsonObject{{u"token"_s, QString()}, {u"statusCode"_s, 1}});
        const QString token = dir->ssoTokens().issueToken(user->username, std::chrono::minutes(5));
        return Response::json(QJsonObject{{u"token"_s, token}, {u"statusCode"_s, 0}});
    });

    server.addRoute(
        Method::Put, u"/kv/rest/new/user/pushLocale"_s,
        [](const Request &request) {
            const QJsonObject body = QJsonDocument::fromJson(request.body).object();
            const QString locale = body.value(u"pushLocaleId"_s).toString();
            if (locale.isEmpty() || locale.size() > 6)
                return Response::error(400, u"LOCALE_UNKNOWN"_s, u"locale does not exist"_s);
            return Response::json(QJsonObject{{u"pushLocaleId"_s, locale}});
        },
        TestServer::Access::Protected);
}

} // namespace kv::testserver
