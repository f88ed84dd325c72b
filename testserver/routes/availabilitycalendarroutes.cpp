#include "testserver/routes/routes.h"

#include "testserver/fixtures.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/routes/olderroad.h"
#include "testserver/testserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

// An entry whose deny breaks on the server's side.
const QString brokenCalendarEntry = u"4"_s;

std::optional<Response> unlessCalendarSession(const AuthDirectory &dir, const Request &request)
{
    if (auto refused = unlessWithout(request, "Version"))
        return refused;
    return unlessUsersPod(dir, request);
}

QJsonArray calendarEntries()
{
    return QJsonDocument::fromJson(*fixture(u"availability/vxq-availability.json"_s))
        .object()[u"availability"_s]
        .toArray();
}

bool hasCalendarEntry(const QString &key, const QString &value)
{
    for (const QJsonValue &entry : calendarEntries())
        if (QString::number(entry[key].toInteger()) == value)
            return true;
    return false;
}

/**
 * A 406 unless the answer may be JSON: the older road asks for it by name, the newer one sends no Accept,
 * which takes any answer.
 */
std::optional<Response> unlessCalendarAcceptsJson(const Request &request)
{
    if (request.header("Accept").isEmpty())
        return std::nullopt;
    return unlessHeader(request, "Accept", "application/json");
}

Response calendarNotFound()
{
    return Response::error(404, u"NOT_FOUND"_s, u"No such availability entry"_s);
}

} // namespace

void registerAvailabilityCalendarRoutes(TestServer &server)
{
    AuthDirectory *dir = &AuthDirectory::ensure(server);
    using Access = TestServer::Access;
    const QString base = u"/kv/rest/availability-calendar/"_s;

    server.addRoute(
        Method::Get, base,
        [dir](const Request &request) {
            if (auto refused = unlessCalendarSession(*dir, request))
                return *refused;
            const auto employee = request.queryValue(u"employeeId");
            if (employee && *employee != u"77"_s)
                return Response::json(QJsonObject{{u"availability"_s, QJsonArray()}});
            return Response::fixture(u"availability/vxq-availability.json"_s);
        },
        Access::Protected);
    server.addRoute(
        Method::Get, base + u"approval-managers"_s,
        [dir](const Request &request) {
            return unlessCalendarSession(*dir, request)
                .value_or(Response::fixture(u"availability/approval-managers.json"_s));
        },
        Access::Protected);
    server.addRoute(
        Method::Get, base + u"pending"_s,
        [dir](const Request &request) {
            if (auto refused = unlessCalendarSession(*dir, request))
                return *refused;
            // Only the entries sent to this manager.
            const auto session = dir->sessionUser(request.user);
            if (!session || request.queryValue(u"managerId") != QString::number(session->userId))
                return Response::error(403, u"FORBIDDEN"_s, u"Pending entries of another manager"_s);
            QJsonArray pending;
            for (const QJsonValue &entry : calendarEntries())
                if (entry[u"approvalStatus"_s].toInt() == 0)
                    pending.append(entry);
            return Response::json(pending);
        },
        Access::Protected);
    server.addRoute(
        Method::Get, base + u"cut-off-date"_s,
        [dir](const Request &request) {
            return unlessCalendarSession(*dir, request).value_or(Response::text(u"2024-07-15"_s));
        },
        Access::Protected);
    server.addRoute(
        Method::Post, base + u"batch"_s,
        [dir](const Request &request) {
            if (auto refused = unlessCalendarSession(*dir, request))
                return *refused;
            if (auto refused = unlessHeader(request, "Content-Type", "application/json"))
                return *refused;
            const QJsonArray entries = QJsonDocument::fromJson(request.body).object()[u"entries"_s].toArray();
            if (entries.isEmpty())
                return Response::error(400, u"BAD_BODY"_s, u"Expected entries"_s);
            QJsonArray created;
            qint64 id = 900;
            for (const QJsonValue &entry : entries) {
                QJsonObject made = entry.toObject();
                made[u"id"_s] = ++id;
                made[u"approvalStatus"_s] = 0;
                created.append(made);
            }
            return Response::json(created, 201);
        },
        Access::Protected);
    server.addRoute(
        Method::Delete, base + u"group/{token}"_s,
        [dir](const Request &request) {
            if (auto refused = unlessCalendarSession(*dir, request))
                return *refused;
            if (!hasCalendarEntry(u"groupToken"_s, request.param(u"token"_s)))
                return calendarNotFound();
            // The server answers a deleted group with what it removed.
            return Response::json(QJsonObject{{u"deleted"_s, request.param(u"token"_s)}});
        },
        Access::Protected);
    server.addRoute(
        Method::Delete, base + u"{id}"_s,
        [dir](const Request &request) {
            if (auto refused = unlessCalendarSession(*dir, request))
                return *refused;
            return hasCalendarEntry(u"id"_s, request.param(u"id"_s)) ? Response::empty(204) : calendarNotFound();
        },
        Access::Protected);
    server.addRoute(
        Method::Post, base + u"{id}/approve"_s,
        [dir](const Request &request) {
            if (auto refused = unlessCalendarSession(*dir, request))
                return *refused;
            if (auto refused = unlessCalendarAcceptsJson(request))
                return *refused;
            for (const QJsonValue &entry : calendarEntries())
                if (QString::number(entry[u"id"_s].toInteger()) == request.param(u"id"_s)) {
                    QJsonObject approved = entry.toObject();
                    approved[u"approvalStatus"_s] = 1;
                    return Response::json(approved);
                }
            return calendarNotFound();
        },
        Access::Protected);
    server.addRoute(
        Method::Post, base + u"{id}/deny"_s,
        [dir](const Request &request) {
            // The deny carries the API headers: basic headers (with "Version" 1), token and pod.
            if (auto refused = unlessHeader(request, "Version", "1"))
                return *refused;
            if (auto refused = unlessUsersPod(*dir, request))
                return *refused;
            if (auto refused = unlessHeader(request, "Content-Type", "application/json"))
                return *refused;
            if (auto refused = unlessCalendarAcceptsJson(request))
                return *refused;
            if (request.param(u"id"_s) == brokenCalendarEntry)
                return Response::error(500, u"SERVER_ERROR"_s, u"The deny could not be saved"_s);
            if (!hasCalendarEntry(u"id"_s, request.param(u"id"_s)))
                return calendarNotFound();
            if (request.body.isEmpty())
                return Response::error(400, u"BAD_BODY"_s, u"Expected the reason"_s);
            return Response::empty(200);
        },
        Access::Protected);
}

} // namespace kv::testserver
