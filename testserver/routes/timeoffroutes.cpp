#include "testserver/routes/routes.h"

#include "testserver/fixtures.h"
#include "testserver/testserver.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

// A fixture object keyed by employee id: the entry of the employee in the path, else 404.
Response perEmployee(const QString &fixtureName, const Request &request)
{
    const auto bytes = fixture(fixtureName);
    const QJsonObject byEmployee = bytes ? QJsonDocument::fromJson(*bytes).object() : QJsonObject();
    const QJsonValue entry = byEmployee.value(request.param(u"employeeId"_s));
    if (entry.isUndefined())
        return Response::error(404, u"NOT_FOUND"_s, u"No such employee"_s);
    return Response::json(entry);
}

} // namespace

void registerTimeOffRoutes(TestServer &server)
{
    using Access = TestServer::Access;
    server.addRoute(
        Method::Get, u"/kv/rest/timeoff/balance/{employeeId}"_s,
        [](const Request &request) { return perEmployee(u"timeoff/balances.json"_s, request); }, Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/timeoff/types/{employeeId}"_s,
        [](const Request &request) { return perEmployee(u"timeoff/types.json"_s, request); }, Access::Protected);
}

} // namespace kv::testserver
