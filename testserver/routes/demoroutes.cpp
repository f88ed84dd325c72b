#include "testserver/routes/demoroutes.h"

#include "testserver/fixtures.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/routes/routes.h"
#include "testserver/testserver.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

constexpr qint64 demoStoreId = 9100;
constexpr qint64 demoEmployeeId = 502;
/** A store the demo employee also works at, kept apart by its id. */
constexpr qint64 demoOtherStoreId = 9200;
/** The employee permission that shows the store's hidden peers and their shifts. */
constexpr int demoHiddenPeersPermission = 400;

/** Today in the demo store's zone. */
QDate demoToday()
{
    return QDateTime::currentDateTime().toTimeZone(QTimeZone("America/New_York")).date();
}

/** The Monday of the store's current week: the demo's schedule runs from it for four weeks. */
QDate demoWeekStart()
{
    const QDate today = demoToday();
    return today.addDays(1 - today.dayOfWeek());
}

struct DemoShiftTemplate {
    int day; ///< days after the first Monday
    int slot; ///< tells the shifts of one day apart in their ids
    qint64 owner; ///< 0: an open (house) shift
    const char *start;
    int minutes;
    qint64 job;
    qint64 store = demoStoreId;
};

qint64 demoShiftId(int day, int slot)
{
    return 880000 + day * 10 + slot;
}

QJsonObject demoShift(const DemoShiftTemplate &t, const QDate &first)
{
    const double hours = t.minutes / 60.0;
    const int startHour = QString::fromLatin1(t.start).left(2).toInt();
    const int dayPart = startHour < 11 ? 1 : startHour < 16 ? 2 : 3;
    const qint64 pay = qRound64(hours * 1625);
    return QJsonObject{
        {u"operationId"_s, 0},
        {u"id"_s, demoShiftId(t.day, t.slot)},
        {u"ownerId"_s, t.owner},
        {u"startDate"_s, first.addDays(t.day).toString(Qt::ISODate)},
        {u"startTime"_s, QString::fromLatin1(t.start)},
        {u"duration"_s, t.minutes},
        {u"jobId"_s, t.job},
        {u"roleId"_s, 3},
        {u"locationId"_s, 11},
        {u"house"_s, t.owner == 0},
        {u"scheduled"_s, true},
        {u"dayPartId"_s, dayPart},
        {u"regHours"_s, hours},
        {u"ovtHours"_s, 0},
        {u"regPay"_s, pay},
        {u"ovtPay"_s, 0},
        {u"rtrPay"_s, 0},
        {u"minPay"_s, 0},
        {u"clientId"_s, t.store},
        {u"special"_s, false},
        {u"totalCost"_s, pay},
        {u"temporary"_s, false},
        {u"offered"_s, t.owner == 0},
        {u"outsideRegularSchedule"_s, false},
        {u"outsideGoodFaithEstimates"_s, false},
    };
}

// The four weeks from the current Monday: the demo employee's own shifts, coworkers' shifts and open
// shifts of the demo store, in a pattern that repeats each week.
std::vector<DemoShiftTemplate> demoStoreShifts()
{
    std::vector<DemoShiftTemplate> shifts;
    for (int week = 0; week < 4; ++week) {
        const int w = week * 7;
        // Eric (502), cashier.
        shifts.push_back({w + 0, 1, demoEmployeeId, "09:00", 480, 12});
        shifts.push_back({w + 2, 1, demoEmployeeId, "12:00", 360, 12});
        shifts.push_back({w + 4, 1, demoEmployeeId, "16:00", 300, 12});
        if (week % 2 == 0)
            shifts.push_back({w + 5, 1, demoEmployeeId, "10:00", 480, 12});
        // Coworkers.
        shifts.push_back({w + 0, 2, 503, "06:00", 480, 13});
        shifts.push_back({w + 1, 2, 503, "14:00", 420, 12});
        shifts.push_back({w + 3, 2, 504, "07:00", 480, 14});
        shifts.push_back({w + 4, 2, 505, "09:00", 360, 12});
        shifts.push_back({w + 5, 2, 504, "12:00", 420, 14});
        shifts.push_back({w + 6, 2, 505, "10:00", 360, 12});
        shifts.push_back({w + 0, 3, 504, "16:00", 360, 14});
        shifts.push_back({w + 2, 2, 508, "07:00", 300, 12});
        shifts.push_back({w + 2, 3, 507, "17:00", 300, 14});
        // The hidden peer stocks shelves early on the days Eric works.
        shifts.push_back({w + 0, 4, demoHiddenPeerId, "05:00", 360, 13});
        shifts.push_back({w + 2, 4, demoHiddenPeerId, "05:00", 360, 13});
        // Open shifts of the cashier job.
        shifts.push_back({w + 1, 3, 0, "17:00", 240, 12});
        if (week < 2)
            shifts.push_back({w + 6, 3, 0, "08:00", 300, 12});
    }
    return shifts;
}

