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
    // Answers to offers are taken as long as the offer exists; the body is never read by the app.
    const auto answer = [](const Request &request) {
        const QString id = request.param(u"offerId"_s);
        if (id != u"801"_s && id != u"802"_s)
            return Response::error(404, u"OFFER_NOT_FOUND"_s, u"No such offer"_s);
        return Response::empty();
    };
    server.addRoute(Method::Post, u"/kv/rest/offers/{offerId}/accept"_s, answer, Access::Protected);
    server.addRoute(Method::Post, u"/kv/rest/offers/{offerId}/reject"_s, answer, Access::Protected);
    const auto bulkAnswer = [](const Request &) { return Response::empty(); };
    server.addRoute(Method::Post, u"/kv/rest/offers/bulk-pickup"_s, bulkAnswer, Access::Protected);
    server.addRoute(Method::Post, u"/kv/rest/offers/bulk/decline"_s, bulkAnswer, Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/offers/bulk"_s, [](const Request &) { return Response::rawJson("[]"); },
        Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/offers/bulk/violations"_s,
        [](const Request &) { return Response::rawJson(R"({"rtrViolated": false, "overtimeViolated": false})"); },
        Access::Protected);
}

} // namespace kv::testserver
