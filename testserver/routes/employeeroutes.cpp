/*
 * Registers the employee endpoints of the test server, all with protected access. Store names and
 * the preload count are read from the user directory at request time, schedules and the stand-by
 * list come from JSON fixtures, and the remaining reads return fixed ids. The one thing a client
 * can change here is its stand-by choice, which a pair of handlers share in memory under a mutex.
 */
#include "testserver/routes/routes.h"

#include "testserver/routes/authdirectory.h"
#include "testserver/testserver.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>

#include <map>
#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace kv::testserver {

void registerEmployeeRoutes(TestServer &server)
{
    // The handlers below copy this raw pointer, not the directory, so the directory has to outlive
    // the routes.
    AuthDirectory *dir = &AuthDirectory::ensure(server);
    using Access = TestServer::Access;

    server.addRoute(
        Method::Get, u"/kv/rest/employee/stores"_s,
        [dir](const Request &request) {
            const auto user = dir->sessionUser(request.user);
            if (!user)
                return Response::error(404, u"NOT_FOUND"_s, u"No such employee"_s);
            QJsonObject stores;
            for (const auto &[id, name] : user->stores)
                stores.insert(id, name);
            return Response::json(stores);
        },
        Access::Protected);

    server.addRoute(
        Method::Get, u"/kv/rest/employee/preload-count"_s,
        [dir](const Request &request) {
            const auto user = dir->sessionUser(request.user);
            if (!user)
                return Response::error(404, u"NOT_FOUND"_s, u"No such employee"_s);
            return Response::json(QJsonObject{{u"preloadCount"_s, user->preloadCount}});
        },
        Access::Protected);

    server.addFixtureRoute(
        Method::Get, u"/kv/rest/employee/{employeeId}/schedule"_s, u"employee/schedules.json"_s, Access::Protected);
    server.addFixtureRoute(Method::Get, u"/kv/rest/employee/voluntary-standby-list"_s,
        u"employee/voluntary-standby-list.json"_s, Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/employee/hidden-peers"_s,
        [](const Request &) { return Response::json(QJsonArray{81}); }, Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/employee/schedule-inactivation"_s,
        [](const Request &) {
            return Response::json(QJsonArray{90, 95});
        },
        Access::Protected);
    // Week texts are store dates; weeks starting on a Monday have employees that need a schedule.
    const auto weekList = [](QJsonArray ids) {
        // The list is captured by value because the handler runs long after weekList has returned;
        // each route keeps its own ids.
        return [ids](const Request &request) {
            // A missing weekStart becomes an empty string, which parses to an invalid date and
            // ends in the same 400 as a malformed one.
            const auto week = QDate::fromString(request.queryValue(u"weekStart").value_or(QString()), u"yyyy-MM-dd"_s);
            if (!week.isValid())
                return Response::error(400, u"BAD_REQUEST"_s, u"weekStart must be yyyy-MM-dd"_s);
            // For require-rs, 2024-01-01 (a Monday) gives [77, 81], while 2024-01-02 gives an
            // empty array rather than an error.
            return Response::json(week.dayOfWeek() == 1 ? ids : QJsonArray());
        };
    };
    server.addRoute(Method::Get, u"/kv/rest/employee/require-rs"_s, weekList(QJsonArray{77, 81}), Access::Protected);
    server.addRoute(Method::Get, u"/kv/rest/employee/require-gfe"_s, weekList(QJsonArray{81}), Access::Protected);

    // The signed-in employee's stand-by choice, kept per user while the server runs.
    auto standby = std::make_shared<std::pair<QMutex, std::map<QString, bool>>>();
    server.addRoute(
        Method::Get, u"/kv/rest/voluntary-standby-list"_s,
        [standby](const Request &request) {
            // Held until the handler returns, since the iterator is still read while the answer is
            // built.
            const QMutexLocker lock(&standby->first);
            const auto found = standby->second.find(request.user);
            // A user who has not posted a choice gets an empty answer, distinct from a stored
            // false.
            if (found == standby->second.end())
                return Response::empty();
            return Response::json(QJsonObject{{u"currentValue"_s, found->second}});
        },
        Access::Protected);
    server.addRoute(
        Method::Post, u"/kv/rest/voluntary-standby-list"_s,
        [standby](const Request &request) {
            const QJsonObject entry = QJsonDocument::fromJson(request.body).object();
            // A body that is not a JSON object yields an empty object and is refused here too, as
            // are "true" and 1: only a JSON boolean passes.
            if (!entry.value(u"optIn"_s).isBool())
                return Response::error(400, u"BAD_REQUEST"_s, u"optIn is required"_s);
            const QMutexLocker lock(&standby->first);
            // Creates the user's entry or overwrites the earlier choice, so the last post wins.
            standby->second[request.user] = entry.value(u"optIn"_s).toBool();
            // Echoes the posted object whole, though only optIn was kept; the GET returns it as
            // currentValue.
            return Response::json(entry);
        },
        Access::Protected);
}

} // namespace kv::testserver