/** 00:00 of `day` in the store's zone, as the server writes an instant. */
QString demoStoreMidnight(QDate day)
{
    return QDateTime(day, QTime(0, 0), QTimeZone("America/New_York")).toString(Qt::ISODateWithMs);
}

/** The day a range bound names ("yyyy-MM-dd", or a date-time whose day is taken). */
QDate demoDayOf(const std::optional<QString> &text)
{
    return text ? QDate::fromString(text->left(10), Qt::ISODate) : QDate();
}

enum class DemoOwners { askedFor, requester, any };

/** Whether the session's user may see the hidden peer: their profile grants the permission. */
bool demoSeesHiddenPeers(const Request &request, AuthDirectory &directory)
{
    const auto user = directory.sessionUser(request.user);
    if (!user)
        return false;
    const auto bytes = fixture(user->profileFixture);
    if (!bytes)
        return false;
    const QJsonArray permissions = QJsonDocument::fromJson(*bytes)
                                       .object()
                                       .value(u"employeeInfo"_s)
                                       .toObject()
                                       .value(u"employeePermissions"_s)
                                       .toArray();
    return permissions.contains(QJsonValue(demoHiddenPeersPermission));
}

Response demoShiftsInRange(const Request &request, const std::vector<DemoShiftTemplate> &templates, DemoOwners owners,
    AuthDirectory &directory)
{
    const bool hidePeer = !demoSeesHiddenPeers(request, directory);
    const QDate start = demoDayOf(request.queryValue(u"start"));
    const QDate end = demoDayOf(request.queryValue(u"end"));
    if (!start.isValid() || !end.isValid())
        return Response::error(400, u"BAD_RANGE"_s, u"start and end must be dates"_s);
    const auto employee = request.queryValue(u"employeeId");
    const bool everyone = !employee || *employee == u"0"_s || *employee == u"-1"_s;
    const QDate first = demoWeekStart();
    QJsonArray out;
    for (const DemoShiftTemplate &t : templates) {
        const QDate day = first.addDays(t.day);
        // The range ends before its end, as the server's does: a day's range ends at the next midnight.
        if (day < start || day >= end)
            continue;
        const bool mustOwn = owners == DemoOwners::requester || (owners == DemoOwners::askedFor && !everyone);
        if (mustOwn && QString::number(t.owner) != employee.value_or(QString()))
            continue;
        if (hidePeer && t.owner == demoHiddenPeerId)
            continue;
        out.append(demoShift(t, first));
    }
    return Response::json(out);
}

/** A coworker's second-week Friday shift, released to the store: Eric may pick it up. */
constexpr DemoShiftTemplate demoPossiblePickup{11, 5, 505, "15:00", 300, 12};

// A pending release of Eric's second-week Wednesday shift, and a pending swap of his third-week Monday
// shift for a coworker's Thursday shift.
constexpr int releasedDay = 9;
constexpr int swappedDay = 14;
constexpr int swapTargetDay = 17;
/** A coworker's Tuesday shift, offered in a swap for Eric's shift. */
constexpr int swapOfferDay = 15;

