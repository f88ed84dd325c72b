#include "testserver/routes/demoroutes.h"

#include "testserver/fixtures.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/testserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

// The demo store's accounts; their passwords are the demo's settings (fixture "demo/accounts.json").
std::vector<AuthUser> demoAccounts()
{
    std::vector<AuthUser> users;
    const auto bytes = fixture(u"demo/accounts.json"_s);
    if (!bytes)
        return users;
    for (const QJsonValue &entry : QJsonDocument::fromJson(*bytes).array()) {
        const QJsonObject o = entry.toObject();
        AuthUser user;
        user.username = o.value(u"username"_s).toString();
        user.password = o.value(u"password"_s).toString();
        if (o.value(u"pod"_s).isString())
            user.pod = o.value(u"pod"_s).toString();
        user.clientId = o.value(u"clientId"_s).toInteger();
        user.userId = o.value(u"userId"_s).toInteger();
        user.profileFixture = o.value(u"profile"_s).toString();
        const QJsonObject stores = o.value(u"stores"_s).toObject();
        for (auto it = stores.begin(); it != stores.end(); ++it)
            user.stores.emplace(it.key(), it.value().toString());
        if (!user.username.isEmpty() && !user.password.isEmpty())
            users.push_back(std::move(user));
    }
    return users;
}

} // namespace

void registerDemoRoutes(TestServer &server)
{
    AuthDirectory &directory = AuthDirectory::ensure(server);
    for (AuthUser &user : demoAccounts())
        directory.addUser(std::move(user));

    using Access = TestServer::Access;
    server.addFixtureRoute(Method::Get, u"/kv/rest/client/employees"_s, u"demo/employees.json"_s, Access::Protected);
    server.addFixtureRoute(Method::Get, u"/kv/rest/client/employee-jobs"_s, u"demo/employee-jobs.json"_s, Access::Protected);

    // Signing out ends the access token the request carries.
    TestServer *srv = &server;
    server.addRoute(Method::Get, u"/kv/rest/auth/logout/"_s, [srv](const Request &request) {
        const QString token = QString::fromUtf8(request.header("Authorization"));
        if (!token.isEmpty())
            srv->tokens().revokeToken(token);
        return Response::empty();
    });
}

} // namespace kv::testserver
