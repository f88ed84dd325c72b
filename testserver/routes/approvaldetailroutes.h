#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringView>

#include <optional>

namespace kv::testserver {

class AuthDirectory;
class DemoState;
class TestServer;
struct Request;
class Response;

/** The demo's shifts that changed hands by an approved trade: {"shiftId", "ownerId"} records. */
inline constexpr QStringView demoShiftOwnersList = u"schedule/owners";

/** The demo store's list of trades waiting for the manager, as the approval routes read and change it. */
[[nodiscard]] QString approvalDetailTradesList();
/**
 * A decided trade leaves the demo's waiting list and its employees' pending trade; an approved one hands
 * its shifts over (a release to the approved pick-up, a swap both ways).
 */
void recordApprovalDetailDecision(DemoState &state, const QJsonObject &trade, qint64 employeeId, bool approved);
/** A 403 unless the session's user may decide on approvals (a manager's right in their profile). */
[[nodiscard]] std::optional<Response> unlessApprovalDecider(const AuthDirectory &dir, const Request &request);

/**
 * The demo store's side of the details: an employee's availability entries, and the manager's approval
 * or denial of a pending one, kept for the server's run. Part of registerDemoRoutes.
 */
void registerDemoApprovalDetails(TestServer &server);

} // namespace kv::testserver
