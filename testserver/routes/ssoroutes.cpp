#include "testserver/routes/routes.h"

#include "testserver/routes/authdirectory.h"
#include "testserver/testserver.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

QByteArray ssoFormPage(const QString &title, const QString &action)
{
    const QString html = u"<!doctype html><html><head><meta name=\"viewport\" content=\"width=device-width\">"
                         "<title>%1</title></head><body style=\"font-family:sans-serif\"><h2>%1</h2>"
                         "<form id=\"f\" method=\"post\" action=\"%2\"><button type=\"submit\">Continue</button>"
                         "</form></body></html>"_s.arg(title.toHtmlEscaped(), action.toHtmlEscaped());
    return html.toUtf8();
}

} // namespace

void registerSsoRoutes(TestServer &server)
{
    AuthDirectory *dir = &AuthDirectory::ensure(server);
    TestServer *srv = &server;

    // The company list with the loopback identity provider, whose login page is a path on this server.
    server.addRoute(Method::Get, u"/kv/rest/new/saml/companies"_s, [](const Request &) {
        return Response::json(QJsonArray{
            QJsonObject{{u"name"_s, u"Loopback Identity"_s}, {u"loginUrl"_s, u"/kv/sso/login/maria.manager"_s},
                {u"logoutUrl"_s, u"/kv/sso/logout"_s}, {u"showSamlLogin"_s, true}}});
    });

    // The provider's page: signing in posts to the token address on this server.
    server.addRoute(Method::Get, u"/kv/sso/login/{username}"_s, [dir](const Request &request) {
        const auto user = dir->user(request.param(u"username"_s));
        if (!user)
            return Response::html(ssoFormPage(u"Unknown user"_s, u"/kv/sso/error/404"_s));
        const QString token = dir->ssoTokens().issueToken(user->username, std::chrono::minutes(5));
        return Response::html(ssoFormPage(u"Loopback Identity"_s, u"/kv/sso/token/"_s + token));
    });
    // A provider page that hands the token to another host: the app must refuse it.
    server.addRoute(Method::Get, u"/kv/sso/foreign/{username}"_s, [dir, srv](const Request &request) {
        const QString token = dir->ssoTokens().issueToken(request.param(u"username"_s), std::chrono::minutes(5));
        QUrl foreign = srv->baseUrl();
        foreign.setHost(u"localhost"_s);
        foreign.setPath(u"/kv/sso/token/"_s + token);
        return Response::html(ssoFormPage(u"Elsewhere"_s, foreign.toString()));
    });
    server.addRoute(Method::Post, u"/kv/sso/token/{token}"_s,
        [](const Request &) { return Response::html("<html><body>Signed in.</body></html>"); });
    server.addRoute(Method::Post, u"/kv/sso/error/{status}"_s,
        [](const Request &) { return Response::html("<html><body>Sign-in failed.</body></html>"); });

    // The first-login form: opened with the access token in the address; its submission closes it.
    server.addRoute(Method::Get, u"/kv/mobileSetup"_s, [srv](const Request &request) {
        const QString token = request.queryValue(u"authorization"_s).value_or(QString());
        if (srv->tokens().check(token).status != TokenRegistry::Status::Valid)
            return Response::error(401, u"TOKEN_INVALID"_s, u"The token is not valid"_s);
        return Response::html(ssoFormPage(u"Welcome to your store"_s,
            u"/kv/mobileSetup/CLOSE_WINDOW?username=maria.manager&email=maria%40example.com"_s));
    });
    server.addRoute(Method::Post, u"/kv/mobileSetup/CLOSE_WINDOW"_s,
        [](const Request &) { return Response::html("<html><body>Done.</body></html>"); });
}

} // namespace kv::testserver
