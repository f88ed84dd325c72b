/*
 * Serves the time-off request list, its metadata and blocked ranges, and takes new, changed and
 * deleted request sets. Where the server holds a demo state seeded with time-off lists, reads and
 * writes of the sets go through that state, so a change shows in the next list. Otherwise the list
 * comes from a fixture, and writes are checked and answered but change nothing. Each handler
 * checks the session first and returns the first refusal it meets.
 */
#include "testserver/routes/routes.h"

#include "testserver/fixtures.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/routes/demostate.h"
#include "testserver/routes/olderroad.h"
#include "testserver/testserver.h"
#include "testserver/serverclock.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

// The store's blocked day (set 301 of the list): no request may start on it.
constexpr qint64 blockedDayStart = 1720526400000;
// Both ends belong to the blocked span, which is 86,340,000 ms long: 23 hours and 59 minutes from
// its start.
constexpr qint64 blockedDayEnd = 1720612740000;
// A set whose deletion fails on the server's side.
const QString brokenRequestSet = u"503"_s;

// The families of the request list; the demo keeps each as a list of its state under "timeoff/<family>".
const QStringList timeOffFamilies{u"blockedRequestSets"_s, u"userRequestSets"_s, u"timeOffRequestSets"_s};

QString demoTimeOffList(const QString &family)
{
    return u"timeoff/"_s + family;
}

// The demo's state when the demo seeded its requests; none for the fixtures' server.
DemoState *timeOffDemoState(TestServer *server)
{
    DemoState *state = DemoState::of(*server);
    // A demo state may exist without time-off lists, so the first family's key is probed; null
    // sends callers to the fixture.
    return state && state->holds(demoTimeOffList(timeOffFamilies.first())) ? state : nullptr;
}

QJsonObject timeOffRequestList(TestServer *server)
{
    if (DemoState *demo = timeOffDemoState(server)) {
        QJsonObject list;
        for (const QString &family : timeOffFamilies)
            list[family] = demo->records(demoTimeOffList(family));
        return list;
    }
    // Parsed afresh on each call, so nothing a handler does to the object lasts.
    return QJsonDocument::fromJson(*fixture(u"timeoff/requests-list.json"_s)).object();
}

// Looks in the two families that take writes; blocked sets are left out, so their ids count as
// unknown. Ids are compared as text: "0601" does not find 601. An empty object means no such set.
QJsonObject findRequestSet(TestServer *server, const QString &id)
{
    const QJsonObject list = timeOffRequestList(server);
    for (const QString &family : {u"userRequestSets"_s, u"timeOffRequestSets"_s})
        for (const QJsonValue &set : list[family].toArray())
            if (QString::number(set[u"id"_s].toInteger()) == id)
                return set.toObject();
    return {};
}

bool isKnownRequestSet(TestServer *server, const QString &id)
{
    return !findRequestSet(server, id).isEmpty();
}

// The demo keeps a created set in its family, as the list then shows it.
qint64 keepDemoRequestSet(DemoState &demo, bool timeOffFamily, QJsonObject created)
{
    // The id is drawn and the set appended in the same change call, and the new id comes back as
    // the result.
    return demo.change([&](DemoState::Lists &lists, auto nextId) {
        const qint64 id = nextId();
        // The client sends "start" and "end", but the list shows "startDate" and "endDate", so the
        // fields are renamed here.
        QJsonObject set{{u"id"_s, id}, {u"startDate"_s, created[u"start"_s]}, {u"endDate"_s, created[u"end"_s]},
            {u"clientShifts"_s, created[u"clientShifts"_s]}, {u"reason"_s, created[u"reason"_s]},
            {u"timeStamp"_s, serverNowMSecs()}};
        const int kind = created[u"requestType"_s].toInt();
        if (timeOffFamily) {
            set[u"requestType"_s] = kind;
            set[u"currentStatus"_s] = u"PendingApproval"_s;
            if (created.contains(u"timeoffTypeId"_s))
                set[u"timeoffTypeId"_s] = created[u"timeoffTypeId"_s];
        } else {
            // This family shows its kind as a name: 2 becomes REQUEST_TO_WORK; 0, 1 and 3 become
            // REQUEST_OFF. The other family keeps the number.
            set[u"requestType"_s] = kind == 2 ? u"REQUEST_TO_WORK"_s : u"REQUEST_OFF"_s;
        }
        lists[demoTimeOffList(timeOffFamily ? u"timeOffRequestSets"_s : u"userRequestSets"_s)].append(set);
        return id;
    });
}

