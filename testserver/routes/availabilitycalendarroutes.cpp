#include "testserver/routes/routes.h"

#include "testserver/fixtures.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/routes/demostate.h"
#include "testserver/routes/olderroad.h"
#include "testserver/testserver.h"
#include "testserver/serverclock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QDate>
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

QJsonArray calendarFixtureEntries(const QString &name)
{
    return QJsonDocument::fromJson(*fixture(name)).object()[u"availability"_s].toArray();
}

/** The fixture user's entries, then other employees' entries that he approves as their manager. */
QJsonArray calendarEntries()
{
    QJsonArray all = calendarFixtureEntries(u"availability/vxq-availability.json"_s);
    for (const QJsonValue &other : calendarFixtureEntries(u"availability/vxq-availability-others.json"_s))
        all.append(other);
    return all;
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

// The demo employee's own entries, kept for the server's run so his writes show after a reload.
constexpr qint64 calendarDemoEmployee = 502;
constexpr qint64 calendarDemoManager = 501;
const QString calendarDemoList = u"availability/calendar"_s;

QJsonObject calendarDemoEntry(qint64 id, QDate day, int status, bool current, QJsonArray ranges)
{
    // The server numbers every range and names its entry.
    for (qsizetype i = 0; i < ranges.size(); ++i) {
        QJsonObject range = ranges[i].toObject();
        range[u"id"_s] = id * 100 + i;
        range[u"availabilityCalendarId"_s] = id;
        ranges[i] = range;
    }
    return QJsonObject{{u"id"_s, id}, {u"effectiveDate"_s, day.toString(Qt::ISODate)},
        {u"employeeId"_s, calendarDemoEmployee}, {u"clientId"_s, 9100}, {u"groupToken"_s, id * 10},
        {u"approvalStatus"_s, status}, {u"current"_s, current}, {u"ranges"_s, ranges}};
}

QJsonObject calendarDemoRange(int weekDay, const char16_t *start, const char16_t *end)
{
    return QJsonObject{
        {u"weekDay"_s, weekDay}, {u"startTime"_s, QString::fromUtf16(start)}, {u"endTime"_s, QString::fromUtf16(end)}};
}

/** The demo employee's entries: one in force since four Mondays ago, one waiting to start in three weeks. */
QJsonArray calendarDemoEntries(DemoState &state)
{
    const QDate today = serverToday();
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    QJsonObject current = calendarDemoEntry(9701, monday.addDays(-28), 1, true,
        QJsonArray{calendarDemoRange(1, u"09:00", u"17:00"), calendarDemoRange(3, u"12:00", u"00:00"),
            calendarDemoRange(6, u"00:00", u"00:00")});
    current.insert(u"threshold"_s,
        QJsonObject{{u"id"_s, 97}, {u"availabilityCalendarId"_s, 9701}, {u"daysInWeekMin"_s, 2},
            {u"daysInWeekMax"_s, 5}, {u"hoursInWeekMax"_s, 32}});
    QJsonObject future = calendarDemoEntry(9702, monday.addDays(21), 0, false,
        QJsonArray{calendarDemoRange(2, u"08:00", u"14:00"), calendarDemoRange(7, u"00:00", u"00:00")});
    future.insert(u"managerId"_s, calendarDemoManager);
    future.insert(u"reason"_s, u"Evening classes"_s);
    state.seed(calendarDemoList, QJsonArray{current, future});
    return state.records(calendarDemoList);
}

bool isCalendarDemoSession(const AuthDirectory &dir, const Request &request)
{
    const auto session = dir.sessionUser(request.user);
    return session && session->userId == calendarDemoEmployee;
}

/** The keys only the server writes: a new entry, or one of its ranges or thresholds, never carries them. */
bool carriesCalendarServerKeys(const QJsonObject &entry)
{
    for (const QString &key : {u"id"_s, u"availabilityCalendarId"_s, u"approvalStatus"_s})
        if (entry.contains(key))
            return true;
    for (const QJsonValue &range : entry[u"ranges"_s].toArray())
        if (carriesCalendarServerKeys(range.toObject()))
            return true;
    return entry[u"threshold"_s].isObject() && carriesCalendarServerKeys(entry[u"threshold"_s].toObject());
}

/** Whether the profile of the session's user lists every one of the permissions. */
bool calendarUserHolds(const AuthDirectory &dir, const Request &request, std::initializer_list<int> employee,
    std::initializer_list<int> client)
{
    const auto user = dir.sessionUser(request.user);
    const auto bytes = user ? fixture(user->profileFixture) : std::nullopt;
    if (!bytes)
        return false;
    const QJsonObject profile = QJsonDocument::fromJson(*bytes).object();
    const QJsonArray own = profile[u"employeeInfo"_s].toObject()[u"employeePermissions"_s].toArray();
    const QJsonArray store = profile[u"clientPermissions"_s].toArray();
    for (const int p : employee)
        if (!own.contains(QJsonValue(p)))
            return false;
    for (const int p : client)
        if (!store.contains(QJsonValue(p)))
            return false;
    return true;
}

} // namespace

std::optional<Response> demoOwnAvailabilityCalendar(TestServer &server, const Request &request)
{
    if (request.queryValue(u"employeeId") || !isCalendarDemoSession(AuthDirectory::ensure(server), request))
        return std::nullopt;
    return Response::json(QJsonObject{{u"availability"_s, calendarDemoEntries(DemoState::ensure(server))}});
}

