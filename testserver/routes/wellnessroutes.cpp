#include "testserver/routes/routes.h"

#include "testserver/testserver.h"

using namespace Qt::StringLiterals;

namespace kv::testserver {

void registerWellnessRoutes(TestServer &server)
{
    using Access = TestServer::Access;
    server.addRoute(
        Method::Get, u"/kv/rest/wellness-survey/assessment-result"_s,
        [](const Request &request) {
            if (!request.queryValue(u"start") || !request.queryValue(u"end"))
                return Response::error(400, u"BAD_REQUEST"_s, u"start and end are required"_s);
            return Response::fixture(u"wellness/assessment-result.json"_s);
        },
        Access::Protected);
    server.addFixtureRoute(Method::Get, u"/kv/rest/wellness-survey/no-consent-given"_s,
        u"wellness/no-consent-given.json"_s, Access::Protected);
}

} // namespace kv::testserver
