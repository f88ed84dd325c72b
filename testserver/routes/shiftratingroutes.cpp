#include "testserver/routes/routes.h"

#include "testserver/fixtures.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/routes/olderroad.h"
#include "testserver/testserver.h"

#include <QJsonDocument>
#include <QJsonObject>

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

} // namespace

void registerShiftRatingRoutes(TestServer &server)
{
    AuthDirectory *dir = &AuthDirectory::ensure(server);
    using Access = TestServer::Access;
    const QString base = u"/kv/rest/shiftRating"_s;
    server.addRoute(
        Method::Get, base + u"/{employee}/pending/latest"_s,
        [dir](const Request &request) {
            if (auto refused = unlessRatingSession(*dir, request))
                return *refused;
            const auto user = dir->sessionUser(request.user);
            if (!user || request.param(u"employee"_s) != QString::number(user->userId))
                return Response::error(403, u"FORBIDDEN"_s, u"Ratings of another employee"_s);
            // Only ann.ng has a worked shift waiting.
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
        [dir](const Request &request) {
            if (auto refused = unlessRatingSession(*dir, request))
                return *refused;
            if (auto refused = unlessHeader(request, "Content-Type", "application/json"))
                return *refused;
            const QJsonObject rating = QJsonDocument::fromJson(request.body).object();
            if (rating.size() != 11 || !rating[u"shiftId"_s].isDouble())
                return Response::error(400, u"BAD_BODY"_s, u"Expected a rating of a shift"_s);
            const int stars = rating[u"rating"_s].toInt(0);
            if (!rating[u"notWorked"_s].toBool() && (stars < 1 || stars > 5))
                return Response::error(422, u"BAD_RATING"_s, u"A rating is 1 to 5"_s);
            if (rating[u"shiftId"_s].toInteger() != 501)
                return Response::error(409, u"ALREADY_RATED"_s, u"This shift is rated already"_s);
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
            return Response::fixture(u"shiftrating/summary.json"_s);
        },
        Access::Protected);
}

} // namespace kv::testserver