// The demo keeps an update in the set, as the list then shows it.
void updateDemoRequestSet(DemoState &demo, const QString &id, const QJsonObject &changed)
{
    demo.change([&](DemoState::Lists &lists, auto) {
        for (const QString &family : {u"userRequestSets"_s, u"timeOffRequestSets"_s}) {
            QJsonArray &sets = lists[demoTimeOffList(family)];
            for (qsizetype i = 0; i < sets.size(); ++i) {
                // A copy: the edits below reach the list only through the assignment at the end of
                // the loop.
                QJsonObject set = sets[i].toObject();
                if (QString::number(set[u"id"_s].toInteger()) != id)
                    continue;
                set[u"startDate"_s] = changed[u"start"_s];
                set[u"endDate"_s] = changed[u"end"_s];
                set[u"clientShifts"_s] = changed[u"clientShifts"_s];
                set[u"reason"_s] = changed[u"reason"_s];
                // An update that leaves out "timeoffTypeId" clears the stored one instead of
                // keeping it. "currentStatus" is not touched, so a set keeps its state.
                if (family == u"timeOffRequestSets"_s) {
                    set[u"requestType"_s] = changed[u"requestType"_s].toInt();
                    if (changed.contains(u"timeoffTypeId"_s))
                        set[u"timeoffTypeId"_s] = changed[u"timeoffTypeId"_s];
                    else
                        set.remove(u"timeoffTypeId"_s);
                } else {
                    set[u"requestType"_s]
                        = changed[u"requestType"_s].toInt() == 2 ? u"REQUEST_TO_WORK"_s : u"REQUEST_OFF"_s;
                }
                sets[i] = set;
            }
        }
    });
}

void forgetDemoRequestSet(DemoState &demo, const QString &id)
{
    demo.change([&](DemoState::Lists &lists, auto) {
        for (const QString &family : {u"userRequestSets"_s, u"timeOffRequestSets"_s}) {
            QJsonArray &sets = lists[demoTimeOffList(family)];
            // Goes from the back so that removing an entry does not shift those still to be looked
            // at.
            for (qsizetype i = sets.size() - 1; i >= 0; --i)
                if (QString::number(sets[i][u"id"_s].toInteger()) == id)
                    sets.removeAt(i);
        }
    });
}

// The session's token (route access) and pod, and no version of any kind.
std::optional<Response> unlessTimeOffSession(const AuthDirectory &dir, const Request &request, bool json)
{
    if (auto refused = unlessWithout(request, "Version"))
        return refused;
    // Only the calls that write ask for a JSON content type, the deletion among them; the reads
    // pass false.
    if (json) {
        if (auto refused = unlessHeader(request, "Content-Type", "application/json"))
            return refused;
    }
    return unlessUsersPod(dir, request);
}

