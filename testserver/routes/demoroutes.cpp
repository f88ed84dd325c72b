#include "testserver/routes/demoroutes.h"

#include "testserver/fixtures.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/testserver.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace kv::testserver {

void registerDemoRoutes(TestServer &server)
{
    // The demo store's accounts; their passwords are the demo's settings.
    AuthDirectory &directory = AuthDirectory::ensure(server);
    for (const QJsonValue &entry : fixtureArray(u"demo/accounts.json"_s)) {
        AuthUser user = AuthUser::fromJson(entry.toObject());
        if (!user.username.isEmpty() && !user.password.isEmpty())
            directory.addUser(std::move(user));
    }

    using Access = TestServer::Access;
    server.addFixtureRoute(Method::Get, u"/kv/rest/client/employees"_s, u"demo/employees.json"_s, Access::Protected);
    server.addFixtureRoute(
        Method::Get, u"/kv/rest/client/employee-jobs"_s, u"demo/employee-jobs.json"_s, Access::Protected);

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