QJsonArray demoTradeSources()
{
    return {
        QJsonObject{{u"id"_s, 9501}, {u"clientId"_s, demoStoreId}, {u"ownerId"_s, demoEmployeeId},
            {u"sourceId"_s, demoShiftId(releasedDay, 1)}, {u"tradeDurationMinutes"_s, 0}, {u"type"_s, 0},
            {u"reason"_s, u"Doctor's appointment"_s},
            {u"timeStamp"_s, double(QDateTime::currentSecsSinceEpoch() - 7200)}},
        QJsonObject{{u"id"_s, 9502}, {u"clientId"_s, demoStoreId}, {u"ownerId"_s, demoEmployeeId},
            {u"sourceId"_s, demoShiftId(swappedDay, 1)}, {u"tradeDurationMinutes"_s, 480}, {u"type"_s, 1},
            {u"reason"_s, u"Family visit"_s}, {u"timeStamp"_s, double(QDateTime::currentSecsSinceEpoch() - 3600)}},
        // The coworker's release that makes the possible pick-up an open shift of the list.
        QJsonObject{{u"id"_s, 9503}, {u"clientId"_s, demoStoreId}, {u"ownerId"_s, demoPossiblePickup.owner},
            {u"sourceId"_s, demoShiftId(demoPossiblePickup.day, demoPossiblePickup.slot)},
            {u"tradeDurationMinutes"_s, 0}, {u"type"_s, 0}, {u"reason"_s, u"Exam week"_s},
            {u"timeStamp"_s, double(QDateTime::currentSecsSinceEpoch() - 9000)}},
    };
}

QJsonArray demoTradeTargets()
{
    return {
        QJsonObject{{u"id"_s, 9601}, {u"tradeId"_s, 9501}, {u"targetId"_s, 503}, {u"decision"_s, 0},
            {u"targetType"_s, 0}, {u"accepted"_s, 0}, {u"ownerId"_s, 503}, {u"clientId"_s, demoStoreId},
            {u"reason"_s, u""_s}, {u"timeStamp"_s, double(QDateTime::currentSecsSinceEpoch() - 5400)}},
        QJsonObject{{u"id"_s, 9602}, {u"tradeId"_s, 9502}, {u"targetId"_s, demoShiftId(swapTargetDay, 2)},
            {u"decision"_s, 0}, {u"targetType"_s, 1}, {u"accepted"_s, 1}, {u"ownerId"_s, 504},
            {u"clientId"_s, demoStoreId}, {u"reason"_s, u""_s},
            {u"timeStamp"_s, double(QDateTime::currentSecsSinceEpoch() - 1800)}},
    };
}

constexpr qint64 demoHour = 3600;
constexpr qint64 demoDay = 24 * demoHour;

QString demoIsoInstant(qint64 secondsAgo)
{
    return QDateTime::currentDateTimeUtc().addSecs(-secondsAgo).toString(u"yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"_s);
}

/**
 * The demo store's employees with no shift on any day from `start` up to `end` (store date-times);
 * the hidden peer only for those who may see them.
 */
Response demoNonWorking(
    const Request &request, const std::vector<DemoShiftTemplate> &templates, AuthDirectory &directory)
{
    const QDateTime start = QDateTime::fromString(request.param(u"start"_s), Qt::ISODate);
    const QDateTime end = QDateTime::fromString(request.param(u"end"_s), Qt::ISODate);
    if (!start.isValid() || !end.isValid() || end <= start)
        return Response::error(400, u"BAD_RANGE"_s, u"start and end must be date-times, start first"_s);
    const QDate first = demoWeekStart();
    QSet<qint64> working;
    for (const DemoShiftTemplate &t : templates) {
        const QDate day = first.addDays(t.day);
        if (day >= start.date() && day < end.date())
            working.insert(t.owner);
    }
    const bool hidePeer = !demoSeesHiddenPeers(request, directory);
    QJsonArray out;
    for (const QJsonValue &value : fixtureArray(u"demo/employees.json"_s)) {
        const qint64 id = value.toObject().value(u"id"_s).toInteger();
        if (!working.contains(id) && !(hidePeer && id == demoHiddenPeerId))
            out.append(id);
    }
    return Response::json(out);
}

// Eric also works a Thursday evening at the harbour store each week, which keeps its own clock.
std::vector<DemoShiftTemplate> demoOtherStoreShifts()
{
    std::vector<DemoShiftTemplate> shifts;
    for (int week = 0; week < 4; ++week)
        shifts.push_back({week * 7 + 3, 4, demoEmployeeId, "18:00", 240, 12, demoOtherStoreId});
    return shifts;
}

