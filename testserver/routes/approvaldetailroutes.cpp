/*
 * Serves the decisions on approvals: approving or denying trades and availability changes, and
 * listing an employee's availability entries. A decision passes the access checks first, then the
 * body checks, then the search for the waiting record, and only then changes the demo store.
 * Trades come from a fixture joined with the store, and their routes work without a store; the
 * availability routes always have one. Writes to the store go through DemoState::change, so the
 * steps of one decision stay together in one callback. The handlers keep plain pointers to the
 * server, directory and state, which must outlive the routes.
 */
#include "testserver/routes/approvaldetailroutes.h"
#include "testserver/routes/approvalinbox.h"
#include "testserver/routes/routes.h"

#include "testserver/fixtures.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/routes/demoshifts.h"
#include "testserver/routes/demostate.h"
#include "testserver/routes/tradeshiftbook.h"
#include "testserver/routes/olderroad.h"
#include "testserver/testserver.h"
#include "testserver/serverclock.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

/** The trades waiting for a decision: the fixture's, then those the session's demo store keeps. */
QJsonArray approvalDetailTrades(TestServer &server, const Request &request)
{
    // A fixture that is missing or does not parse ends as an empty array, so only the store's
    // trades remain.
    QJsonArray trades = QJsonDocument::fromJson(fixture(u"approvals/trade-approvals.json"_s).value_or(QByteArray()))
                            .object()
                            .value(u"trades"_s)
                            .toArray();
    // Without a demo store the fixture's trades are the whole list.
    if (const DemoState *state = DemoState::of(server))
        for (const QJsonValue &trade : state->records(demoApprovalListOf(demoApprovalTradesList, request)))
            trades.append(trade);
    return trades;
}

/**
 * Whom a decision on the trade may name: the swap's acceptor, or an employee whose pick-up is still
 * open. The text is the refusal; empty when the employee may be named.
 */
QString approvalDetailRefusal(const QJsonObject &trade, qint64 employeeId)
{
    if (trade.value(u"type"_s).toInt() == 1) {
        const QJsonObject swapShift = trade.value(u"swapShift"_s).toObject();
        if (swapShift.isEmpty())
            return u"The swap names no accepting employee"_s;
        // The acceptor is whoever released the other shift: with swapShift.releasedById 7, only
        // employee 7 can be named.
        return swapShift.value(u"releasedById"_s).toInteger() == employeeId ? QString()
                                                                            : u"Not the swap's accepting employee"_s;
    }
    // The employee's first pick-up settles it; any status but "none" counts as decided.
    for (const QJsonValue &pickup : trade.value(u"pickups"_s).toArray())
        if (pickup[u"employeeId"_s].toInteger() == employeeId)
            return pickup[u"status"_s].toString() == u"none"_s ? QString() : u"That pick-up was decided already"_s;
    return u"That employee did not pick the shift up"_s;
}

/**
 * Marks one pick-up of a waiting release denied, today; true while another pick-up is still open (the
 * release keeps waiting), false for a swap or when none is left.
 */
bool approvalDetailDenyPickup(QJsonArray &trades, qint64 tradeId, qint64 employeeId)
{
    for (QJsonValueRef value : trades) {
        QJsonObject trade = value.toObject();
        // A swap is passed over, so the result is false and the caller removes the whole trade.
        if (trade.value(u"tradeId"_s).toInteger() != tradeId || trade.value(u"type"_s).toInt() == 1)
            continue;
        QJsonArray pickups = trade.value(u"pickups"_s).toArray();
        bool open = false;
        for (QJsonValueRef pickupValue : pickups) {
            QJsonObject pickup = pickupValue.toObject();
            if (pickup.value(u"employeeId"_s).toInteger() == employeeId) {
                pickup[u"status"_s] = u"denied"_s;
                // No zero padding: 3 April 2025 is written 4/3/2025.
                pickup[u"decisionDate"_s] = serverToday().toString(u"M/d/yyyy"_s);
                // The JSON objects and arrays here are copies, so each change is written back at
                // every level: pick-up, pick-up list, trade.
                pickupValue = pickup;
            }
            // Read after the update, so the pick-up just denied no longer counts. With employees 5
            // and 7 both open, denying 5 gives true and then denying 7 gives false.
            open = open || pickup.value(u"status"_s).toString() == u"none"_s;
        }
        trade[u"pickups"_s] = pickups;
        value = trade;
        return open;
    }
    return false;
}

