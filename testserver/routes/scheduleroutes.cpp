#include "testserver/routes/routes.h"

#include "testserver/fixtures.h"
#include "testserver/testserver.h"
#include "testserver/serverclock.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

/** The day of a range text ("yyyy-MM-dd" or "yyyy-MM-dd'T'HH:mm:ss"); invalid when it is neither. */
QDate dayOf(const std::optional<QString> &text)
{
    return text ? QDate::fromString(text->left(10), Qt::ISODate) : QDate();
}

/**
 * Shift fixtures are placed relative to the range asked for: each template's "dayOffset" counts days
 * from the start's day, so the demo always has shifts in the coming days. Shifts from the end's day on
 * are left out; an employee id other than -1 keeps that employee's shifts only (not for open shifts).
 */
Response shiftsOfRange(const Request &request, const QString &fixtureName, bool ownersOnly)
{
    const QDate start = dayOf(request.queryValue(u"start"));
    if (!start.isValid())
        return Response::error(400, u"BAD_RANGE"_s, u"start must be a date"_s);
    const QDate end = dayOf(request.queryValue(u"end"));
    const auto employee = request.queryValue(u"employeeId");
    QJsonArray out;
    for (const QJsonValue &value : fixtureArray(fixtureName)) {
        QJsonObject shift = value.toObject();
        const QDate day = start.addDays(shift.take(u"dayOffset"_s).toInt());
        if (end.isValid() && day >= end)
            continue;
        if (ownersOnly && employee && *employee != u"-1"_s
            && QString::number(shift.value(u"ownerId"_s).toInteger()) != *employee)
            continue;
        shift.insert(u"startDate"_s, day.toString(Qt::ISODate));
        out.append(shift);
    }
    return Response::json(out);
}

} // namespace

void registerScheduleRoutes(TestServer &server)
{
    using Access = TestServer::Access;
    const auto shifts = [](QString fixtureName, bool ownersOnly = true) {
        return [fixtureName, ownersOnly](
                   const Request &request) { return shiftsOfRange(request, fixtureName, ownersOnly); };
    };

    server.addRoute(
        Method::Get, u"/kv/rest/shifts/posted"_s, shifts(u"schedule/posted-shifts.json"_s), Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/shifts/pending-shifts"_s, shifts(u"schedule/posted-shifts.json"_s), Access::Protected);
    server.addRoute(Method::Get, u"/kv/rest/shifts/posted/other-stores"_s,
        shifts(u"schedule/other-stores-shifts.json"_s), Access::Protected);
    server.addRoute(Method::Get, u"/kv/rest/shifts/possible-pickups"_s,
        shifts(u"schedule/possible-pickups.json"_s, false), Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/shifts/{shiftId}/possible-swaps"_s,
        [](const Request &request) {
            // Swap candidates are shown from today on.
            QJsonArray out;
            for (const QJsonValue &value : fixtureArray(u"schedule/possible-swaps.json"_s)) {
                QJsonObject shift = value.toObject();
                const int offset = shift.take(u"dayOffset"_s).toInt();
                if (QString::number(shift.value(u"id"_s).toInteger()) == request.param(u"shiftId"_s))
                    continue;
                shift.insert(u"startDate"_s, serverToday().addDays(offset).toString(Qt::ISODate));
                out.append(shift);
            }
            return Response::json(out);
        },
        Access::Protected);
    server.addFixtureRoute(
        Method::Get, u"/kv/rest/shifts/shift-breaks"_s, u"schedule/shift-breaks.json"_s, Access::Protected);
    server.addFixtureRoute(
        Method::Get, u"/kv/rest/shifts/reason-codes"_s, u"schedule/reason-codes.json"_s, Access::Protected);
    server.addFixtureRoute(
        Method::Get, u"/kv/rest/shifts/shift-notes"_s, u"schedule/shift-notes.json"_s, Access::Protected);
    server.addFixtureRoute(
        Method::Get, u"/kv/rest/shifts/shift-notes-by-range"_s, u"schedule/shift-notes.json"_s, Access::Protected);
    server.addFixtureRoute(
        Method::Get, u"/kv/rest/shifts/week-hours-report"_s, u"schedule/week-hours-report.json"_s, Access::Protected);

    server.addRoute(
        Method::Get, u"/kv/rest/scheduling/week-schedules-status"_s,
        [](const Request &request) {
            const QDate start = dayOf(request.queryValue(u"start"));
            if (!start.isValid())
                return Response::error(400, u"BAD_RANGE"_s, u"start must be a date"_s);
            // Every week the range holds has its statuses, as the server answers: those of the fixture's
            // first week. A range without a readable end is one week.
            const QDate end = dayOf(request.queryValue(u"end"));
            const QJsonObject fixture = fixtureArray(u"schedule/week-schedules-status.json"_s).at(0).toObject();
            QJsonArray out;
            for (QDate day = start; out.isEmpty() || (end.isValid() && day < end && out.size() < 53);
                 day = day.addDays(7)) {
                QJsonObject week = fixture;
                week.insert(u"weekStartDate"_s, day.toString(Qt::ISODate));
                out.append(week);
            }
            return Response::json(out);
        },
        Access::Protected);
}

} // namespace kv::testserver
