#pragma once

#include "models/jsonvalue.h"
#include "services/kvwebserviceclient.h"

#include <QCoro/QCoroFwd>

#include <cstdint>
#include <memory>
#include <optional>

namespace kv {

/**
 * The manager's time-off decisions on the session-manager road: the request sets awaiting a decision,
 * and approving (unpaid, or paid with per-day adjustments) or denying one set. A call refused for the
 * session runs once more, with the same arguments, on the class's new client. Failures throw
 * KVWebServiceClientError.
 */
class KVApprovalsService final : public KVWebServiceClient, public KVWebClientProtocol {
public:
    using Client = std::shared_ptr<KVApprovalsService>;

    explicit KVApprovalsService(KVWebClientHost &host);

    [[nodiscard]] static Client sharedClient(KVWebClientHost &host);
    static void resetClient(KVWebClientHost &host);

    /** GET "/kv/rest/timeoff/approvals/list": the JSON of the sets awaiting a decision. */
    [[nodiscard]] static QCoro::Task<std::optional<QByteArray>> approvalsList(Client client);
    /** PUT "/kv/rest/timeoff/approval/Denied/<set>?reason=…", no body. */
    [[nodiscard]] static QCoro::Task<void> denyRequest(Client client, std::int64_t requestSetId, QString reason);
    /** PUT "/kv/rest/timeoff/approval/Approved/<set>", no reason and no body. */
    [[nodiscard]] static QCoro::Task<void> approveUnpaidRequest(Client client, std::int64_t requestSetId);
    /**
     * PUT "/kv/rest/timeoff/approval/Approved/<set>?reason=…" with the adjustments ("newAdjustments",
     * "deletedAdjustments", "modifiedAdjustments") as the JSON body. The integrated-employee flag only
     * tells the caller how to read the server's error; it never changes the request.
     */
    [[nodiscard]] static QCoro::Task<void> approvePaidRequest(
        Client client, std::int64_t requestSetId, QString reason, older::JSONObject adjustment);

    /**
     * A reason as one query value: every character but the unreserved ones is percent-encoded, "/" and
     * "?" included.
     */
    [[nodiscard]] static QString reasonQueryValue(const QString &reason);

    static inline const QString decisionPath = QStringLiteral("/kv/rest/timeoff/approval/");

private:
    [[nodiscard]] static QCoro::Task<void> decide(Client client, JSONCall call);
};

/**
 * The other requests awaiting a manager's approval (trades, profile pictures, availability changes) on
 * the URL-session road, "/kv/rest/new/approval/". Made per call; the raw JSON answer goes to the caller,
 * who judges it. Without a token nothing is sent and the answer holds error 19.
 */
class KVApprovalService : public KVWebService {
public:
    explicit KVApprovalService(KVWebServiceContext context);

    /** GET "requestsForApproval/". */
    [[nodiscard]] QCoro::Task<RawAnswer> requestsForApproval() const;

    static inline const QString basePath = QStringLiteral("/kv/rest/new/approval/");
};

} // namespace kv