// Handles both decisions on a trade. The reason is checked here but not handed on to the store.
Response approvalDetailDecision(TestServer &server, const AuthDirectory &dir, const Request &request, bool approve)
{
    if (auto refused = unlessUsersPod(dir, request))
        return *refused;
    if (auto refused = unlessHeader(request, "Content-Type", "application/json"))
        return *refused;
    if (auto refused = unlessApprovalDecider(dir, request))
        return *refused;
    const QJsonDocument document = QJsonDocument::fromJson(request.body);
    const QJsonObject body = document.object();
    // Exactly these two fields: a third one is refused, and an approval must carry a reason too,
    // though it may be empty.
    if (!document.isObject() || body.size() != 2 || !body[u"employeeId"_s].isDouble() || !body[u"reason"_s].isString())
        return Response::error(400, u"BAD_BODY"_s, u"Expected employeeId and reason"_s);
    const qint64 employeeId = body[u"employeeId"_s].toInteger();
    if (!approve && body[u"reason"_s].toString().isEmpty())
        return Response::error(400, u"BAD_BODY"_s, u"A denial needs a reason"_s);
    const QString tradeId = request.param(u"tradeId"_s);
    for (const QJsonValue &value : approvalDetailTrades(server, request)) {
        const QJsonObject trade = value.toObject();
        // Compared as text, so "042" does not find trade 42.
        if (QString::number(trade.value(u"tradeId"_s).toInteger()) != tradeId)
            continue;
        if (const QString refusal = approvalDetailRefusal(trade, employeeId); !refusal.isEmpty())
            return Response::error(409, u"NOT_DECIDABLE"_s, refusal);
        // With no store the answer is still 200, but nothing is recorded.
        if (DemoState *state = DemoState::of(server))
            recordApprovalDetailDecision(
                *state, demoApprovalListOf(demoApprovalTradesList, request), trade, employeeId, approve);
        return Response::empty(200);
    }
    return Response::error(404, u"NOT_FOUND"_s, u"No such trade waiting for approval"_s);
}

/** A denial's reason, the whole body: a JSON text from the newer screens, plain UTF-8 from the older ones. */
QString demoDenialReason(const QByteArray &body)
{
    // The brackets let a lone JSON string parse as an array's element. "late" with quotes gives
    // late; without quotes the parse fails, at(0) is undefined and the raw text is used.
    const QJsonValue text = QJsonDocument::fromJson("[" + body + "]").array().at(0);
    return text.isString() ? text.toString() : QString::fromUtf8(body).trimmed();
}

} // namespace

// Returns the refusal to send, or nothing when the handler may go on; trades and availability
// changes share it.
std::optional<Response> unlessApprovalDecider(const AuthDirectory &dir, const Request &request)
{
    if (!holdsApproveRight(dir, request))
        return Response::error(403, u"FORBIDDEN"_s, u"Only a manager decides on approvals"_s);
    return std::nullopt;
}

// Gives the trade's shift to the employee and, for a swap, the other shift to the releaser. If
// employee 5 released shift 10 and 7 offers shift 20, then 10 goes to 7 and 20 to 5.
void demoHandTradeOver(DemoState::Lists &lists, const QJsonObject &trade, qint64 employeeId)
{
    demoHandShiftOver(lists, trade.value(u"shiftId"_s).toInteger(), employeeId);
    const QJsonObject swapShift = trade.value(u"swapShift"_s).toObject();
    if (!swapShift.isEmpty())
        demoHandShiftOver(lists, swapShift.value(u"shiftId"_s).toInteger(), trade.value(u"releasedById"_s).toInteger());
}

// Expects a decision that was already checked against approvalDetailRefusal; it does not test
// again whether the employee may be named.
void recordApprovalDetailDecision(
    DemoState &state, const QString &tradesList, const QJsonObject &trade, qint64 employeeId, bool approved)
{
    const qint64 tradeId = trade.value(u"tradeId"_s).toInteger();
    state.change([&](DemoState::Lists &lists, const auto &) {
        const auto drop = [&lists](const QString &list, const QString &key, qint64 id) {
            QJsonArray &records = lists[list];
            // Runs backwards, so a removal does not shift records still to be looked at.
            for (qsizetype i = records.size() - 1; i >= 0; --i)
                if (records[i][key].toInteger() == id)
                    records.removeAt(i);
        };
        // Logged before any early return, so a denial that leaves the trade waiting is kept as
        // well.
        lists[u"approvals/tradeDecisions"_s].append(
            QJsonObject{{u"tradeId"_s, tradeId}, {u"employeeId"_s, employeeId}, {u"approved"_s, approved}});
        // The call changes the pick-up, so it must stay behind the test for a denial; an approval
        // never reaches it.
        if (!approved && approvalDetailDenyPickup(lists[tradesList], tradeId, employeeId))
            return 0; // other pick-ups still wait
        drop(tradesList, u"tradeId"_s, tradeId);
        // The employees' own lists no longer show the trade as pending.
        drop(demoTradeSourcesList.toString(), u"id"_s, tradeId);
        drop(demoTradeTargetsList.toString(), u"tradeId"_s, tradeId);
        if (!approved)
            return 0;
        // Works from the trade passed in, as the stored record is gone by now.
        demoHandTradeOver(lists, trade, employeeId);
        return 0;
    });
}

