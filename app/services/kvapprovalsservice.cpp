#include "services/kvapprovalsservice.h"

#include <QCoro/QCoroTask>
#include <QUrl>

namespace kv {

namespace {

HttpHeaders approvalJsonContent()
{
    return {{QStringLiteral("Content-Type"), QStringLiteral("application/json")}};
}

} // namespace

KVApprovalsService::KVApprovalsService(KVWebClientHost &host) : KVWebServiceClient(host)
{
}

KVApprovalsService::Client KVApprovalsService::sharedClient(KVWebClientHost &host)
{
    return host.sharedClient<KVApprovalsService>();
}

void KVApprovalsService::resetClient(KVWebClientHost &host)
{
    host.resetClient<KVApprovalsService>();
}

QCoro::Task<void> KVApprovalsService::decide(Client client, JSONCall call)
{
    auto sent = performAnswer(std::move(client), std::move(call));
    (void)co_await std::move(sent);
}

QString KVApprovalsService::reasonQueryValue(const QString &reason)
{
    // One query value: every reserved character is encoded ("/" and "?" too), so the server reads the
    // reason exactly as typed.
    return QString::fromLatin1(QUrl::toPercentEncoding(reason));
}

QCoro::Task<std::optional<QByteArray>> KVApprovalsService::approvalsList(Client client)
{
    return perform(std::move(client), JSONCall{.path = QStringLiteral("/kv/rest/timeoff/approvals/list")});
}

QCoro::Task<void> KVApprovalsService::denyRequest(Client client, std::int64_t requestSetId, QString reason)
{
    return decide(std::move(client),
        JSONCall{.method = HttpMethod::put,
            .path = decisionPath + QStringLiteral("Denied/") + QString::number(requestSetId)
                + QStringLiteral("?reason=") + reasonQueryValue(reason),
            .headers = approvalJsonContent(),
            .readsJSON = false});
}

QCoro::Task<void> KVApprovalsService::approveUnpaidRequest(Client client, std::int64_t requestSetId)
{
    return decide(std::move(client),
        JSONCall{.method = HttpMethod::put,
            .path = decisionPath + QStringLiteral("Approved/") + QString::number(requestSetId),
            .headers = approvalJsonContent(),
            .readsJSON = false});
}

QCoro::Task<void> KVApprovalsService::approvePaidRequest(
    Client client, std::int64_t requestSetId, QString reason, older::JSONObject adjustment)
{
    return decide(std::move(client),
        JSONCall{.method = HttpMethod::put,
            .path = decisionPath + QStringLiteral("Approved/") + QString::number(requestSetId)
                + QStringLiteral("?reason=") + reasonQueryValue(reason),
            .parameters = older::JSONValue(std::move(adjustment)),
            .headers = approvalJsonContent(),
            .readsJSON = false});
}

KVApprovalService::KVApprovalService(KVWebServiceContext context) : KVWebService(std::move(context))
{
}

QCoro::Task<RawAnswer> KVApprovalService::requestsForApproval() const
{
    return send({.path = basePath + QStringLiteral("requestsForApproval/")});
}

} // namespace kv
