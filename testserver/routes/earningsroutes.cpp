#include "testserver/routes/routes.h"

#include "testserver/routes/authdirectory.h"
#include "testserver/testserver.h"
#include "testserver/serverclock.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

// A cent per minute of a regular week in the pay-estimate store; past 40 hours half as much again.
constexpr qint64 earningsCentsPerMinute = 25;
constexpr qint64 earningsRegularMinutes = qint64(40) * 60;
// The user's posted week: one 8-hour shift on each of the first five days, ids from 501 on.
constexpr int earningsWeekDays = 5;
constexpr qint64 earningsFirstShiftId = 501;

QJsonObject earningsWeekShift(qint64 id, qint64 owner, qint64 client, const QDate &day)
{
    return QJsonObject{{u"operationId"_s, 0}, {u"id"_s, id}, {u"ownerId"_s, owner},
        {u"startDate"_s, day.toString(Qt::ISODate)}, {u"startTime"_s, u"09:00"_s}, {u"duration"_s, 480},
        {u"jobId"_s, 7}, {u"roleId"_s, 3}, {u"locationId"_s, 11}, {u"house"_s, false}, {u"scheduled"_s, true},
        {u"dayPartId"_s, 1}, {u"regHours"_s, 8.0}, {u"ovtHours"_s, 0.0}, {u"regPay"_s, 0}, {u"ovtPay"_s, 0},
        {u"rtrPay"_s, 0}, {u"minPay"_s, 0}, {u"clientId"_s, client}, {u"special"_s, false}, {u"totalCost"_s, 0},
        {u"temporary"_s, false}, {u"offered"_s, false}, {u"outsideRegularSchedule"_s, false},
        {u"outsideGoodFaithEstimates"_s, false}};
}

// The estimated pay of one day of the pay-estimate store, by weekday (1 = Monday): a regular day's pay, a
// longer Thursday with overtime, declared tips on Wednesday and a correction on Tuesday; nothing at the
// weekend. Days before the server's today are worked (actual), the rest scheduled.
QJsonArray estimatedPayOfDay(const QDate &day, const QDate &today)
{
    QJsonArray out;
    const int weekday = day.dayOfWeek();
    if (weekday > 5)
        return out;
    const bool actual = day < today;
    const QString date = day.toString(Qt::ISODate);
    const auto entry = [&](qint64 amount, const QString &type) {
        out.append(QJsonObject{{u"amount"_s, amount}, {u"date"_s, date}, {u"payType"_s, type}, {u"actual"_s, actual}});
    };
    entry(12000, u"REGULAR"_s);
    if (weekday == 4)
        entry(2250, u"OVERTIME"_s);
    if (weekday == 3)
        entry(1850, u"TIPS"_s);
    if (weekday == 2)
        entry(-500, u"PAY_ADJUSTMENTS"_s);
    return out;
}

} // namespace

void registerEstimatedPayRoutes(TestServer &server)
{
    AuthDirectory *dir = &AuthDirectory::ensure(server);
    server.addRoute(
        Method::Get, u"/kv/rest/shifts/estimated-pay"_s,
        [dir](const Request &request) {
            const auto user = dir->sessionUser(request.user);
            const auto when = [&](const QString &name) {
                return QDateTime::fromString(request.queryValue(name).value_or(QString()), u"yyyy-MM-dd'T'HH:mm:ss"_s);
            };
            const QDateTime start = when(u"start"_s);
            const QDateTime end = when(u"end"_s);
            // Whole days only, at most a month of them.
            if (!user || !start.isValid() || !end.isValid() || start.time() != QTime(0, 0) || end.time() != QTime(0, 0)
                || end <= start || start.daysTo(end) > 31)
                return Response::error(400, u"BAD_QUERY"_s, u"Expected a start and an end of whole days"_s);
            const QDate today = serverToday();
            QJsonArray out;
            for (QDate day = start.date(); day < end.date(); day = day.addDays(1))
                for (const QJsonValue &entry : estimatedPayOfDay(day, today))
                    out.append(entry);
            return Response::json(out);
        },
        TestServer::Access::Protected);
}

void registerEarningsRoutes(TestServer &server)
{
    AuthDirectory *dir = &AuthDirectory::ensure(server);
    using Access = TestServer::Access;
    server.addRoute(
        Method::Get, u"/kv/rest/shifts/posted"_s,
        [dir](const Request &request) {
            const auto user = dir->sessionUser(request.user);
            const QDate start
                = QDate::fromString(request.queryValue(u"start"_s).value_or(QString()).left(10), Qt::ISODate);
            if (!user || !start.isValid() || request.queryValue(u"employeeId"_s) != QString::number(user->userId))
                return Response::error(400, u"BAD_QUERY"_s, u"Expected the user's id and a start date"_s);
            QJsonArray week;
            for (int day = 0; day < earningsWeekDays; ++day)
                week.append(earningsWeekShift(
                    earningsFirstShiftId + day, qint64(user->userId), qint64(user->clientId), start.addDays(day)));
            return Response::json(week);
        },
        Access::Protected);
    server.addRoute(
        Method::Post, u"/kv/rest/shifts/cost"_s,
        [dir](const Request &request) {
            const auto user = dir->sessionUser(request.user);
            const QJsonDocument document = QJsonDocument::fromJson(request.body);
            if (!user || !document.isArray())
                return Response::error(400, u"BAD_BODY"_s, u"Expected an array of shifts"_s);
            // The week is priced as a whole, in the order sent, and only as the signed-in user's own.
            QJsonArray out;
            qint64 minutesSoFar = 0;
            for (const QJsonValue &value : document.array()) {
                QJsonObject shift = value.toObject();
                if (shift.value(u"ownerId"_s).toInteger() != user->userId
                    || shift.value(u"clientId"_s).toInteger() != user->clientId)
                    return Response::error(403, u"FORBIDDEN"_s, u"Another employee's or store's shift"_s);
                const qint64 minutes = shift.value(u"duration"_s).toInteger();
                const qint64 overtime = std::clamp(minutesSoFar + minutes - earningsRegularMinutes, qint64(0), minutes);
                shift.insert(u"totalCost"_s,
                    (minutes - overtime) * earningsCentsPerMinute + overtime * earningsCentsPerMinute * 3 / 2);
                minutesSoFar += minutes;
                out.append(shift);
            }
            return Response::json(out);
        },
        Access::Protected);
}

} // namespace kv::testserver
