#include "testserver/routes/routes.h"

#include "testserver/fixtures.h"
#include "testserver/testserver.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

/** A path id the server knows: a positive decimal number. */
bool isDetailsId(const QString &text)
{
    bool ok = false;
    return text.toLongLong(&ok) > 0 && ok;
}

Response badDetailsId()
{
    return Response::error(400, u"BAD_ID"_s, u"The id must be a number"_s);
}

/** A range end as the day details send it: "yyyy-MM-dd'T'HH:mm:ss", with or without a zone offset. */
QDateTime detailsRangeEnd(const QString &text)
{
    QDateTime value = QDateTime::fromString(text, Qt::ISODate);
    return value.isValid() && text.size() >= 19 ? value : QDateTime();
}

} // namespace

void registerDayDetailsRoutes(TestServer &server)
{
    using Access = TestServer::Access;

    server.addRoute(
        Method::Post, u"/kv/rest/shifts/{shiftId}/pickup"_s,
        [](const Request &request) {
            if (!isDetailsId(request.param(u"shiftId"_s)))
                return badDetailsId();
            const QJsonObject body = QJsonDocument::fromJson(request.body).object();
            if (!body.value(u"reason"_s).isString())
                return Response::error(400, u"BAD_REQUEST"_s, u"A pick-up needs a reason"_s);
            return Response::empty();
        },
        Access::Protected);
    server.addRoute(
        Method::Delete, u"/kv/rest/shifts/{shiftId}/cancel"_s,
        [](const Request &request) {
            return isDetailsId(request.param(u"shiftId"_s)) ? Response::empty() : badDetailsId();
        },
        Access::Protected);
    server.addRoute(
        Method::Post, u"/kv/rest/shifts/{shiftId}/swap"_s,
        [](const Request &request) {
            if (!isDetailsId(request.param(u"shiftId"_s))
                || !isDetailsId(request.queryValue(u"swapShiftId").value_or(QString())))
                return badDetailsId();
            if (!request.body.isEmpty())
                return Response::error(400, u"BAD_REQUEST"_s, u"A swap is sent in the query"_s);
            return Response::empty();
        },
        Access::Protected);
    server.addRoute(
        Method::Post, u"/kv/rest/shifts/swap/{tradeId}/accept"_s,
        [](const Request &request) {
            const QString tradeId = request.param(u"tradeId"_s);
            if (!isDetailsId(tradeId))
                return badDetailsId();
            // The body repeats the trade id as a bare number.
            if (request.body.trimmed() != tradeId.toLatin1())
                return Response::error(400, u"BAD_REQUEST"_s, u"The body must be the trade id"_s);
            return Response::empty();
        },
        Access::Protected);
    server.addRoute(
        Method::Post, u"/kv/rest/shifts/{shiftId}/release"_s,
        [](const Request &request) {
            if (!isDetailsId(request.param(u"shiftId"_s)))
                return badDetailsId();
            if (!QJsonDocument::fromJson(request.body).object().value(u"reason"_s).isString())
                return Response::error(400, u"BAD_REQUEST"_s, u"A release needs a reason"_s);
            return Response::empty();
        },
        Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/shifts/non-working/{start}/{end}"_s,
        [](const Request &request) {
            const QDateTime start = detailsRangeEnd(request.param(u"start"_s));
            const QDateTime end = detailsRangeEnd(request.param(u"end"_s));
            if (!start.isValid() || !end.isValid() || end <= start)
                return Response::error(400, u"BAD_RANGE"_s, u"start and end must be date-times, start first"_s);
            // The posted fixture's shifts of offset 0 fall on the day asked for.
            QList<qint64> working;
            for (const QJsonValue &value : fixtureArray(u"schedule/posted-shifts.json"_s)) {
                const QJsonObject shift = value.toObject();
                if (shift.value(u"dayOffset"_s).toInt() == 0)
                    working.append(shift.value(u"ownerId"_s).toInteger());
            }
            QJsonArray out;
            for (const QJsonValue &value : fixtureArray(u"client/employees.json"_s)) {
                const qint64 id = value.toObject().value(u"id"_s).toInteger();
                if (!working.contains(id))
                    out.append(id);
            }
            return Response::json(out);
        },
        Access::Protected);
    for (const QString &verb : {u"accept"_s, u"reject"_s}) {
        server.addRoute(
            Method::Post, u"/kv/rest/offers/{offerId}/"_s + verb,
            [](const Request &request) {
                return isDetailsId(request.param(u"offerId"_s)) ? Response::empty() : badDetailsId();
            },
            Access::Protected);
    }
}

} // namespace kv::testserver
