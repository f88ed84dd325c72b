#include "testserver/routes/routes.h"

#include "testserver/fixtures.h"
#include "testserver/testserver.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace kv::testserver {

void registerTradeRoutes(TestServer &server)
{
    using Access = TestServer::Access;
    server.addFixtureRoute(Method::Get, u"/kv/rest/trades/sources"_s, u"trades/sources.json"_s, Access::Protected);
    server.addFixtureRoute(Method::Get, u"/kv/rest/trades/targets"_s, u"trades/targets.json"_s, Access::Protected);
    server.addFixtureRoute(Method::Get, u"/kv/rest/trades/shifts"_s, u"trades/shifts.json"_s, Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/trade/release/possible-employees"_s,
        [](const Request &request) {
            // Coworkers are listed per shift; a shift nobody can take gets an empty list.
            const auto shiftId = request.queryValue(u"shiftId");
            bool numeric = false;
            if (!shiftId || (shiftId->toLongLong(&numeric), !numeric))
                return Response::error(400, u"BAD_SHIFT"_s, u"shiftId must be a number"_s);
            const auto bytes = fixture(u"trades/release-possible-employees.json"_s);
            const QJsonObject byShift = bytes ? QJsonDocument::fromJson(*bytes).object() : QJsonObject();
            return Response::json(byShift.value(*shiftId).toArray());
        },
        Access::Protected);
}

} // namespace kv::testserver