void registerApprovalDetailRoutes(TestServer &server)
{
    AuthDirectory *dir = &AuthDirectory::ensure(server);
    using Access = TestServer::Access;
    // Two routes, ending in "/approve" and "/deny", share one handler; the captured flag tells
    // them apart.
    for (const bool approve : {true, false})
        server.addRoute(
            Method::Post, u"/kv/rest/new/trades/{tradeId}/"_s + (approve ? u"approve"_s : u"deny"_s),
            [srv = &server, dir, approve](
                const Request &request) { return approvalDetailDecision(*srv, *dir, request, approve); },
            Access::Protected);
}

void registerDemoApprovalDetails(TestServer &server)
{
    AuthDirectory *dir = &AuthDirectory::ensure(server);
    DemoState *state = &DemoState::ensure(server);
    using Access = TestServer::Access;
    // In a RoutePattern the closing "/" counts as an empty last segment, so it is part of the
    // address.
    const QString base = u"/kv/rest/availability-calendar/"_s;
    // An employee's entries; the roster's store-wide question is answered with none, as the demo keeps none.
    TestServer *demoServer = &server;
    server.addRoute(
        Method::Get, base,
        [dir, state, demoServer](const Request &request) {
            if (auto refused = unlessUsersPod(*dir, request))
                return *refused;
            // When this gives an answer it goes out as it is, and the list below is not built.
            if (auto own = demoOwnAvailabilityCalendar(*demoServer, request))
                return *own;
            QJsonArray out;
            if (const auto employee = request.queryValue(u"employeeId"))
                for (const QJsonValue &entry :
                    state->records(demoApprovalListOf(demoApprovalAvailabilityList, request)))
                    if (QString::number(entry[u"employeeId"_s].toInteger()) == *employee)
                        out.append(entry);
            return Response::json(out);
        },
        Access::Protected);
    for (const bool approve : {true, false})
        server.addRoute(
            Method::Post, base + u"{id}/"_s + (approve ? u"approve"_s : u"deny"_s),
            [dir, state, approve](const Request &request) {
                if (auto refused = unlessUsersPod(*dir, request))
                    return *refused;
                if (auto refused = unlessApprovalDecider(*dir, request))
                    return *refused;
                // Only a denial needs a reason; an approval's body is not read.
                if (!approve && demoDenialReason(request.body).isEmpty())
                    return Response::error(400, u"BAD_BODY"_s, u"Expected the reason"_s);
                const qint64 id = request.param(u"id"_s).toLongLong();
                // Search and update happen in one callback, whose result change() hands back: the
                // decided entry, or nothing.
                const auto decided = state->change([&](DemoState::Lists &lists, const auto &) {
                    std::optional<QJsonObject> out;
                    for (QJsonValueRef value : lists[demoApprovalListOf(demoApprovalAvailabilityList, request)]) {
                        QJsonObject entry = value.toObject();
                        // Status 0 is waiting, 1 approved and 2 denied. A second decision on the
                        // same entry finds nothing waiting and gets the 404.
                        if (entry[u"id"_s].toInteger() != id || entry[u"approvalStatus"_s].toInt() != 0)
                            continue;
                        entry[u"approvalStatus"_s] = approve ? 1 : 2;
                        // Unlike a decided trade, the entry stays in its list with the new status.
                        value = entry;
                        out = entry;
                    }
                    return out;
                });
                if (!decided)
                    return Response::error(404, u"NOT_FOUND"_s, u"No such availability change waiting"_s);
                // An approval returns the updated entry, a denial just an empty 200.
                return approve ? Response::json(*decided) : Response::empty(200);
            },
            Access::Protected);
}

} // namespace kv::testserver
