// The demo manager's shift writes and the rule checks the shift form asks before them: creates, edits,
// deletes and batch saves of the demo store's roster shifts, kept for the server's run in its DemoState,
// with the same rules the app checks (a day's shifts of one employee may not overlap; a minor works no
// more than four hours a day and not before 07:00), the week's costs with the minimum-shift penalty and
// daily overtime, and the posting of the touched schedules.
#include "testserver/routes/demostate.h"
#include "testserver/routes/rosterstore.h"

#include "testserver/fixtures.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/testserver.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QTimeZone>

#include <algorithm>
#include <map>
#include <vector>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

const QString shiftWritesListPrefix = u"roster/shifts/"_s;
/** The employee permission that lets a manager edit the roster's shifts. */
constexpr int shiftWritesEditPermission = 406;
/** A shift shorter than this costs the minimum-shift penalty. */
constexpr qint64 shiftWritesMinimumMinutes = 180;
constexpr qint64 shiftWritesMinimumPenaltyCents = 1500;
/** Minutes of one employee's day past which the day's last shift counts overtime. */
constexpr qint64 shiftWritesRegularDayMinutes = qint64(8) * 60;
/** The store's pricing, as the default costing prices a week: minutes past 40 hours cost half as much again. */
constexpr qint64 shiftWritesCentsPerMinute = 25;
constexpr qint64 shiftWritesRegularWeekMinutes = qint64(40) * 60;

QString shiftWritesList(const QString &day)
{
    return shiftWritesListPrefix + day;
}

/** The session user may edit the roster: their profile grants employee permission 406. */
bool shiftWritesMayEdit(AuthDirectory &directory, const Request &request)
{
    const auto user = directory.sessionUser(request.user);
    if (!user)
        return false;
    const auto bytes = fixture(user->profileFixture);
    const QJsonArray permissions = bytes ? QJsonDocument::fromJson(*bytes)
                                               .object()
                                               .value(u"employeeInfo"_s)
                                               .toObject()
                                               .value(u"employeePermissions"_s)
                                               .toArray()
                                         : QJsonArray();
    return permissions.contains(QJsonValue(shiftWritesEditPermission));
}

Response shiftWritesForbidden()
{
    return Response::error(403, u"FORBIDDEN"_s, u"Only a manager may change the roster"_s);
}

struct ShiftWritesSpan {
    qint64 start = 0; ///< minutes from the day's midnight
    qint64 end = 0;
};

ShiftWritesSpan shiftWritesSpanOf(const QJsonObject &shift)
{
    const QTime time = QTime::fromString(shift.value(u"startTime"_s).toString(), u"HH:mm"_s);
    const qint64 start = time.isValid() ? time.hour() * 60 + time.minute() : 0;
    return {start, start + shift.value(u"duration"_s).toInteger()};
}

/** Two of an employee's shifts of one day overlap (shifts that only touch do not); house shifts never do. */
bool shiftWritesOverlap(const QJsonArray &day)
{
    std::map<qint64, std::vector<ShiftWritesSpan>> byOwner;
    for (const QJsonValue &value : day) {
        const QJsonObject shift = value.toObject();
        const qint64 owner = shift.value(u"ownerId"_s).toInteger();
        if (owner == 0 || shift.value(u"house"_s).toBool())
            continue;
        byOwner[owner].push_back(shiftWritesSpanOf(shift));
    }
    for (auto &[owner, spans] : byOwner) {
        std::sort(spans.begin(), spans.end(), [](const auto &a, const auto &b) { return a.start < b.start; });
        for (std::size_t i = 1; i < spans.size(); ++i)
            if (spans[i].start < spans[i - 1].end)
                return true;
    }
    return false;
}

Response shiftWritesOverlapRefusal()
{
    return Response::error(409, u"SHIFT_OVERLAP"_s, u"Overlaps an existing shift"_s);
}

/** The day list that holds shift `id`; empty when none does. */
QString shiftWritesListOf(const DemoState::Lists &lists, qint64 id)
{
    for (const auto &[name, shifts] : lists) {
        if (!name.startsWith(shiftWritesListPrefix))
            continue;
        for (const QJsonValue &value : shifts)
            if (value.toObject().value(u"id"_s).toInteger() == id)
                return name;
    }
    return {};
}

