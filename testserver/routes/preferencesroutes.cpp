#include "testserver/routes/routes.h"

#include "testserver/testserver.h"

using namespace Qt::StringLiterals;

namespace kv::testserver {

void registerPreferencesRoutes(TestServer &server)
{
    using Access = TestServer::Access;
    server.addFixtureRoute(
        Method::Get, u"/kv/rest/preferences"_s, u"preferences/preferences.json"_s, Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/new/userprofile/getProfileShowHidePreferences/{userId}"_s,
        [](const Request &request) {
            if (request.param(u"userId"_s) != QString::number(request.param(u"userId"_s).toLongLong()))
                return Response::error(400, u"BAD_REQUEST"_s, u"Not a user id"_s);
            return Response::fixture(u"preferences/show-hide.json"_s);
        },
        Access::Protected);
}

} // namespace kv::testserver