// A set's body: start and end in milliseconds, and a kind its address takes.
std::optional<Response> unlessRequestSetBody(const Request &request, bool timeOffFamily)
{
    const QJsonDocument document = QJsonDocument::fromJson(request.body);
    const QJsonObject set = document.object();
    if (!document.isObject() || !set[u"start"_s].isDouble() || !set[u"end"_s].isDouble())
        return Response::error(400, u"BAD_BODY"_s, u"Expected a request set"_s);
    // A missing or non-numeric kind becomes -1, which both families refuse. The time-off address
    // takes 0 and 1, the other one 0 to 3, so kind 2 passes on one and gets 400 on the other.
    const int kind = set[u"requestType"_s].toInt(-1);
    if (timeOffFamily ? (kind != 0 && kind != 1) : (kind < 0 || kind > 3))
        return Response::error(400, u"BAD_TYPE"_s, u"This address takes other kinds of request"_s);
    const qint64 start = set[u"start"_s].toInteger();
    // Only the start is compared: a set that begins earlier and runs across the blocked day passes
    // this check.
    if (start >= blockedDayStart && start <= blockedDayEnd)
        return Response::error(400, u"BLOCKED_DAY"_s, u"The day is blocked"_s);
    return std::nullopt;
}

// The store's blocked time ranges: the demo's, or one from the day after tomorrow at 18:00 to the day
// after at 10:00 (UTC), so it crosses a midnight and never lies in the past.
QJsonArray blockedRanges(TestServer *server)
{
    if (DemoState *demo = timeOffDemoState(server); demo && demo->holds(u"timeoff/rangedBlockedSets"_s))
        return demo->records(u"timeoff/rangedBlockedSets"_s);
    // With today as the 10th, the range starts on the 12th at 18:00, and 16 hours later it ends on
    // the 13th at 10:00.
    const QDateTime start(serverToday().addDays(2), QTime(18, 0), QTimeZone::utc());
    return QJsonArray{QJsonObject{{u"id"_s, 401}, {u"clientId"_s, 77}, {u"blockedBy"_s, 501},
        {u"createDate"_s, start.addDays(-10).toMSecsSinceEpoch()}, {u"startDateTime"_s, start.toMSecsSinceEpoch()},
        {u"endDateTime"_s, start.addSecs(qint64(16) * 3600).toMSecsSinceEpoch()}, {u"reason"_s, u"Stock count"_s}}};
}

bool isBlockedRangeMoment(const std::optional<QString> &text)
{
    // Checks the shape alone, not whether the moment exists. The offset is required and has no
    // colon: "+0000" matches, "Z" and "+00:00" do not.
    static const QRegularExpression moment(u"^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d[+-]\\d{4}$"_s);
    return text && moment.match(*text).hasMatch();
}

} // namespace