void registerDemoSchedule(TestServer &server)
{
    using Access = TestServer::Access;
    AuthDirectory *directory = &AuthDirectory::ensure(server);
    const auto store = std::make_shared<const std::vector<DemoShiftTemplate>>(demoStoreShifts());
    auto elsewhere = std::make_shared<std::vector<DemoShiftTemplate>>(demoOtherStoreShifts());

    server.addRoute(
        Method::Get, u"/kv/rest/shifts/posted"_s,
        [store, directory](
            const Request &request) { return demoShiftsInRange(request, *store, DemoOwners::askedFor, *directory); },
        Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/shifts/pending-shifts"_s,
        [store, directory](
            const Request &request) { return demoShiftsInRange(request, *store, DemoOwners::askedFor, *directory); },
        Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/shifts/posted/other-stores"_s,
        [elsewhere, directory](const Request &request) {
            return demoShiftsInRange(request, *elsewhere, DemoOwners::requester, *directory);
        },
        Access::Protected);
    // A coworker's released shift Eric may pick up.
    server.addRoute(
        Method::Get, u"/kv/rest/shifts/possible-pickups"_s,
        [directory](const Request &request) {
            return demoShiftsInRange(request, {demoPossiblePickup}, DemoOwners::any, *directory);
        },
        Access::Protected);
    // Offers of the open shifts ahead, open and by period alike.
    const auto offers = [store](const Request &) {
        QJsonArray list;
        qint64 offerId = 8801;
        for (const DemoShiftTemplate &t : *store) {
            if (t.owner != 0)
                continue;
            list.append(QJsonObject{{u"id"_s, offerId++}, {u"clientId"_s, demoStoreId},
                {u"shiftId"_s, demoShiftId(t.day, t.slot)}, {u"reason"_s, u"Short on the evening rush"_s},
                {u"reasonType"_s, u"VOLUNTARY"_s}, {u"createdBy"_s, 501}, {u"active"_s, true},
                {u"otherEmployeeOffersCount"_s, 1}});
        }
        return Response::json(list);
    };
    server.addRoute(Method::Get, u"/kv/rest/offers"_s, offers, Access::Protected);
    server.addRoute(Method::Get, u"/kv/rest/offers/all"_s, offers, Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/trades/sources"_s, [](const Request &) { return Response::json(demoTradeSources()); },
        Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/trades/targets"_s, [](const Request &) { return Response::json(demoTradeTargets()); },
        Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/trades/shifts"_s,
        [store](const Request &) {
            const QDate first = demoWeekStart();
            QJsonArray shifts;
            for (const DemoShiftTemplate &t : *store) {
                const qint64 id = demoShiftId(t.day, t.slot);
                if (id == demoShiftId(swapTargetDay, 2) || id == demoShiftId(releasedDay, 1)
                    || id == demoShiftId(swappedDay, 1) || id == demoShiftId(swapOfferDay, 2))
                    shifts.append(demoShift(t, first));
            }
            shifts.append(demoShift(demoPossiblePickup, first));
            return Response::json(shifts);
        },
        Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/shifts/non-working/{start}/{end}"_s,
        [store, directory](const Request &request) { return demoNonWorking(request, *store, *directory); },
        Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/employee/hidden-peers"_s,
        [](const Request &) { return Response::json(QJsonArray{demoHiddenPeerId}); }, Access::Protected);
    // Approved time off: the whole Friday of the third week, from the store's midnight to the next, written
    // as the server writes instants (milliseconds and the store's offset).
    server.addRoute(
        Method::Get, u"/kv/rest/timeoff/range/by-employee"_s,
        [](const Request &request) {
            const QDate start = demoDayOf(request.queryValue(u"start"));
            const QDate end = demoDayOf(request.queryValue(u"end"));
            if (!start.isValid() || !end.isValid() || end < start)
                return Response::error(400, u"BAD_RANGE"_s, u"start and end must be dates in order"_s);
            const QDate off = demoWeekStart().addDays(18);
            if (off < start || off > end)
                return Response::json(QJsonArray());
            return Response::json(QJsonArray{QJsonObject{{u"id"_s, 9701}, {u"startDateTime"_s, demoStoreMidnight(off)},
                {u"endDateTime"_s, demoStoreMidnight(off.addDays(1))}, {u"requestType"_s, 1}}});
        },
        Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/timeoff/dayparts/current-employee"_s,
        [](const Request &) { return Response::json(QJsonArray()); }, Access::Protected);

    // Two store messages: one seen yesterday, one posted this morning and still unread.
    registerBroadcastMessageRoutes(server,
        QJsonArray{
            QJsonObject{{u"id"_s, 61}, {u"msgContent"_s, u"The holiday hours are up on the board by the break room."_s},
                {u"msgName"_s, u"Holiday hours"_s}, {u"msgType"_s, 0}, {u"clientId"_s, demoStoreId},
                {u"createdDate"_s, demoIsoInstant(2 * demoDay)}, {u"posterId"_s, 501}, {u"expirationDate"_s, u""_s},
                {u"msgActiveId"_s, 1}},
            QJsonObject{{u"id"_s, 62},
                {u"msgContent"_s, u"A delivery comes in at 7:00 tomorrow. The morning shift helps unload it."_s},
                {u"msgName"_s, u"Early delivery tomorrow"_s}, {u"msgType"_s, 1}, {u"clientId"_s, demoStoreId},
                {u"createdDate"_s, demoIsoInstant(3 * demoHour)}, {u"posterId"_s, 501}, {u"expirationDate"_s, u""_s},
                {u"msgActiveId"_s, 1}}},
        demoIsoInstant(demoDay));
}

} // namespace

