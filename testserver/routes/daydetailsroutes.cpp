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

    // The trade writes a day offers are served with the trade flows' routes, which check whose shift it is.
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
}

} // namespace kv::testserver
