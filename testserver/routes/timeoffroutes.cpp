#include "testserver/routes/routes.h"

#include "testserver/fixtures.h"
#include "testserver/testserver.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace kv::testserver {

// A fixture object keyed by employee id: the entry of the employee in the path, else 404.
Response timeOffFixtureOfEmployee(const QString &fixtureName, const Request &request)
{
    const auto bytes = fixture(fixtureName);
    const QJsonObject byEmployee = bytes ? QJsonDocument::fromJson(*bytes).object() : QJsonObject();
    const QJsonValue entry = byEmployee.value(request.param(u"employeeId"_s));
    if (entry.isUndefined())
        return Response::error(404, u"NOT_FOUND"_s, u"No such employee"_s);
    return Response::json(entry);
}

namespace {

/** The day of a range bound ("yyyy-MM-dd", or a date-time whose day is taken); invalid otherwise. */
QDate timeOffDayOf(const std::optional<QString> &text)
{
    return text ? QDate::fromString(text->left(10), Qt::ISODate) : QDate();
}

/**
 * The entries of a fixture that touch the days from start to end (both included); `first` and `last`
 * name each entry's own days. Both bounds are required, as the server requires them.
 */
Response timeOffInRange(const Request &request, const QString &fixtureName, const QString &first, const QString &last)
{
    const QDate start = timeOffDayOf(request.queryValue(u"start"));
    const QDate end = timeOffDayOf(request.queryValue(u"end"));
    if (!start.isValid() || !end.isValid() || end < start)
        return Response::error(400, u"BAD_RANGE"_s, u"start and end must be dates in order"_s);
    QJsonArray out;
    for (const QJsonValue &value : fixtureArray(fixtureName)) {
        const QJsonObject entry = value.toObject();
        const QDate from = timeOffDayOf(entry.value(first).toString());
        const QDate to = timeOffDayOf(entry.value(last).toString());
        if (from <= end && to >= start)
            out.append(entry);
    }
    return Response::json(out);
}

} // namespace

void registerTimeOffRoutes(TestServer &server)
{
    using Access = TestServer::Access;
    server.addRoute(
        Method::Get, u"/kv/rest/timeoff/balance/{employeeId}"_s,
        [](const Request &request) { return timeOffFixtureOfEmployee(u"timeoff/balances.json"_s, request); },
        Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/timeoff/types/{employeeId}"_s,
        [](const Request &request) { return timeOffFixtureOfEmployee(u"timeoff/types.json"_s, request); },
        Access::Protected);
    // Approved time off of the token's employee (the fixtures are the test user's).
    server.addRoute(
        Method::Get, u"/kv/rest/timeoff/range/by-employee"_s,
        [](const Request &request) {
            return timeOffInRange(request, u"timeoff/by-range.json"_s, u"startDateTime"_s, u"endDateTime"_s);
        },
        Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/timeoff/dayparts/current-employee"_s,
        [](const Request &request) {
            return timeOffInRange(request, u"timeoff/by-day-part.json"_s, u"date"_s, u"date"_s);
        },
        Access::Protected);
}

} // namespace kv::testserver
