#include "testserver/routes/approvaldetailroutes.h"
#include "testserver/routes/approvalinbox.h"
#include "testserver/routes/routes.h"

#include "testserver/fixtures.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/routes/demostate.h"
#include "testserver/routes/olderroad.h"
#include "testserver/testserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

/** The trades waiting for a decision: the fixture's, then those the demo store keeps. */
QJsonArray approvalDetailTrades(TestServer &server)
{
    QJsonArray trades = QJsonDocument::fromJson(fixture(u"approvals/trade-approvals.json"_s).value_or(QByteArray()))
                            .object()
                            .value(u"trades"_s)
                            .toArray();
    if (const DemoState *state = DemoState::of(server))
        for (const QJsonValue &trade : state->records(approvalDetailTradesList()))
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
        return swapShift.value(u"releasedById"_s).toInteger() == employeeId ? QString()
                                                                            : u"Not the swap's accepting employee"_s;
    }
    for (const QJsonValue &pickup : trade.value(u"pickups"_s).toArray())
        if (pickup[u"employeeId"_s].toInteger() == employeeId)
            return pickup[u"status"_s].toString() == u"none"_s ? QString() : u"That pick-up was decided already"_s;
    return u"That employee did not pick the shift up"_s;
}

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
    if (!document.isObject() || body.size() != 2 || !body[u"employeeId"_s].isDouble() || !body[u"reason"_s].isString())
        return Response::error(400, u"BAD_BODY"_s, u"Expected employeeId and reason"_s);
    const qint64 employeeId = body[u"employeeId"_s].toInteger();
    if (!approve && body[u"reason"_s].toString().isEmpty())
        return Response::error(400, u"BAD_BODY"_s, u"A denial needs a reason"_s);
    const QString tradeId = request.param(u"tradeId"_s);
    for (const QJsonValue &value : approvalDetailTrades(server)) {
        const QJsonObject trade = value.toObject();
        if (QString::number(trade.value(u"tradeId"_s).toInteger()) != tradeId)
            continue;
        if (const QString refusal = approvalDetailRefusal(trade, employeeId); !refusal.isEmpty())
            return Response::error(409, u"NOT_DECIDABLE"_s, refusal);
        if (DemoState *state = DemoState::of(server))
            recordApprovalDetailDecision(*state, trade.value(u"tradeId"_s).toInteger(), employeeId, approve);
        return Response::empty(200);
    }
    return Response::error(404, u"NOT_FOUND"_s, u"No such trade waiting for approval"_s);
}

} // namespace

std::optional<Response> unlessApprovalDecider(const AuthDirectory &dir, const Request &request)
{
    if (!holdsApproveRight(dir, request))
        return Response::error(403, u"FORBIDDEN"_s, u"Only a manager decides on approvals"_s);
    return std::nullopt;
}

QString approvalDetailTradesList()
{
    return demoApprovalTradesList.toString();
}

void recordApprovalDetailDecision(DemoState &state, qint64 tradeId, qint64 employeeId, bool approved)
{
    state.change([&](DemoState::Lists &lists, const auto &) {
        // A decided trade leaves the list; a release keeps what the others picked up out of the demo's way too.
        QJsonArray &trades = lists[approvalDetailTradesList()];
        for (qsizetype i = 0; i < trades.size(); ++i)
            if (trades[i][u"tradeId"_s].toInteger() == tradeId) {
                trades.removeAt(i);
                break;
            }
        lists[u"approvals/tradeDecisions"_s].append(
            QJsonObject{{u"tradeId"_s, tradeId}, {u"employeeId"_s, employeeId}, {u"approved"_s, approved}});
        return 0;
    });
}

void registerApprovalDetailRoutes(TestServer &server)
{
    AuthDirectory *dir = &AuthDirectory::ensure(server);
    using Access = TestServer::Access;
    for (const bool approve : {true, false})
        server.addRoute(
            Method::Post, u"/kv/rest/new/trades/{tradeId}/"_s + (approve ? u"approve"_s : u"deny"_s),
            [srv = &server, dir, approve](
                const Request &request) { return approvalDetailDecision(*srv, *dir, request, approve); },
            Access::Protected);
}

} // namespace kv::testserver