void registerAvailabilityCalendarRoutes(TestServer &server)
{
    AuthDirectory *dir = &AuthDirectory::ensure(server);
    TestServer *demoServer = &server;
    using Access = TestServer::Access;
    const QString base = u"/kv/rest/availability-calendar/"_s;

    server.addRoute(
        Method::Get, base,
        [dir, demoServer](const Request &request) {
            if (auto refused = unlessCalendarSession(*dir, request))
                return *refused;
            const auto employee = request.queryValue(u"employeeId");
            if (auto own = demoOwnAvailabilityCalendar(*demoServer, request))
                return *own;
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
            if (auto refused = unlessCalendarSession(*dir, request))
                return *refused;
            // The demo employee may start a new entry from tomorrow on, midnight in the server's zone.
            if (isCalendarDemoSession(*dir, request))
                return Response::text(serverToday().addDays(1).toString(Qt::ISODate));
            return Response::text(u"2024-07-15"_s);
        },
        Access::Protected);
    server.addRoute(
        Method::Post, base + u"batch"_s,
        [dir, demoServer](const Request &request) {
            if (auto refused = unlessCalendarSession(*dir, request))
                return *refused;
            if (auto refused = unlessHeader(request, "Content-Type", "application/json"))
                return *refused;
            // The batch is a bare array of entries; older callers wrap it as {"entries": [...]}.
            const QJsonDocument document = QJsonDocument::fromJson(request.body);
            const QJsonArray entries
                = document.isArray() ? document.array() : document.object()[u"entries"_s].toArray();
            if (entries.isEmpty())
                return Response::error(400, u"BAD_BODY"_s, u"Expected entries"_s);
            for (const QJsonValue &entry : entries) {
                if (!entry.isObject() || !entry[u"effectiveDate"_s].isString())
                    return Response::error(400, u"BAD_BODY"_s, u"Expected entries with an effective date"_s);
                if (carriesCalendarServerKeys(entry.toObject()))
                    return Response::error(400, u"BAD_BODY"_s, u"A new entry carries keys of the server"_s);
            }
            const bool demo = isCalendarDemoSession(*dir, request);
            DemoState *state = demo ? &DemoState::ensure(*demoServer) : nullptr;
            if (state)
                (void)calendarDemoEntries(*state);
            QJsonArray created;
            qint64 id = 900;
            for (const QJsonValue &entry : entries) {
                QJsonObject made = entry.toObject();
                made[u"id"_s] = state ? state->change([](DemoState::Lists &, auto next) { return next(); }) : ++id;
                made[u"approvalStatus"_s] = 0;
                QJsonArray ranges = made[u"ranges"_s].toArray();
                for (qsizetype i = 0; i < ranges.size(); ++i) {
                    QJsonObject range = ranges[i].toObject();
                    range[u"id"_s] = made[u"id"_s].toInteger() * 100 + i;
                    range[u"availabilityCalendarId"_s] = made[u"id"_s];
                    ranges[i] = range;
                }
                made[u"ranges"_s] = ranges;
                if (made[u"threshold"_s].isObject()) {
                    QJsonObject threshold = made[u"threshold"_s].toObject();
                    threshold[u"id"_s] = made[u"id"_s].toInteger() * 100 + 99;
                    threshold[u"availabilityCalendarId"_s] = made[u"id"_s];
                    made[u"threshold"_s] = threshold;
                }
                if (!made.contains(u"groupToken"_s))
                    made[u"groupToken"_s] = made[u"id"_s].toInteger() * 10;
                created.append(made);
            }
            if (state)
                state->change([&created](DemoState::Lists &lists, auto) {
                    QJsonArray &kept = lists[calendarDemoList];
                    for (const QJsonValue &made : created)
                        kept.append(made);
                    return 0;
                });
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
        [dir, demoServer](const Request &request) {
            if (auto refused = unlessCalendarSession(*dir, request))
                return *refused;
            if (isCalendarDemoSession(*dir, request)) {
                DemoState &state = DemoState::ensure(*demoServer);
                (void)calendarDemoEntries(state);
                const QString wanted = request.param(u"id"_s);
                const bool removed = state.change([&](DemoState::Lists &lists, auto) {
                    QJsonArray &kept = lists[calendarDemoList];
                    for (qsizetype i = 0; i < kept.size(); ++i)
                        if (QString::number(kept[i][u"id"_s].toInteger()) == wanted
                            && kept[i][u"approvalStatus"_s].toInt() == 0) {
                            kept.removeAt(i);
                            return true;
                        }
                    return false;
                });
                return removed ? Response::empty(204) : calendarNotFound();
            }
            return hasCalendarEntry(u"id"_s, request.param(u"id"_s)) ? Response::empty(204) : calendarNotFound();
        },
        Access::Protected);
    server.addRoute(
        Method::Post, base + u"{id}/approve"_s,
        [dir, demoServer](const Request &request) {
            if (auto refused = unlessCalendarSession(*dir, request))
                return *refused;
            if (auto refused = unlessCalendarAcceptsJson(request))
                return *refused;
            // Approving one's own change takes the right to do so, whatever the app believes.
            const auto session = dir->sessionUser(request.user);
            QJsonArray known = calendarEntries();
            if (isCalendarDemoSession(*dir, request))
                for (const QJsonValue &own : calendarDemoEntries(DemoState::ensure(*demoServer)))
                    known.append(own);
            for (const QJsonValue &entry : known)
                if (QString::number(entry[u"id"_s].toInteger()) == request.param(u"id"_s) && session
                    && entry[u"employeeId"_s].toInteger() == session->userId
                    && !calendarUserHolds(*dir, request, {104, 319}, {176}))
                    return Response::error(403, u"FORBIDDEN"_s, u"No right to approve availability"_s);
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
