#include "testserver/routes/demoroutes.h"
#include "testserver/routes/demomessages.h"
#include "testserver/routes/olderapprovals.h"

#include "testserver/fixtures.h"
#include "testserver/routes/approvaldetailroutes.h"
#include "testserver/routes/approvalinbox.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/routes/demostate.h"
#include "testserver/routes/demostorelogs.h"
#include "testserver/routes/preferencebook.h"
#include "testserver/routes/rosterstore.h"
#include "testserver/routes/routes.h"
#include "testserver/routes/todobook.h"
#include "testserver/routes/tradeshiftbook.h"
#include "testserver/routes/demostaffphotos.h"
#include "testserver/testserver.h"
#include "testserver/serverclock.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTimeZone>

#include <algorithm>
#include <iterator>
#include <optional>

using namespace Qt::StringLiterals;

namespace kv::testserver {

QDate demoToday()
{
    return serverToday();
}

int demoStoreWeekStart()
{
    // Both demo profiles are of the one store; the employee's is read once.
    static const int weekStart = [] {
        const auto bytes = fixture(u"demo/employee-profile.json"_s);
        const int day = bytes ? QJsonDocument::fromJson(*bytes).object().value(u"weekStart"_s).toInt() : 0;
        return day >= 1 && day <= 7 ? day : 2;
    }();
    return weekStart;
}

QDate demoWeekStart()
{
    const QDate today = demoToday();
    // The store counts weekdays from Sunday (1), Qt from Monday (1).
    const int firstDay = demoStoreWeekStart() == 1 ? 7 : demoStoreWeekStart() - 1;
    return today.addDays(-((today.dayOfWeek() - firstDay + 7) % 7));
}

QDate demoShiftDay(int day)
{
    const QDate weekStart = demoWeekStart();
    const int weekday = day % 7 + 1; // Qt's, from the pattern's Monday
    return weekStart.addDays(qint64(day / 7) * 7 + (weekday - weekStart.dayOfWeek() + 7) % 7);
}

namespace {

constexpr qint64 demoStoreId = 9100;
constexpr qint64 demoEmployeeId = 502;
/** A store the demo employee also works at, kept apart by its id. */
constexpr qint64 demoOtherStoreId = 9200;
/** The employee permission that shows the store's hidden peers and their shifts. */
constexpr int demoHiddenPeersPermission = 400;

struct DemoShiftTemplate {
    int day; ///< the pattern's day: days after a Monday, placed in the store's weeks by demoShiftDay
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

/**
 * Whether `t` is an open shift offered to the store's employees: only from the store's today on, as an open
 * shift of a day gone by can no longer be taken. The offers route lists the same shifts.
 */
bool demoOffered(const DemoShiftTemplate &t, const QDate &today)
{
    return t.owner == 0 && demoShiftDay(t.day) >= today;
}

QJsonObject demoShift(const DemoShiftTemplate &t, const QDate &today)
{
    const double hours = t.minutes / 60.0;
    const int startHour = QString::fromLatin1(t.start).left(2).toInt();
    const int dayPart = startHour < 11 ? 1 : startHour < 16 ? 2 : 3;
    const qint64 pay = qRound64(hours * 1625);
    return QJsonObject{
        {u"operationId"_s, 0},
        {u"id"_s, demoShiftId(t.day, t.slot)},
        {u"ownerId"_s, t.owner},
        {u"startDate"_s, demoShiftDay(t.day).toString(Qt::ISODate)},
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
        {u"offered"_s, demoOffered(t, today)},
        {u"outsideRegularSchedule"_s, false},
        {u"outsideGoodFaithEstimates"_s, false},
    };
}

// The store's four weeks from its current one: the demo employee's own shifts, coworkers' shifts and open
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
    AuthDirectory &directory, const QJsonArray &extra = {}, const DemoState *state = nullptr)
{
    // Shifts that changed hands by an approved trade.
    QHash<qint64, qint64> newOwners;
    if (state)
        for (const QJsonValue &moved : state->records(demoShiftOwnersList.toString()))
            newOwners.insert(moved[u"shiftId"_s].toInteger(), moved[u"ownerId"_s].toInteger());
    const bool hidePeer = !demoSeesHiddenPeers(request, directory);
    const QDate start = demoDayOf(request.queryValue(u"start"));
    const QDate end = demoDayOf(request.queryValue(u"end"));
    if (!start.isValid() || !end.isValid())
        return Response::error(400, u"BAD_RANGE"_s, u"start and end must be dates"_s);
    const auto employee = request.queryValue(u"employeeId");
    const bool everyone = !employee || *employee == u"0"_s || *employee == u"-1"_s;
    const QDate today = demoToday();
    QJsonArray out;
    for (DemoShiftTemplate t : templates) {
        t.owner = newOwners.value(demoShiftId(t.day, t.slot), t.owner);
        const QDate day = demoShiftDay(t.day);
        // The range ends before its end, as the server's does: a day's range ends at the next midnight.
        if (day < start || day >= end)
            continue;
        const bool mustOwn = owners == DemoOwners::requester || (owners == DemoOwners::askedFor && !everyone);
        if (mustOwn && QString::number(t.owner) != employee.value_or(QString()))
            continue;
        if (hidePeer && t.owner == demoHiddenPeerId)
            continue;
        out.append(demoShift(t, today));
    }
    for (const QJsonValue &value : extra) {
        const QJsonObject shift = value.toObject();
        const QDate day = QDate::fromString(shift.value(u"startDate"_s).toString(), Qt::ISODate);
        if (day >= start && day < end
            && (everyone || QString::number(shift.value(u"ownerId"_s).toInteger()) == *employee))
            out.append(shift);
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
/**
 * Two coworkers ask Eric to swap his second-week Monday shift for one of theirs: the first a Saturday
 * when Eric already works (the screen warns of the overlap), the second the Tuesday after.
 */
constexpr int askedDay = 7;
constexpr DemoShiftTemplate demoSwapRequests[]{{19, 2, 504, "12:00", 420, 14}, {8, 2, 503, "14:00", 420, 12}};

QJsonObject demoTradeSource(
    qint64 id, qint64 owner, qint64 shiftId, qint64 minutes, qint64 type, const QString &reason, qint64 secondsAgo)
{
    return QJsonObject{{u"id"_s, id}, {u"clientId"_s, demoStoreId}, {u"ownerId"_s, owner}, {u"sourceId"_s, shiftId},
        {u"tradeDurationMinutes"_s, minutes}, {u"type"_s, type}, {u"reason"_s, reason},
        {u"timeStamp"_s, double(serverNowSecs() - secondsAgo)}};
}

QJsonObject demoTradeTarget(qint64 id, qint64 tradeId, qint64 targetId, qint64 owner, bool swap, qint64 accepted,
    const QString &reason, qint64 secondsAgo)
{
    return QJsonObject{{u"id"_s, id}, {u"tradeId"_s, tradeId}, {u"targetId"_s, targetId}, {u"decision"_s, 0},
        {u"targetType"_s, swap ? 1 : 0}, {u"accepted"_s, accepted}, {u"ownerId"_s, owner}, {u"clientId"_s, demoStoreId},
        {u"reason"_s, reason}, {u"timeStamp"_s, double(serverNowSecs() - secondsAgo)}};
}

// The trades the run starts with: Eric's release taken by a coworker, his swap taken by another, a
// coworker's release he may pick up, and two coworkers asking him to swap the same shift.
QJsonArray demoTradeSources()
{
    return {
        demoTradeSource(9501, demoEmployeeId, demoShiftId(releasedDay, 1), 0, 0, u"Doctor's appointment"_s, 7200),
        demoTradeSource(9502, demoEmployeeId, demoShiftId(swappedDay, 1), 480, 1, u"Family visit"_s, 3600),
        demoTradeSource(9503, demoPossiblePickup.owner, demoShiftId(demoPossiblePickup.day, demoPossiblePickup.slot), 0,
            1, u"Exam week"_s, 9000),
        // The swaps two coworkers ask of Eric.
        demoTradeSource(9504, demoSwapRequests[0].owner, demoShiftId(demoSwapRequests[0].day, demoSwapRequests[0].slot),
            420, 1, u"Family wedding on Saturday"_s, 4800),
        demoTradeSource(9505, demoSwapRequests[1].owner, demoShiftId(demoSwapRequests[1].day, demoSwapRequests[1].slot),
            420, 1, u"Class moved to Tuesday"_s, 4200),
    };
}

QJsonArray demoTradeTargets()
{
    const QString notAnswered = demoSwapNotAnswered.toString();
    return {
        demoTradeTarget(9601, 9501, 503, 503, false, 0, QString(), 5400),
        demoTradeTarget(9602, 9502, demoShiftId(swapTargetDay, 2), 504, true, 1, QString(), 1800),
        demoTradeTarget(9603, 9504, demoShiftId(askedDay, 1), demoEmployeeId, true, 0, notAnswered, 4800),
        demoTradeTarget(9604, 9505, demoShiftId(askedDay, 1), demoEmployeeId, true, 0, notAnswered, 4200),
    };
}

/** The open shifts' offers are numbered from here, in the order of the store's shifts. */
constexpr qint64 demoFirstOfferId = 8801;
/** The offers the demo employee accepted during the run: taken, so no longer offered. */
constexpr QLatin1StringView demoTakenOffersList("offers/taken");

constexpr qint64 demoHour = 3600;
constexpr qint64 demoDay = 24 * demoHour;

QString demoIsoInstant(qint64 secondsAgo)
{
    return serverNow().addSecs(-secondsAgo).toString(u"yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"_s);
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
    const QTimeZone zone("America/New_York");
    QSet<qint64> working;
    // Whoever has a shift that meets the span works then: a day part asks for its hours, a day for its 24.
    for (const DemoShiftTemplate &t : templates) {
        const QDateTime from(demoShiftDay(t.day), QTime::fromString(QString::fromLatin1(t.start), u"HH:mm"_s), zone);
        const QDateTime to = from.addSecs(qint64(t.minutes) * 60);
        if (from < end && to > start)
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

/** Every shift the demo serves: its own store's four weeks, the other store's, the one to pick up. */
std::vector<DemoShiftTemplate> demoAllShifts()
{
    std::vector<DemoShiftTemplate> all = demoStoreShifts();
    const auto elsewhere = demoOtherStoreShifts();
    all.insert(all.end(), elsewhere.begin(), elsewhere.end());
    all.push_back(demoPossiblePickup);
    return all;
}

/** The employee the request's token belongs to; -1 for none. */
qint64 demoCaller(const Request &request, AuthDirectory &directory)
{
    const auto user = directory.sessionUser(request.user);
    return user ? qint64(user->userId) : -1;
}

/** The shifts in the run's trades: each trade's own shift and each coworker's shift a swap asks for. */
QSet<qint64> demoTradedShiftIds(const DemoState &state)
{
    QSet<qint64> ids;
    for (const QJsonValue &value : state.records(demoTradeSourcesList.toString()))
        ids.insert(value.toObject().value(u"sourceId"_s).toInteger());
    for (const QJsonValue &value : state.records(demoTradeTargetsList.toString()))
        if (value.toObject().value(u"targetType"_s).toInt() == 1)
            ids.insert(value.toObject().value(u"targetId"_s).toInteger());
    return ids;
}

/** Coworkers' released shifts that wait for someone to pick them up: not asked for yet, and not a swap. */
std::vector<DemoShiftTemplate> demoOpenReleases(
    const DemoState &state, const std::vector<DemoShiftTemplate> &all, qint64 caller)
{
    const QJsonArray targets = state.records(demoTradeTargetsList.toString());
    QSet<qint64> open;
    for (const QJsonValue &value : state.records(demoTradeSourcesList.toString())) {
        const QJsonObject source = value.toObject();
        const qint64 owner = source.value(u"ownerId"_s).toInteger();
        if (owner == caller || owner == -1)
            continue;
        bool answered = false;
        for (const QJsonValue &target : targets) {
            const QJsonObject t = target.toObject();
            answered = answered
                || (t.value(u"tradeId"_s).toInteger() == source.value(u"id"_s).toInteger()
                    && (t.value(u"targetType"_s).toInt() == 1 || t.value(u"decision"_s).toInt() == 0));
        }
        if (!answered)
            open.insert(source.value(u"sourceId"_s).toInteger());
    }
    std::vector<DemoShiftTemplate> out;
    std::ranges::copy_if(all, std::back_inserter(out),
        [&](const DemoShiftTemplate &t) { return t.owner != 0 && open.contains(demoShiftId(t.day, t.slot)); });
    return out;
}

/**
 * The coworkers' shifts of the same job a shift may be swapped with: from today on, not in a trade
 * already, and the hidden peer's only for those who may see them.
 */
Response demoPossibleSwaps(const Request &request, const std::vector<DemoShiftTemplate> &store, const DemoState &state,
    AuthDirectory &directory)
{
    const qint64 shiftId = request.param(u"shiftId"_s).toLongLong();
    const auto mine = std::ranges::find_if(
        store, [shiftId](const DemoShiftTemplate &t) { return demoShiftId(t.day, t.slot) == shiftId; });
    if (mine == store.end())
        return Response::json(QJsonArray());
    const QSet<qint64> traded = demoTradedShiftIds(state);
    const bool hidePeer = !demoSeesHiddenPeers(request, directory);
    const QDate today = demoToday();
    QJsonArray out;
    for (const DemoShiftTemplate &t : store) {
        const qint64 id = demoShiftId(t.day, t.slot);
        if (t.owner == 0 || t.owner == mine->owner || t.job != mine->job || demoShiftDay(t.day) < today
            || traded.contains(id) || (hidePeer && t.owner == demoHiddenPeerId))
            continue;
        out.append(demoShift(t, today));
    }
    return Response::json(out);
}

void registerDemoSchedule(TestServer &server)
{
    using Access = TestServer::Access;
    AuthDirectory *directory = &AuthDirectory::ensure(server);
    DemoState *state = &DemoState::ensure(server);
    state->seed(demoTradeSourcesList.toString(), demoTradeSources());
    state->seed(demoTradeTargetsList.toString(), demoTradeTargets());
    const auto store = std::make_shared<const std::vector<DemoShiftTemplate>>(demoStoreShifts());
    auto elsewhere = std::make_shared<std::vector<DemoShiftTemplate>>(demoOtherStoreShifts());
    const auto all = std::make_shared<const std::vector<DemoShiftTemplate>>(demoAllShifts());

    server.addRoute(
        Method::Get, u"/kv/rest/shifts/posted"_s,
        [store, directory, state](const Request &request) {
            return demoShiftsInRange(request, *store, DemoOwners::askedFor, *directory, {}, state);
        },
        Access::Protected);
    // The manager's roster also lists today's shifts of the other schedules.
    server.addRoute(
        Method::Get, u"/kv/rest/shifts/pending-shifts"_s,
        [store, directory, state, srv = &server](const Request &request) {
            return demoShiftsInRange(request, *store, DemoOwners::askedFor, *directory,
                demoKeptRosterShifts(*srv, demoToday(), demoStoreId), state);
        },
        Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/shifts/posted/other-stores"_s,
        [elsewhere, directory](const Request &request) {
            return demoShiftsInRange(request, *elsewhere, DemoOwners::requester, *directory);
        },
        Access::Protected);
    // Coworkers' released shifts Eric may pick up, while nobody has asked for them.
    server.addRoute(
        Method::Get, u"/kv/rest/shifts/possible-pickups"_s,
        [all, state, directory](const Request &request) {
            const auto open = demoOpenReleases(*state, *all, demoCaller(request, *directory));
            return demoShiftsInRange(request, open, DemoOwners::any, *directory);
        },
        Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/shifts/{shiftId}/possible-swaps"_s,
        [store, state, directory](
            const Request &request) { return demoPossibleSwaps(request, *store, *state, *directory); },
        Access::Protected);
    // Offers of the open shifts ahead, open and by period alike. Every open shift keeps its offer's id,
    // so the ids stay the same from day to day of the demo's weeks.
    const auto offers = [store, state](const Request &) {
        QJsonArray list;
        qint64 offerId = demoFirstOfferId;
        const QJsonArray taken = state->records(demoTakenOffersList.toString());
        const QDate today = demoToday();
        for (const DemoShiftTemplate &t : *store) {
            if (t.owner != 0)
                continue;
            // An accepted offer is no longer offered for the rest of the run, nor a shift of a day gone by.
            if (taken.contains(QJsonValue(offerId)) || !demoOffered(t, today)) {
                ++offerId;
                continue;
            }
            list.append(QJsonObject{{u"id"_s, offerId++}, {u"clientId"_s, demoStoreId},
                {u"shiftId"_s, demoShiftId(t.day, t.slot)}, {u"reason"_s, u"Short on the evening rush"_s},
                {u"reasonType"_s, u"VOLUNTARY"_s}, {u"createdBy"_s, 501}, {u"active"_s, true},
                {u"otherEmployeeOffersCount"_s, 1}});
        }
        return Response::json(list);
    };
    server.addRoute(Method::Get, u"/kv/rest/offers"_s, offers, Access::Protected);
    server.addRoute(Method::Get, u"/kv/rest/offers/all"_s, offers, Access::Protected);
    // Answers go to the demo's offers by their own ids, as the server takes them. An accepted offer hands
    // its open shift to the employee who took it, as an approved trade hands a shift over.
    const auto answer = [store, state, directory](const Request &request, bool accept) {
        bool whole = false;
        const qint64 id = request.param(u"offerId"_s).toLongLong(&whole);
        std::optional<qint64> shiftId;
        qint64 offerId = demoFirstOfferId;
        for (const DemoShiftTemplate &t : *store)
            if (t.owner == 0 && offerId++ == id)
                shiftId = demoShiftId(t.day, t.slot);
        if (!whole || !shiftId)
            return Response::error(404, u"OFFER_NOT_FOUND"_s, u"No such offer"_s);
        const qint64 taker = demoCaller(request, *directory);
        const bool gone = state->change([id, accept, &shiftId, taker](DemoState::Lists &lists, auto) {
            QJsonArray &taken = lists[demoTakenOffersList.toString()];
            if (taken.contains(QJsonValue(id)))
                return true;
            if (accept) {
                taken.append(id);
                lists[demoShiftOwnersList.toString()].append(
                    QJsonObject{{u"shiftId"_s, *shiftId}, {u"ownerId"_s, taker}});
            }
            return false;
        });
        if (gone)
            return Response::error(404, u"OFFER_NOT_FOUND"_s, u"This offer was already taken"_s);
        return Response::empty();
    };
    server.addRoute(
        Method::Post, u"/kv/rest/offers/{offerId}/accept"_s,
        [answer](const Request &request) { return answer(request, true); }, Access::Protected);
    server.addRoute(
        Method::Post, u"/kv/rest/offers/{offerId}/reject"_s,
        [answer](const Request &request) { return answer(request, false); }, Access::Protected);
    // The trades as the run has kept them, with the shifts they involve.
    server.addRoute(
        Method::Get, u"/kv/rest/trades/sources"_s,
        [state](const Request &) { return Response::json(state->records(demoTradeSourcesList.toString())); },
        Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/trades/targets"_s,
        [state](const Request &) { return Response::json(state->records(demoTradeTargetsList.toString())); },
        Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/trades/shifts"_s,
        [all, state](const Request &) {
            const QSet<qint64> traded = demoTradedShiftIds(*state);
            const QDate today = demoToday();
            QJsonArray shifts;
            for (const DemoShiftTemplate &t : *all)
                if (traded.contains(demoShiftId(t.day, t.slot)))
                    shifts.append(demoShift(t, today));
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
            const QDate off = demoShiftDay(18);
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
    const std::vector<DemoShiftTemplate> all = demoAllShifts();
    std::vector<DemoTradeShift> out;
    out.reserve(all.size());
    for (const DemoShiftTemplate &t : all)
        out.push_back({demoShiftId(t.day, t.slot), t.owner, t.minutes, t.store});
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
    server.addRoute(
        Method::Get, u"/kv/rest/client/employees"_s,
        [](const Request &request) {
            // The demo store keeps no former employees.
            if (request.queryValue(u"active") == u"false"_s)
                return Response::json(QJsonArray());
            return Response::fixture(u"demo/employees.json"_s);
        },
        Access::Protected);
    server.addFixtureRoute(
        Method::Get, u"/kv/rest/client/employee-jobs"_s, u"demo/employee-jobs.json"_s, Access::Protected);
    server.addFixtureRoute(
        Method::Get, u"/kv/rest/client/schedule-config"_s, u"demo/schedule-config.json"_s, Access::Protected);

    registerDemoSchedule(server);
    addDemoTradeShifts(server);
    registerDemoRosterRoutes(server, &demoToday, demoStoreId);
    registerDemoOlderRoster(server);
    registerDemoOlderSchedule(server);
    registerDemoPopUps(server);
    registerDemoTimeOff(server);
    registerDemoTaskLists(server);
    registerDemoStoreLogs(server);
    registerDemoApprovalInbox(server);
    registerDemoOlderApprovals(server);
    registerDemoApprovalDetails(server);
    registerDemoProfile(server);
    registerDemoLibrary(server);
    registerDemoReports(server);
    registerDemoMessages(server);
    registerDemoStaffPhotos(server);
    registerDemoToDos(server);
    registerDemoEvents(server);
    registerDemoAutoRequests(server);
    // The demo users' notification preferences, as the settings show and change them.
    PreferenceBook::ensure(server).seed(fixtureArray(u"demo/preferences.json"_s));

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
