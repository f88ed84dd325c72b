#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringView>

#include <map>
#include <optional>

namespace kv::testserver {

class AuthDirectory;
class DemoState;
class TestServer;
struct Request;
class Response;

/**
 * Within a change of the demo's lists: an approved trade's shifts change hands in the book of shifts (a
 * release to the approved pick-up, a swap both ways).
 */
void demoHandTradeOver(std::map<QString, QJsonArray> &lists, const QJsonObject &trade, qint64 employeeId);
/**
 * A decided trade leaves its store's waiting list `tradesList` and its employees' pending trade; an approved
 * one hands its shifts over (demoHandTradeOver).
 */
void recordApprovalDetailDecision(
    DemoState &state, const QString &tradesList, const QJsonObject &trade, qint64 employeeId, bool approved);
/** A 403 unless the session's user may decide on approvals (a manager's right in their profile). */
[[nodiscard]] std::optional<Response> unlessApprovalDecider(const AuthDirectory &dir, const Request &request);

/**
 * The demo store's side of the details: an employee's availability entries, and the manager's approval
 * or denial of a pending one, kept for the server's run. Part of registerDemoRoutes.
 */
void registerDemoApprovalDetails(TestServer &server);

} // namespace kv::testserver
