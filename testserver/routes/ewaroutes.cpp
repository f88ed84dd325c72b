#include "testserver/routes/routes.h"

#include "testserver/testserver.h"

using namespace Qt::StringLiterals;

namespace kv::testserver {

void registerEwaRoutes(TestServer &server)
{
    server.addFixtureRoute(
        Method::Get, u"/kv/rest/ewa/banner-info"_s, u"ewa/banner-info.json"_s, TestServer::Access::Protected);
}

} // namespace kv::testserver
