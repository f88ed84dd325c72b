/*
 * Serves the weekly-availability calls: reading managers and the week, sending a change,
 * withdrawing it and deciding it. Each handler first runs the session checks and then, for writes,
 * the body checks, and returns at the first refusal. One demo employee's week lives in DemoState
 * as a one-record list, so his writes are read, altered and put back there; other sessions get the
 * fixture, and what they send or withdraw is checked but not kept. A waiting change is marked by
 * the pending key, and the id 7301 ties sending, withdrawing and deciding together.
 */
#include "testserver/routes/routes.h"

#include "testserver/fixtures.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/routes/demostate.h"
#include "testserver/routes/olderapprovals.h"
#include "testserver/routes/olderroad.h"
#include "testserver/testserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

// The change waiting for approval in the weekly-availability fixture.
constexpr qint64 pendingAvailabilityRequest = 7301;

// The older road's session headers with the call's content type, and no version of any kind.
std::optional<Response> unlessWeeklyAvailabilitySession(
    const AuthDirectory &dir, const Request &request, QByteArrayView contentType = "text/xml")
{
    // An empty optional means go on; a filled one is the refusal to send. The checks run in this
    // order, so a request that fails two of them is answered for the first.
    if (auto refused = unlessWithout(request, "Version"))
        return refused;
    if (auto refused = unlessHeader(request, "Content-Type", contentType))
        return refused;
    return unlessUsersPod(dir, request);
}

std::optional<QJsonObject> weeklyAvailabilityBody(const Request &request)
{
    // Malformed or empty JSON gives a null document, which is no object, so one test covers bad
    // syntax, arrays and an empty body.
    const QJsonDocument document = QJsonDocument::fromJson(request.body);
    if (!document.isObject())
        return std::nullopt;
    return document.object();
}

Response weeklyAvailabilityBadBody(const QString &what)
{
    return Response::error(400, u"BAD_BODY"_s, what);
}

// The demo employee's week is kept for the server's run: a change he sends or withdraws shows after a reload.
constexpr qint64 weeklyDemoEmployee = 502;
const QString weeklyDemoList = u"availability/weekly"_s;

bool isWeeklyDemoSession(const AuthDirectory &dir, const Request &request)
{
    const auto session = dir.sessionUser(request.user);
    return session && session->userId == weeklyDemoEmployee;
}

QJsonObject weeklyDemoAvailability(DemoState &state)
{
    // Seeding runs before every read, so the week is there whichever call comes first. This relies
    // on seed leaving an existing list alone, or each read would wipe the stored change.
    state.seed(weeklyDemoList,
        QJsonArray{QJsonDocument::fromJson(*fixture(u"availability/weekly-availability.json"_s)).object()});
    return state.records(weeklyDemoList).at(0).toObject();
}

void keepWeeklyDemoAvailability(DemoState &state, QJsonObject availability)
{
    state.change([&availability](DemoState::Lists &lists, auto) {
        // The whole list is replaced by one record, because weeklyDemoAvailability reads index 0
        // and nothing else.
        lists[weeklyDemoList] = QJsonArray{availability};
        return 0;
    });
}

bool isWeeklyAvailabilityEntry(const QJsonValue &entry)
{
    // A missing key reads as undefined and fails its type test, so presence and type are checked
    // together. limitedTime must be text even when limited is false.
    const QJsonObject e = entry.toObject();
    return entry.isObject() && e[u"dayOfWeek"_s].isDouble() && e[u"shiftId"_s].isDouble() && e[u"limited"_s].isBool()
        && e[u"before"_s].isBool() && e[u"limitedTime"_s].isString();
}

} // namespace

