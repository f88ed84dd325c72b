#include "testserver/routes/routes.h"

#include "testserver/fixtures.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/routes/demoroutes.h"
#include "testserver/routes/demostate.h"
#include "testserver/routes/olderroad.h"
#include "testserver/testserver.h"
#include "testserver/serverclock.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

std::optional<Response> unlessRatingSession(const AuthDirectory &dir, const Request &request)
{
    if (auto refused = unlessWithout(request, "Version"))
        return refused;
    return unlessUsersPod(dir, request);
}

std::optional<qulonglong> ratingMilliseconds(const std::optional<QString> &text)
{
    bool ok = false;
    const qulonglong value = text ? text->toULongLong(&ok) : 0;
    if (!ok)
        return std::nullopt;
    return value;
}

/** The demo employee and the demo store, as the demo's accounts name them. */
constexpr qint64 ratingDemoEmployeeId = 502;
constexpr qint64 ratingDemoStoreId = 9100;
/** The demo employee's Monday shift of the current week: the worked shift that waits for his rating. */
constexpr qint64 ratingDemoShiftId = 880001;

/**
 * The demo employee's Monday shift, 09:00 to 17:00 in the store's zone, as the pending record: the current
 * week's once it has been worked, else the week before's (a week that starts on a Sunday has its Monday ahead).
 */
QJsonObject ratingDemoPending()
{
    const QTimeZone zone("America/New_York");
    QDateTime start(demoShiftDay(0), QTime(9, 0), zone);
    if (start.addSecs(qint64(8) * 3600) > serverNow())
        start = QDateTime(demoShiftDay(-7), QTime(9, 0), zone);
    return QJsonObject{{u"employeeId"_s, ratingDemoEmployeeId}, {u"shiftId"_s, ratingDemoShiftId},
        {u"clientId"_s, ratingDemoStoreId}, {u"created"_s, double(start.toMSecsSinceEpoch())},
        {u"daypart"_s, u"Morning"_s}, {u"jobName"_s, u"Cashier"_s},
        {u"shiftStart"_s, double(start.toMSecsSinceEpoch())},
        {u"shiftEnd"_s, double(start.addSecs(qint64(8) * 3600).toMSecsSinceEpoch())}};
}

/** The shifts the demo's users rated during the run, by id. */
constexpr QStringView ratingDemoRatedList = u"ratings/rated";

bool ratingDemoRated(TestServer &server, qint64 shiftId)
{
    const DemoState *state = DemoState::of(server);
    return state && state->records(ratingDemoRatedList.toString()).contains(QJsonValue(shiftId));
}

} // namespace

void registerShiftRatingRoutes(TestServer &server)
{
    AuthDirectory *dir = &AuthDirectory::ensure(server);
    TestServer *srv = &server;
    using Access = TestServer::Access;
    const QString base = u"/kv/rest/shiftRating"_s;
    server.addRoute(
        Method::Get, base + u"/{employee}/pending/latest"_s,
        [dir, srv](const Request &request) {
            if (auto refused = unlessRatingSession(*dir, request))
                return *refused;
            const auto user = dir->sessionUser(request.user);
            if (!user || request.param(u"employee"_s) != QString::number(user->userId))
                return Response::error(403, u"FORBIDDEN"_s, u"Ratings of another employee"_s);
            // Only ann.ng and the demo employee have a worked shift waiting, the demo's until it is rated.
            if (user->username == u"eric.employee"_s)
                return ratingDemoRated(*srv, ratingDemoShiftId) ? Response::empty(200)
                                                                : Response::json(ratingDemoPending());
            if (user->username != u"ann.ng"_s)
                return Response::empty(200);
            return Response::fixture(u"shiftrating/pending-latest.json"_s);
        },
        Access::Protected);
    server.addRoute(
        Method::Get, base + u"/reasons"_s,
        [dir](const Request &request) {
            return unlessRatingSession(*dir, request).value_or(Response::fixture(u"shiftrating/reasons.json"_s));
        },
        Access::Protected);
    server.addRoute(
        Method::Post, base,
        [dir, srv](const Request &request) {
            if (auto refused = unlessRatingSession(*dir, request))
                return *refused;
            if (auto refused = unlessHeader(request, "Content-Type", "application/json"))
                return *refused;
            const QJsonObject rating = QJsonDocument::fromJson(request.body).object();
            if (rating.size() != 11 || !rating[u"shiftId"_s].isDouble())
                return Response::error(400, u"BAD_BODY"_s, u"Expected a rating of a shift"_s);
            // Ratings run from 0 (the worst face, or thumbs down) to 4 (the best, or thumbs up).
            const int stars = rating[u"rating"_s].toInt(-1);
            if (!rating[u"notWorked"_s].toBool() && (stars < 0 || stars > 4))
                return Response::error(422, u"BAD_RATING"_s, u"A rating is 0 to 4"_s);
            const qint64 shiftId = rating[u"shiftId"_s].toInteger();
            if ((shiftId != 501 && shiftId != ratingDemoShiftId) || ratingDemoRated(*srv, shiftId))
                return Response::error(409, u"ALREADY_RATED"_s, u"This shift is rated already"_s);
            // The demo keeps the rating for the run, so the shift is not asked about again.
            if (DemoState *state = DemoState::of(*srv); state && shiftId == ratingDemoShiftId)
                state->change([shiftId](DemoState::Lists &lists, auto) {
                    lists[ratingDemoRatedList.toString()].append(shiftId);
                    return 0;
                });
            return Response::empty(201);
        },
        Access::Protected);
    server.addRoute(
        Method::Get, base + u"/{client}/summary"_s,
        [dir](const Request &request) {
            if (auto refused = unlessRatingSession(*dir, request))
                return *refused;
            const auto session = AuthDirectory::splitSessionUser(request.user);
            if (!session || request.param(u"client"_s) != QString::number(session->second))
                return Response::error(403, u"FORBIDDEN"_s, u"Ratings of another store"_s);
            const auto start = ratingMilliseconds(request.queryValue(u"startDate"));
            const auto end = ratingMilliseconds(request.queryValue(u"endDate"));
            if (!start || !end || *end < *start)
                return Response::error(400, u"BAD_QUERY"_s, u"Expected startDate and endDate in milliseconds"_s);
            // The demo store answers with its counts by rating value.
            if (session->second == ratingDemoStoreId)
                return Response::json(QJsonObject{{u"0"_s, 1}, {u"1"_s, 2}, {u"2"_s, 3}, {u"3"_s, 6}, {u"4"_s, 4}});
            return Response::fixture(u"shiftrating/summary.json"_s);
        },
        Access::Protected);
}

} // namespace kv::testserver