void registerTimeOffRequestRoutes(TestServer &server)
{
    AuthDirectory *dir = &AuthDirectory::ensure(server);
    using Access = TestServer::Access;
    const QString timeOff = u"/kv/rest/timeoff"_s;

    TestServer *srv = &server;
    server.addRoute(
        Method::Get, timeOff + u"/requests/list"_s,
        [dir, srv](const Request &request) {
            // The argument of value_or is evaluated first, so the list is built even when the
            // refusal is what gets sent.
            return unlessTimeOffSession(*dir, request, false).value_or(Response::json(timeOffRequestList(srv)));
        },
        Access::Protected);
    server.addRoute(
        Method::Get, timeOff + u"/client"_s,
        [dir](const Request &request) {
            return unlessTimeOffSession(*dir, request, false)
                .value_or(Response::fixture(u"timeoff/client-meta.json"_s));
        },
        Access::Protected);
    server.addRoute(
        Method::Get, timeOff + u"/range/client-blocked-range"_s,
        [dir, srv](const Request &request) {
            if (auto refused = unlessTimeOffSession(*dir, request, false))
                return *refused;
            if (!isBlockedRangeMoment(request.queryValue(u"start"))
                || !isBlockedRangeMoment(request.queryValue(u"end")))
                return Response::error(400, u"BAD_RANGE"_s, u"Expected start and end moments"_s);
            return Response::json(blockedRanges(srv));
        },
        Access::Protected);

    // The flag is captured by value in the handlers, since they outlive this loop; it picks the
    // address, the allowed kinds and the list to store in.
    for (const bool timeOffFamily : {true, false}) {
        const QString sets = timeOff + (timeOffFamily ? u"/timeOffRequestSets"_s : u"/userRequestSets"_s);
        server.addRoute(
            Method::Post, sets,
            [dir, srv, timeOffFamily](const Request &request) {
                if (auto refused = unlessTimeOffSession(*dir, request, true))
                    return *refused;
                if (auto refused = unlessRequestSetBody(request, timeOffFamily))
                    return *refused;
                QJsonObject created = QJsonDocument::fromJson(request.body).object();
                DemoState *demo = timeOffDemoState(srv);
                // Without a demo state each creation gets the same id, 601, and the set is only
                // echoed back.
                created[u"id"_s] = demo ? keepDemoRequestSet(*demo, timeOffFamily, created) : 601;
                return Response::json(created, 201);
            },
            Access::Protected);
        server.addRoute(
            Method::Put, sets + u"/{id}"_s,
            [dir, srv, timeOffFamily](const Request &request) {
                if (auto refused = unlessTimeOffSession(*dir, request, true))
                    return *refused;
                // The look-up comes before the body check, so an unknown id gets 404 whatever the
                // body holds.
                if (!isKnownRequestSet(srv, request.param(u"id"_s)))
                    return Response::error(404, u"NOT_FOUND"_s, u"No such request set"_s);
                if (auto refused = unlessRequestSetBody(request, timeOffFamily))
                    return *refused;
                const QJsonObject changed = QJsonDocument::fromJson(request.body).object();
                // Tests for the key, not its content: an empty list of shifts passes.
                if (!changed.contains(u"clientShifts"_s))
                    return Response::error(500, u"NO_SHIFTS"_s, u"An update names its shifts"_s);
                // On the fixtures' server this block is skipped: the update has been checked and
                // gets 204, but the list stays as it was.
                if (DemoState *demo = timeOffDemoState(srv)) {
                    // Denied time off is the manager's last word.
                    if (findRequestSet(srv, request.param(u"id"_s))[u"currentStatus"_s].toString() == u"Denied"_s)
                        return Response::error(409, u"DENIED"_s, u"A denied request cannot be changed"_s);
                    updateDemoRequestSet(*demo, request.param(u"id"_s), changed);
                }
                return Response::empty(204);
            },
            Access::Protected);
        server.addRoute(
            Method::Delete, sets + u"/{id}"_s,
            [dir, srv](const Request &request) {
                if (auto refused = unlessTimeOffSession(*dir, request, true))
                    return *refused;
                const QString id = request.param(u"id"_s);
                // The id must stand in the query as well as in the path; a missing query value
                // differs from any path id and is refused too.
                if (request.queryValue(u"id") != id)
                    return Response::error(400, u"BAD_QUERY"_s, u"The set's fields go in the query"_s);
                DemoState *demo = timeOffDemoState(srv);
                // Comes before the look-up, so this id fails with 500 whether or not the fixture
                // lists it.
                if (!demo && id == brokenRequestSet)
                    return Response::error(500, u"SERVER_ERROR"_s, u"The deletion failed"_s);
                const QJsonObject set = findRequestSet(srv, id);
                // In the demo a second deletion of the same set ends here with 409, as the first
                // one removed it; on fixtures it succeeds again.
                if (set.isEmpty())
                    return Response::error(409, u"GONE"_s, u"The request no longer exists"_s);
                if (demo) {
                    // Approved time off is on the posted schedule already: only the manager can take it back.
                    if (set[u"currentStatus"_s].toString() == u"Approved"_s)
                        return Response::error(500, u"APPROVED_TIME_OFF"_s, u"Approved time off cannot be deleted"_s);
                    forgetDemoRequestSet(*demo, id);
                }
                return Response::json(QJsonObject{{u"deleted"_s, true}});
            },
            Access::Protected);
    }
}

} // namespace kv::testserver
