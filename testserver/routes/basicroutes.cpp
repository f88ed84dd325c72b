#include "testserver/routes/routes.h"

#include "testserver/testserver.h"

using namespace Qt::StringLiterals;

namespace kv::testserver {

void registerBasicRoutes(TestServer &server)
{
    // Scripts and tests poll it to learn that the server is up.
    server.addFixtureRoute(Method::Get, u"/health"_s, u"basic/health.json"_s);
}

} // namespace kv::testserver
