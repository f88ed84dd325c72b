#include "testserver/routes/routes.h"

#include "testserver/routes/authdirectory.h"
#include "testserver/routes/olderroad.h"
#include "testserver/testserver.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

// The older auth service speaks version 1 on top of the older road's session headers.
std::optional<Response> unlessVersionOne(const AuthDirectory &directory, const Request &request)
{
    if (auto refused = unlessHeader(request, "Version", "1"))
        return refused;
    return unlessUsersPod(directory, request);
}

} // namespace

void registerOlderAuthRoutes(TestServer &server)
{
    AuthDirectory *dir = &AuthDirectory::ensure(server);
    TestServer *srv = &server;
    using Access = TestServer::Access;

    server.addRoute(
        Method::Get, u"/kv/rest/auth/pushPreferences/"_s,
        [dir](const Request &request) {
            if (auto refused = unlessVersionOne(*dir, request))
                return *refused;
            if (request.queryValue(u"pushPreferences") != u"true"_s)
                return xmlEnvelope(false, u"Expected pushPreferences=true"_s);
            return Response::fixture(u"auth/push-preferences.xml"_s);
        },
        Access::Protected);

    server.addRoute(
        Method::Post, u"/kv/rest/auth/updatePushPreferences/"_s,
        [dir](const Request &request) {
            if (auto refused = unlessVersionOne(*dir, request))
                return *refused;
            if (auto refused = unlessHeader(request, "Content-type", "application/x-www-form-urlencoded"))
                return *refused;
            const auto items = request.formItems();
            if (items.isEmpty())
                return xmlEnvelope(false, u"No preferences"_s);
            for (const auto &[name, value] : items)
                if (name.isEmpty() || (value != u"0"_s && value != u"1"_s))
                    return xmlEnvelope(false, u"Invalid preference value"_s);
            return xmlEnvelope(true);
        },
        Access::Protected);

    server.addRoute(
        Method::Post, u"/kv/rest/auth/updateEmailPreference/{name}/{value}"_s,
        [dir](const Request &request) {
            if (auto refused = unlessVersionOne(*dir, request))
                return *refused;
            const QString value = request.param(u"value"_s);
            if (value != u"true"_s && value != u"false"_s)
                return Response::error(400, u"BAD_VALUE"_s, u"Expected true or false"_s);
            return Response::empty(200);
        },
        Access::Protected);

    server.addRoute(
        Method::Get, u"/kv/rest/auth/pushRegister/{token}/{flag}/"_s,
        [dir](const Request &request) {
            if (auto refused = unlessVersionOne(*dir, request))
                return *refused;
            bool ok = false;
            request.header("appId").toInt(&ok);
            const QString token = request.param(u"token"_s);
            const bool hex = !token.isEmpty() && QByteArray::fromHex(token.toLatin1()).toHex() == token.toLatin1();
            if (!ok || !hex || request.param(u"flag"_s) != u"0"_s)
                return Response::error(400, u"BAD_REGISTRATION"_s, u"Expected a hex token, 0 and an appId"_s);
            return Response::empty(200);
        },
        Access::Protected);

    // The server's side of a logout: the token is revoked. Only the token is sent.
    server.addRoute(
        Method::Get, u"/kv/rest/auth/logout/"_s,
        [srv](const Request &request) {
            for (const QByteArrayView header : {QByteArrayView("Client-Pod"), QByteArrayView("Version")})
                if (auto refused = unlessWithout(request, header))
                    return *refused;
            srv->tokens().revokeToken(QString::fromUtf8(request.header("Authorization")));
            return Response::empty(200);
        },
        Access::Protected);

    server.addRoute(
        Method::Get, u"/kv/rest/new/webclock/sso"_s,
        [dir](const Request &request) {
            if (auto refused = unlessUsersPod(*dir, request))
                return *refused;
            const auto user = dir->sessionUser(request.user);
            const QString key = dir->ssoTokens().issueToken(user->username, std::chrono::minutes(5));
            const QString refresh = dir->ssoTokens().issueToken(user->username, std::chrono::hours(1));
            return Response::json(QJsonObject{{u"tokenKey"_s, key}, {u"refreshToken"_s, refresh}});
        },
        Access::Protected);
}

} // namespace kv::testserver
