#include "testserver/routes/routes.h"

#include "testserver/routes/authdirectory.h"
#include "testserver/testserver.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

std::optional<AuthUser> sessionUser(AuthDirectory &directory, const Request &request)
{
    const auto session = AuthDirectory::splitSessionUser(request.user);
    return session ? directory.user(session->first) : std::nullopt;
}

} // namespace

void registerEmployeeRoutes(TestServer &server)
{
    AuthDirectory *dir = &AuthDirectory::ensure(server);
    using Access = TestServer::Access;

    server.addRoute(Method::Get, u"/kv/rest/employee/stores"_s, [dir](const Request &request) {
        const auto user = sessionUser(*dir, request);
        if (!user)
            return Response::error(404, u"NOT_FOUND"_s, u"No such employee"_s);
        QJsonObject stores;
        for (const auto &[id, name] : user->stores)
            stores.insert(id, name);
        return Response::json(stores);
    }, Access::Protected);

    server.addRoute(Method::Get, u"/kv/rest/employee/preload-count"_s, [dir](const Request &request) {
        const auto user = sessionUser(*dir, request);
        if (!user)
            return Response::error(404, u"NOT_FOUND"_s, u"No such employee"_s);
        return Response::json(QJsonObject{{u"preloadCount"_s, user->preloadCount}});
    }, Access::Protected);
}

} // namespace kv::testserver
