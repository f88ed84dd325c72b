#pragma once

#include <QString>

#include <optional>

namespace kv::testserver {

class AuthDirectory;
class DemoState;
struct Request;
class Response;

/** The demo store's list of trades waiting for the manager, as the approval routes read and change it. */
[[nodiscard]] QString approvalDetailTradesList();
/** Takes the trade out of the demo's waiting list and keeps the decision. */
void recordApprovalDetailDecision(DemoState &state, qint64 tradeId, qint64 employeeId, bool approved);
/** A 403 unless the session's user may decide on approvals (a manager's right in their profile). */
[[nodiscard]] std::optional<Response> unlessApprovalDecider(const AuthDirectory &dir, const Request &request);

} // namespace kv::testserver