qint64 shiftWritesIndexOf(const QJsonArray &shifts, qint64 id)
{
    for (qsizetype i = 0; i < shifts.size(); ++i)
        if (shifts[i].toObject().value(u"id"_s).toInteger() == id)
            return i;
    return -1;
}

/** The employee's age in whole years on a day, from the demo's staff; none for the house or a stranger. */
std::optional<int> shiftWritesAge(qint64 employeeId, const QDate &day)
{
    for (const QJsonValue &value : fixtureArray(u"demo/employees.json"_s)) {
        const QJsonObject employee = value.toObject();
        if (employee.value(u"id"_s).toInteger() != employeeId)
            continue;
        const QDate born
            = QDateTime::fromMSecsSinceEpoch(employee.value(u"birthDate"_s).toInteger(), QTimeZone::utc()).date();
        int age = day.year() - born.year();
        if (day < born.addYears(age))
            --age;
        return age;
    }
    return std::nullopt;
}

} // namespace

QJsonArray demoKeptRosterShifts(TestServer &server, const QDate &today, qint64 storeId)
{
    DemoState &state = DemoState::ensure(server);
    state.seed(shiftWritesList(today.toString(Qt::ISODate)), demoRosterShifts(today, storeId));
    return state.change([](DemoState::Lists &lists, auto &&) {
        QJsonArray all;
        for (const auto &[name, shifts] : lists)
            if (name.startsWith(shiftWritesListPrefix))
                for (const QJsonValue &value : shifts)
                    all.append(value);
        return all;
    });
}