std::vector<DemoTradeShift> demoTradeShifts()
{
    std::vector<DemoShiftTemplate> all = demoStoreShifts();
    const auto elsewhere = demoOtherStoreShifts();
    all.insert(all.end(), elsewhere.begin(), elsewhere.end());
    all.push_back(demoPossiblePickup);
    std::vector<DemoTradeShift> out;
    out.reserve(all.size());
    for (const DemoShiftTemplate &t : all)
        out.push_back({demoShiftId(t.day, t.slot), t.owner, t.minutes});
    return out;
}

std::vector<std::pair<qint64, qint64>> demoSwapTargets()
{
    std::vector<std::pair<qint64, qint64>> out;
    for (const QJsonValue &value : demoTradeTargets()) {
        const QJsonObject target = value.toObject();
        if (target.value(u"targetType"_s).toInt() == 1) // a swap names the coworker's shift
            out.emplace_back(target.value(u"tradeId"_s).toInteger(), target.value(u"targetId"_s).toInteger());
    }
    return out;
}

void registerDemoRoutes(TestServer &server)
{
    // The demo store's accounts; their passwords are the demo's settings.
    AuthDirectory &directory = AuthDirectory::ensure(server);
    for (const QJsonValue &entry : fixtureArray(u"demo/accounts.json"_s)) {
        AuthUser user = AuthUser::fromJson(entry.toObject());
        if (!user.username.isEmpty() && !user.password.isEmpty())
            directory.addUser(std::move(user));
    }

    using Access = TestServer::Access;
    server.addFixtureRoute(Method::Get, u"/kv/rest/client/employees"_s, u"demo/employees.json"_s, Access::Protected);
    server.addFixtureRoute(
        Method::Get, u"/kv/rest/client/employee-jobs"_s, u"demo/employee-jobs.json"_s, Access::Protected);
    server.addFixtureRoute(
        Method::Get, u"/kv/rest/client/schedule-config"_s, u"demo/schedule-config.json"_s, Access::Protected);

    registerDemoSchedule(server);
    registerDemoPopUps(server);

    // Signing out ends the access token the request carries.
    TestServer *srv = &server;
    server.addRoute(Method::Get, u"/kv/rest/auth/logout/"_s, [srv](const Request &request) {
        const QString token = QString::fromUtf8(request.header("Authorization"));
        if (!token.isEmpty())
            srv->tokens().revokeToken(token);
        return Response::empty();
    });
}

} // namespace kv::testserver