void registerAvailabilityRoutes(TestServer &server)
{
    AuthDirectory *dir = &AuthDirectory::ensure(server);
    TestServer *demoServer = &server;
    using Access = TestServer::Access;
    const QString base = u"/kv/rest/new/useravailability/"_s;
    const QByteArrayView json = "application/json";

    server.addRoute(
        Method::Get, base + u"approvalManagers"_s,
        [dir](const Request &request) {
            return unlessWeeklyAvailabilitySession(*dir, request)
                .value_or(Response::fixture(u"availability/approval-managers.json"_s));
        },
        Access::Protected);
    server.addRoute(
        Method::Get, base + u"availability"_s,
        [dir, demoServer](const Request &request) {
            if (auto refused = unlessWeeklyAvailabilitySession(*dir, request))
                return *refused;
            if (isWeeklyDemoSession(*dir, request))
                return Response::json(weeklyDemoAvailability(DemoState::ensure(*demoServer)));
            return Response::fixture(u"availability/weekly-availability.json"_s);
        },
        Access::Protected);
    server.addRoute(
        Method::Post, base + u"availability"_s,
        [dir, json, demoServer](const Request &request) {
            if (auto refused = unlessWeeklyAvailabilitySession(*dir, request, json))
                return *refused;
            const auto body = weeklyAvailabilityBody(request);
            if (!body || !body->contains(u"managerId"_s) || !(*body)[u"availabiltyEntries"_s].isArray())
                return weeklyAvailabilityBadBody(u"Expected managerId and availabiltyEntries"_s);
            // Every entry is checked before anything is stored, so one bad entry leaves the week
            // as it was.
            for (const QJsonValue &entry : (*body)[u"availabiltyEntries"_s].toArray())
                if (!isWeeklyAvailabilityEntry(entry))
                    return weeklyAvailabilityBadBody(u"An entry is incomplete"_s);
            // Of numeric ids only 17 and 19 pass: 18 is answered with 409. A managerId that is not
            // a number skips this test.
            if ((*body)[u"managerId"_s].isDouble() && (*body)[u"managerId"_s].toInteger() != 17
                && (*body)[u"managerId"_s].toInteger() != 19)
                return Response::error(409, u"NOT_A_MANAGER"_s, u"That manager may not approve availability"_s);
            if (isWeeklyDemoSession(*dir, request)) {
                DemoState &state = DemoState::ensure(*demoServer);
                QJsonObject kept = weeklyDemoAvailability(state);
                // The key's presence alone marks a waiting change, so a second send gets 409 until
                // the first is withdrawn or otherwise cleared.
                if (kept.contains(u"pending"_s))
                    return Response::error(409, u"ALREADY_PENDING"_s, u"A change is already waiting for approval"_s);
                QJsonArray pending;
                for (const QJsonValue &entry : (*body)[u"availabiltyEntries"_s].toArray()) {
                    QJsonObject e = entry.toObject();
                    // Every entry carries the same id, so a change of three entries is withdrawn
                    // as one by naming 7301.
                    e[u"requestId"_s] = pendingAvailabilityRequest;
                    pending.append(e);
                }
                kept[u"pending"_s] = pending;
                kept[u"pendingManagerId"_s] = (*body)[u"managerId"_s];
                if ((*body)[u"reason"_s].isString())
                    kept[u"reason"_s] = (*body)[u"reason"_s];
                keepWeeklyDemoAvailability(state, kept);
            }
            return Response::empty(204);
        },
        Access::Protected);
    server.addRoute(
        Method::Post, base + u"cancelavailability"_s,
        [dir, json, demoServer](const Request &request) {
            if (auto refused = unlessWeeklyAvailabilitySession(*dir, request, json))
                return *refused;
            const auto body = weeklyAvailabilityBody(request);
            // The size test refuses extra keys: a body with requestId and a reason gets 400.
            if (!body || body->size() != 1 || !(*body)[u"requestId"_s].isDouble())
                return weeklyAvailabilityBadBody(u"Expected only requestId"_s);
            if ((*body)[u"requestId"_s].toInteger() != pendingAvailabilityRequest)
                return Response::error(404, u"NOT_FOUND"_s, u"No such change"_s);
            if (isWeeklyDemoSession(*dir, request)) {
                DemoState &state = DemoState::ensure(*demoServer);
                QJsonObject kept = weeklyDemoAvailability(state);
                // A second withdrawal ends here with 404, since the first removed the key. Other
                // sessions get 204 each time they name 7301.
                if (!kept.contains(u"pending"_s))
                    return Response::error(404, u"NOT_FOUND"_s, u"No such change"_s);
                // The key has to go, not just its value: a null left under pending would still
                // count as a waiting change.
                kept.remove(u"pending"_s);
                kept.remove(u"pendingManagerId"_s);
                keepWeeklyDemoAvailability(state, kept);
            }
            return Response::empty(204);
        },
        Access::Protected);
    server.addRoute(
        Method::Post, base + u"approveDenyRequest"_s,
        [dir, json, demoServer](const Request &request) {
            if (auto refused = unlessWeeklyAvailabilitySession(*dir, request, json))
                return *refused;
            const auto body = weeklyAvailabilityBody(request);
            if (!body || !(*body)[u"requestId"_s].isDouble() || !(*body)[u"approve"_s].isBool()
                || !(*body)[u"reason"_s].isString())
                return weeklyAvailabilityBadBody(u"Expected requestId, approve and a reason text"_s);
            // The demo's decision comes first, and its answer is final. Only when it gives none is
            // the id compared with 7301, and then nothing is stored here.
            if (auto demo = decideDemoWeeklyAvailability(*demoServer, request, (*body)[u"requestId"_s].toInteger()))
                return *demo;
            if ((*body)[u"requestId"_s].toInteger() != pendingAvailabilityRequest)
                return Response::error(404, u"NOT_FOUND"_s, u"No such change"_s);
            return Response::empty(204);
        },
        Access::Protected);
}

} // namespace kv::testserver