void registerDemoShiftWriteRoutes(TestServer &server, QDate (*today)(), qint64 storeId)
{
    using Access = TestServer::Access;
    AuthDirectory *directory = &AuthDirectory::ensure(server);
    DemoState *state = &DemoState::ensure(server);
    TestServer *srv = &server;
    // The day's kept shifts exist before the first write asks for them.
    const auto ensureToday = [srv, today, storeId] { (void)demoKeptRosterShifts(*srv, today(), storeId); };

    server.addRoute(
        Method::Post, u"/kv/rest/shifts"_s,
        [directory, state, ensureToday, storeId](const Request &request) {
            if (!shiftWritesMayEdit(*directory, request))
                return shiftWritesForbidden();
            ensureToday();
            QJsonObject shift = QJsonDocument::fromJson(request.body).object();
            const QDate day = QDate::fromString(shift.value(u"startDate"_s).toString(), Qt::ISODate);
            if (!day.isValid() || !shift.value(u"startTime"_s).isString())
                return Response::error(400, u"BAD_REQUEST"_s, u"The body is not a shift"_s);
            return state->change([&](DemoState::Lists &lists, auto &&nextId) {
                QJsonArray &list = lists[shiftWritesList(day.toString(Qt::ISODate))];
                shift.insert(u"id"_s, nextId());
                shift.insert(u"operationId"_s, 0);
                shift.insert(u"clientId"_s, storeId);
                QJsonArray after = list;
                after.append(shift);
                if (shiftWritesOverlap(after))
                    return shiftWritesOverlapRefusal();
                list = after;
                return Response::json(shift);
            });
        },
        Access::Protected);
    server.addRoute(
        Method::Put, u"/kv/rest/shifts/{shiftId}"_s,
        [directory, state, ensureToday](const Request &request) {
            if (!shiftWritesMayEdit(*directory, request))
                return shiftWritesForbidden();
            ensureToday();
            const qint64 id = request.param(u"shiftId"_s).toLongLong();
            QJsonObject shift = QJsonDocument::fromJson(request.body).object();
            const QDate day = QDate::fromString(shift.value(u"startDate"_s).toString(), Qt::ISODate);
            if (!day.isValid())
                return Response::error(400, u"BAD_REQUEST"_s, u"The body is not a shift"_s);
            return state->change([&](DemoState::Lists &lists, auto &&) {
                const QString from = shiftWritesListOf(lists, id);
                if (from.isEmpty())
                    return Response::error(404, u"NOT_FOUND"_s, u"No such shift"_s);
                shift.insert(u"id"_s, id);
                shift.insert(u"operationId"_s, 0);
                QJsonArray source = lists[from];
                source.removeAt(shiftWritesIndexOf(source, id));
                const QString to = shiftWritesList(day.toString(Qt::ISODate));
                QJsonArray target = to == from ? source : lists[to];
                target.append(shift);
                if (shiftWritesOverlap(target))
                    return shiftWritesOverlapRefusal();
                lists[from] = source;
                lists[to] = target;
                return Response::json(shift);
            });
        },
        Access::Protected);
    server.addRoute(
        Method::Delete, u"/kv/rest/shifts/{shiftId}"_s,
        [directory, state, ensureToday](const Request &request) {
            if (!shiftWritesMayEdit(*directory, request))
                return shiftWritesForbidden();
            ensureToday();
            const qint64 id = request.param(u"shiftId"_s).toLongLong();
            return state->change([&](DemoState::Lists &lists, auto &&) {
                const QString from = shiftWritesListOf(lists, id);
                if (from.isEmpty())
                    return Response::error(404, u"NOT_FOUND"_s, u"No such shift"_s);
                lists[from].removeAt(shiftWritesIndexOf(lists[from], id));
                return Response::empty();
            });
        },
        Access::Protected);
    // One employee's day at once: all of it is stored, or nothing.
    server.addRoute(
        Method::Post, u"/kv/rest/shifts/v1/batch-update/{date}/{employeeId}"_s,
        [directory, state, ensureToday, storeId](const Request &request) {
            if (!shiftWritesMayEdit(*directory, request))
                return shiftWritesForbidden();
            ensureToday();
            const QJsonObject body = QJsonDocument::fromJson(request.body).object();
            if (!body.value(u"shifts"_s).isArray()
                || !QDate::fromString(request.param(u"date"_s), Qt::ISODate).isValid())
                return Response::error(400, u"BAD_REQUEST"_s, u"shifts are required"_s);
            const QJsonArray changes = body.value(u"shifts"_s).toArray();
            return state->change([&](DemoState::Lists &lists, auto &&nextId) {
                DemoState::Lists after = lists;
                for (const QJsonValue &value : changes) {
                    QJsonObject shift = value.toObject();
                    const qint64 id = shift.value(u"id"_s).toInteger();
                    const int marker = shift.value(u"operationId"_s).toInt();
                    if (marker == 2 || marker == 3) {
                        const QString from = shiftWritesListOf(after, id);
                        if (from.isEmpty())
                            return Response::error(404, u"NOT_FOUND"_s, u"A changed shift does not exist"_s);
                        after[from].removeAt(shiftWritesIndexOf(after[from], id));
                    }
                    if (marker == 1 || marker == 2) {
                        const QDate day = QDate::fromString(shift.value(u"startDate"_s).toString(), Qt::ISODate);
                        if (!day.isValid())
                            return Response::error(400, u"BAD_REQUEST"_s, u"A shift has no day"_s);
                        if (marker == 1)
                            shift.insert(u"id"_s, nextId());
                        shift.insert(u"operationId"_s, 0);
                        shift.insert(u"clientId"_s, storeId);
                        after[shiftWritesList(day.toString(Qt::ISODate))].append(shift);
                    }
                }
                for (const auto &[name, shifts] : after)
                    if (name.startsWith(shiftWritesListPrefix) && shiftWritesOverlap(shifts))
                        return shiftWritesOverlapRefusal();
                lists = std::move(after);
                return Response::empty();
            });
        },
        Access::Protected);

    // The week's costs: paid by the minute, a short shift owes the minimum-shift penalty, and the minutes of
    // an employee's day past eight hours are overtime on that day's last shift.
    server.addRoute(
        Method::Post, u"/kv/rest/shifts/cost"_s,
        [](const Request &request) {
            const QJsonDocument document = QJsonDocument::fromJson(request.body);
            if (!document.isArray())
                return Response::error(400, u"BAD_BODY"_s, u"Expected an array of shifts"_s);
            QJsonArray out = document.array();
            std::map<std::pair<qint64, QString>, std::pair<qint64, qsizetype>> days; // minutes, last shift
            qint64 minutesSoFar = 0;
            for (qsizetype i = 0; i < out.size(); ++i) {
                QJsonObject shift = out[i].toObject();
                const qint64 minutes = shift.value(u"duration"_s).toInteger();
                const bool house = shift.value(u"house"_s).toBool();
                const qint64 overtime
                    = std::clamp(minutesSoFar + minutes - shiftWritesRegularWeekMinutes, qint64(0), minutes);
                minutesSoFar += minutes;
                shift.insert(u"totalCost"_s,
                    (minutes - overtime) * shiftWritesCentsPerMinute + overtime * shiftWritesCentsPerMinute * 3 / 2);
                shift.insert(
                    u"minPay"_s, !house && minutes < shiftWritesMinimumMinutes ? shiftWritesMinimumPenaltyCents : 0);
                shift.insert(u"ovtHours"_s, 0);
                out[i] = shift;
                if (house)
                    continue;
                auto &day = days[{shift.value(u"ownerId"_s).toInteger(), shift.value(u"startDate"_s).toString()}];
                day.first += minutes;
                day.second = i;
            }
            for (const auto &[key, day] : days) {
                if (day.first <= shiftWritesRegularDayMinutes)
                    continue;
                QJsonObject last = out[day.second].toObject();
                last.insert(u"ovtHours"_s, double(day.first - shiftWritesRegularDayMinutes) / 60.0);
                out[day.second] = last;
            }
            return Response::json(out);
        },
        Access::Protected);
    server.addRoute(
        Method::Post, u"/kv/rest/shifts/predictability-pay/costs"_s,
        [](const Request &request) {
            if (!QJsonDocument::fromJson(request.body).isArray())
                return Response::error(400, u"BAD_BODY"_s, u"Expected an array of shifts"_s);
            return Response::json(QJsonArray());
        },
        Access::Protected);
    server.addRoute(
        Method::Post, u"/kv/rest/shifts/minor-rules-violations"_s,
        [](const Request &request) {
            QJsonArray out;
            for (const QJsonValue &value : QJsonDocument::fromJson(request.body).array()) {
                const QJsonObject shift = value.toObject();
                const QDate day = QDate::fromString(shift.value(u"startDate"_s).toString(), Qt::ISODate);
                const auto age = shiftWritesAge(shift.value(u"ownerId"_s).toInteger(), day);
                QJsonArray broken;
                if (age && *age < 18) {
                    const ShiftWritesSpan span = shiftWritesSpanOf(shift);
                    if (span.start < qint64(7) * 60)
                        broken.append(u"nonSessionDailyEarliestStart"_s);
                    if (span.end - span.start > qint64(4) * 60)
                        broken.append(u"nonSessionDailyMaxHours"_s);
                }
                out.append(QJsonObject{{u"shiftId"_s, shift.value(u"id"_s)}, {u"violatedRules"_s, broken}});
            }
            return Response::json(out);
        },
        Access::Protected);
    server.addRoute(
        Method::Post, u"/kv/rest/shifts/consent-required"_s,
        [](const Request &request) {
            QJsonArray out;
            for (const QJsonValue &value : QJsonDocument::fromJson(request.body).array()) {
                const QJsonObject shift = value.toObject();
                const bool marked
                    = shift.value(u"operationId"_s).toInt() != 0 && shift.value(u"ownerId"_s).toInteger() != 0;
                QJsonObject answer{{u"shiftId"_s, shift.value(u"id"_s)}, {u"consentRequired"_s, marked},
                    {u"regularScheduleVariance"_s, false}};
                if (marked)
                    answer.insert(u"addingHours"_s, QJsonObject{{u"addingHoursPay"_s, 12.5}});
                out.append(answer);
            }
            return Response::json(out);
        },
        Access::Protected);
    const auto accepted = [directory](const Request &request) {
        if (!shiftWritesMayEdit(*directory, request))
            return shiftWritesForbidden();
        if (!QDate::fromString(request.param(u"date"_s), Qt::ISODate).isValid())
            return Response::error(400, u"BAD_REQUEST"_s, u"The date must be yyyy-MM-dd"_s);
        return Response::empty(200);
    };
    server.addRoute(Method::Post, u"/kv/rest/scheduling/post-schedules/{date}"_s, accepted, Access::Protected);
    server.addRoute(Method::Post, u"/kv/rest/scheduling/repost-schedules/{date}"_s, accepted, Access::Protected);
}

} // namespace kv::testserver
