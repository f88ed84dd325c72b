// The manager's time-off approvals list, on the session-manager road's shared client.

#include "datacache/kvdatacache.h"
#include "datacache/kvdatacache_p.h"
#include "mobilecore/async/cancellationerror.h"
#include "mobilecore/async/settle.h"
#include "mobilecore/async/threadhop.h"
#include "services/kvapprovalsservice.h"

#include <QCoro/QCoroTask>
#include <QStringDecoder>

namespace kv {

const DataCacheAreaSource<std::shared_ptr<const older::ApprovalsDTO>> timeOffApprovalsSource{DataCacheKey::approvals};

// Loads the whole list and stores it only when it was read completely. The local pointer decides
// the outcome: it is still null after a transfer error, an empty body or a reader that threw.
QCoro::Task<KVDataCacheLoadResult> KVDataCache::approvalsLoadData()
{
    co_await toMainThread();
    const QPointer<KVDataCache> self(this);
    // This leaves the task as an exception and not as a failed result, since it is raised before
    // the part whose errors are collected.
    if (!m_deps.webClients)
        throw std::logic_error("the data cache was made without the session-manager clients");
    const auto client = KVApprovalsService::sharedClient(*m_deps.webClients);
    std::shared_ptr<const older::ApprovalsDTO> approvals;
    const auto answer = co_await settledUnlessCancelled(KVApprovalsService::approvalsList(client));
    const std::exception_ptr error = answer.error ? answer.error : failureOf([&] {
        const std::optional<QByteArray> &body = *answer.value;
        // A missing body and one of zero length are both failures, so neither can replace the held
        // list.
        if (!body || body->isEmpty())
            throw KVDataCacheError(KVDataCacheError::Kind::badBody, QStringLiteral("The approvals answer is empty."));
        approvals = std::make_shared<const older::ApprovalsDTO>(older::ApprovalsDTO::initWithJSONData(*body));
    });
    // Both branches below call finishLoad on this object, so the check has to come before them.
    checkCacheAlive(self);
    if (!approvals)
        co_return finishLoad(DataCacheKey::approvals, {}, error, nullptr);
    // The step captures the local by reference and moves from it. That holds because finishLoad is
    // a plain call that returns while this frame is alive; a step kept for later would have to own
    // the pointer.
    co_return finishLoad(
        DataCacheKey::approvals, {}, nullptr, [&](Results &r) { r.approvals.stored() = std::move(approvals); });
}

QCoro::Task<KVDataCacheLoadResult> KVDataCache::approvalsLoadDataWithRefresh(KVDataCacheRefreshPolicy policy)
{
    // There is one list and no range to compare, hence no key: the policy alone is passed with the
    // load.
    return m_results->approvals.loadWithRefresh(
        *this, policy, std::nullopt, [](KVDataCache &cache) { return cache.approvalsLoadData(); });
}

std::shared_ptr<const older::ApprovalsDTO> KVDataCache::approvals() const
{
    return m_results->approvals.value(*this).value_or(nullptr);
}

QCoro::Task<void> KVDataCache::approvalsDenyRequestId(std::int64_t requestSetId, QString reason)
{
    co_await toMainThread();
    if (!m_deps.webClients)
        throw std::logic_error("the data cache was made without the session-manager clients");
    auto call = KVApprovalsService::denyRequest(
        KVApprovalsService::sharedClient(*m_deps.webClients), requestSetId, std::move(reason));
    // The held list is left as it was, so the denied request remains in it until the next load.
    co_await std::move(call);
}

QCoro::Task<void> KVDataCache::approvalsApproveUnpaidRequestId(std::int64_t requestSetId)
{
    co_await toMainThread();
    if (!m_deps.webClients)
        throw std::logic_error("the data cache was made without the session-manager clients");
    auto call
        = KVApprovalsService::approveUnpaidRequest(KVApprovalsService::sharedClient(*m_deps.webClients), requestSetId);
    co_await std::move(call);
}

QCoro::Task<void> KVDataCache::approvePaidRequest(
    std::int64_t requestSetId, QString reason, older::JSONObject adjustments, bool integratedEmployee)
{
    co_await toMainThread();
    if (!m_deps.webClients)
        throw std::logic_error("the data cache was made without the session-manager clients");
    std::exception_ptr failure;
    QByteArray failureBody;
    // Only the service's client error is caught, because it carries the body needed below; other
    // exception types go straight to the caller.
    try {
        auto call = KVApprovalsService::approvePaidRequest(KVApprovalsService::sharedClient(*m_deps.webClients),
            requestSetId, std::move(reason), std::move(adjustments));
        co_await std::move(call);
    } catch (const KVWebServiceClientError &error) {
        failure = std::current_exception();
        failureBody = error.data();
    }
    // Also guards the last line, as rethrowing a null exception_ptr is undefined.
    if (!failure)
        co_return;
    // For other employees the service's own error is rethrown unchanged.
    if (integratedEmployee) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        // The bytes are converted when the result becomes a QString, so hasError() has to be asked
        // after this line.
        const QString text = utf8.decode(failureBody);
        // An empty or unreadable body says nothing the service's error does not.
        if (!utf8.hasError() && !text.trimmed().isEmpty())
            failure = makeIntegratedErrorWith(text);
    }
    std::rethrow_exception(failure);
}

// Returns the error without throwing it, so that approvePaidRequest keeps one rethrow for both
// kinds.
std::exception_ptr KVDataCache::makeIntegratedErrorWith(const QString &message)
{
    return std::make_exception_ptr(PTOError::integrated(message));
}

} // namespace kv
