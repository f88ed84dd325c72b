/*
 * Registers the read side of shift trading on the test server: three GET routes answered straight
 * from fixtures, and one that works out who may take over a released shift. That last route looks
 * first in a fixture keyed by shift id and only then in the server's TradeShiftBook, so a fixture
 * entry hides what the book would say.
 */
#include "testserver/routes/routes.h"

#include "testserver/fixtures.h"
#include "testserver/routes/tradeshiftbook.h"
#include "testserver/testserver.h"

#include <QJsonArray>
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
        [srv = &server](const Request &request) {
            // Coworkers are listed per shift; a shift nobody can take gets an empty list.
            const auto shiftId = request.queryValue(u"shiftId");
            bool numeric = false;
            // The comma expression runs the conversion first, so numeric is set before it is
            // tested. A missing shiftId short-circuits and is not dereferenced; "12x" leaves
            // numeric false and gets the 400.
            if (!shiftId || (shiftId->toLongLong(&numeric), !numeric))
                return Response::error(400, u"BAD_SHIFT"_s, u"shiftId must be a number"_s);
            const auto bytes = fixture(u"trades/release-possible-employees.json"_s);
            // A missing or unparsable fixture becomes an empty object, which sends the request on
            // to the book.
            const QJsonObject byShift = bytes ? QJsonDocument::fromJson(*bytes).object() : QJsonObject();
            if (byShift.contains(*shiftId))
                return Response::json(byShift.value(*shiftId).toArray());
            // A shift of the server's book (the demo store's) may go to its staff.
            const TradeShiftBook *book = TradeShiftBook::of(*srv);
            // Stays empty when the server has no book or the book does not know the shift.
            QJsonArray coworkers;
            if (const auto booked = book ? book->coworkersFor(shiftId->toLongLong()) : std::nullopt)
                for (const auto &[id, name] : *booked)
                    coworkers.append(QJsonObject{{u"id"_s, id}, {u"fullName"_s, name}});
            return Response::json(coworkers);
        },
        Access::Protected);
}

} // namespace kv::testserver
