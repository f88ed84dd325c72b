/*
 * Answers the signed-in user's client calls from the session's store profile and from fixtures.
 * Three routes look the profile up by the request's user on each call and send all of it or one
 * section, with a shared 404 when there is none. The others send fixtures, some after checking or
 * filtering by query values. Broadcast messages are registered through a function of their own
 * that takes the messages and the first last-seen mark as arguments; that mark is the only thing
 * here a request can change.
 */
#include "testserver/routes/routes.h"

#include "testserver/fixtures.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/testserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <mutex>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

Response noProfile()
{
    return Response::error(404, u"NOT_FOUND"_s, u"No profile for this session"_s);
}

// The user's last-seen mark, shared by the routes that read and replace it.
struct BroadcastLastSeen {
    // Held by both handlers whenever they touch value, so a reader never gets a mark while it is
    // being replaced.
    std::mutex mutex;
    QString value;
};

} // namespace

void registerBroadcastMessageRoutes(TestServer &server, QJsonArray messages, QString lastSeen)
{
    using Access = TestServer::Access;
    // Both last-seen handlers capture this shared pointer, so they work on one mark and it
    // outlives this function. The first value is set before either route exists, so it needs no
    // lock.
    auto seen = std::make_shared<BroadcastLastSeen>();
    seen->value = std::move(lastSeen);
    server.addRoute(
        Method::Get, u"/kv/rest/client/broadcast-messages"_s,
        [messages = std::move(messages)](const Request &) { return Response::json(messages); }, Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/client/broadcast-messages/last-seen"_s,
        [seen](const Request &) {
            const std::lock_guard lock(seen->mutex);
            return Response::json(QJsonObject{{u"last_broadcast_date"_s, seen->value}});
        },
        Access::Protected);
    server.addRoute(
        Method::Put, u"/kv/rest/client/broadcast-messages/last-seen"_s,
        [seen](const Request &request) {
            // The mark travels as the plain text of the body.
            const QString text = QString::fromUtf8(request.body).trimmed();
            // A JSON string or object is refused by its first character: 2026-03-07 is taken, the
            // same date in quotes is not. The text is not parsed as a date, so other non-empty
            // text is stored as sent, less the outer spaces.
            if (text.isEmpty() || text.startsWith(u'"') || text.startsWith(u'{'))
                return Response::error(400, u"BAD_DATE"_s, u"the body must be the date text"_s);
            const std::lock_guard lock(seen->mutex);
            seen->value = text;
            return Response::empty();
        },
        Access::Protected);
}

void registerClientRoutes(TestServer &server)
{
    AuthDirectory *dir = &AuthDirectory::ensure(server);
    using Access = TestServer::Access;

    server.addRoute(
        Method::Get, u"/kv/rest/client/info"_s,
        [dir](const Request &request) {
            const auto profile = dir->storeProfile(request.user);
            return profile ? Response::json(*profile) : noProfile();
        },
        Access::Protected);

    server.addRoute(
        Method::Get, u"/kv/rest/client/settings"_s,
        [dir](const Request &request) {
            const auto profile = dir->storeProfile(request.user);
            return profile ? Response::json(profile->value(u"settings"_s)) : noProfile();
        },
        Access::Protected);

    server.addRoute(
        Method::Get, u"/kv/rest/client/permissions"_s,
        [dir](const Request &request) {
            const auto profile = dir->storeProfile(request.user);
            return profile ? Response::json(profile->value(u"clientPermissions"_s)) : noProfile();
        },
        Access::Protected);

    server.addFixtureRoute(
        Method::Get, u"/kv/rest/client/schedule-config"_s, u"client/schedule-config.json"_s, Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/client/employees"_s,
        [](const Request &request) {
            // Every fixture employee is active; asking for inactive ones gives none.
            const auto active = request.queryValue(u"active");
            // Only the exact words pass: a missing value, True and 1 all get 400.
            if (!active || (*active != u"true"_s && *active != u"false"_s))
                return Response::error(400, u"BAD_REQUEST"_s, u"active must be true or false"_s);
            return *active == u"true"_s ? Response::fixture(u"client/employees.json"_s) : Response::json(QJsonArray());
        },
        Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/client/employee-jobs"_s,
        [](const Request &request) {
            const QJsonArray all = fixtureArray(u"client/employee-jobs.json"_s);
            const auto employee = request.queryValue(u"employeeId");
            if (!employee)
                return Response::json(all);
            QJsonArray own;
            // Ids are compared as text, so 12 matches employee 12 but 012 matches nobody. An
            // employee without jobs gets an empty array, not an error.
            for (const auto &job : all)
                if (QString::number(job.toObject().value(u"employeeId"_s).toInteger()) == *employee)
                    own.append(job);
            return Response::json(own);
        },
        Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/client/job-effective-dates"_s,
        [](const Request &request) {
            // Only presence is checked; the same fixture is sent whatever the range.
            if (!request.queryValue(u"start") || !request.queryValue(u"end"))
                return Response::error(400, u"BAD_REQUEST"_s, u"start and end are required"_s);
            return Response::fixture(u"client/job-effective-dates.json"_s);
        },
        Access::Protected);
    server.addFixtureRoute(
        Method::Get, u"/kv/rest/client/break-rule-set"_s, u"client/break-rule-set.json"_s, Access::Protected);
    server.addFixtureRoute(Method::Get, u"/kv/rest/client/break-rule-employee-mapping"_s,
        u"client/break-rule-employee-mapping.json"_s, Access::Protected);
    server.addFixtureRoute(Method::Get, u"/kv/rest/client/special-pay-template"_s,
        u"client/special-pay-template.json"_s, Access::Protected);
    // Each server that registers these routes starts from this mark, and a PUT replaces it for
    // that server alone.
    registerBroadcastMessageRoutes(
        server, fixtureArray(u"client/broadcast-messages.json"_s), u"2026-03-07T10:00:00.000-06:00"_s);
}

} // namespace kv::testserver
