#include "testserver/routes/routes.h"

#include "testserver/testserver.h"

using namespace Qt::StringLiterals;

namespace kv::testserver {

void registerOfferRoutes(TestServer &server)
{
    using Access = TestServer::Access;
    server.addFixtureRoute(Method::Get, u"/kv/rest/offers"_s, u"offers/offers.json"_s, Access::Protected);
    server.addFixtureRoute(Method::Get, u"/kv/rest/offers/all"_s, u"offers/offers.json"_s, Access::Protected);
    server.addFixtureRoute(Method::Get, u"/kv/rest/auto-trade"_s, u"offers/auto-trades.json"_s, Access::Protected);
}

} // namespace kv::testserver
