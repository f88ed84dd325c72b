/*
 * Approves availability entries through the data cache in layered coroutines: one asks for a
 * single entry, one turns its ending into a result, and one starts them all and gathers the
 * results. An ordinary error stays in its entry's result, while a cancellation passes on to the
 * caller.
 */
#include "datacache/vxqapprovalbatch.h"

#include "datacache/kvdatacache.h"
#include "mobilecore/async/cancellationerror.h"
#include "services/olderroadfailure.h"

#include <QCoro/QCoroTask>

namespace kv {

namespace {

QCoro::Task<std::optional<older::VXQAvailabilityEntryDTO>> vxqBatchApproveOne(
    QPointer<KVDataCache> cache, QString entryId)
{
    // The cache may be gone by now; that counts as a cancellation, not as a failed entry.
    if (!cache)
        throw CancellationError();
    auto call = fromOlderRoad(cache->vxqApproveAvailabilityId(std::move(entryId)));
    std::optional<older::VXQAvailabilityEntryDTO> entry = co_await std::move(call);
    co_return entry;
}

QCoro::Task<NTOBatchApprovalResult> vxqBatchOutcome(QPointer<KVDataCache> cache, QString entryId)
{
    NTOBatchApprovalResult result;
    result.entryId = entryId;
    try {
        auto call = vxqBatchApproveOne(std::move(cache), std::move(entryId));
        std::optional<older::VXQAvailabilityEntryDTO> approved = co_await std::move(call);
        result.approved = std::move(approved);
    } catch (const CancellationError &) {
        // Not stored in the result, so awaiting this entry ends the whole batch without results.
        throw;
    } catch (...) {
        result.error = std::current_exception();
    }
    co_return result;
}

QCoro::Task<std::vector<NTOBatchApprovalResult>> vxqBatchApproveAll(
    QPointer<KVDataCache> cache, std::vector<older::VXQAvailabilityEntryDTO> entries)
{
    // Every approval is on its way at once; the outcomes are gathered in the list's order.
    std::vector<QCoro::Task<NTOBatchApprovalResult>> approvals;
    approvals.reserve(entries.size());
    for (const auto &entry : entries)
        approvals.push_back(vxqBatchOutcome(cache, entry.entryId));
    std::vector<NTOBatchApprovalResult> results;
    results.reserve(entries.size());
    // A QCoro task starts when it is made, so these already run; awaiting them in turn only fixes
    // the order.
    for (auto &task : approvals) {
        NTOBatchApprovalResult result = co_await std::move(task);
        results.push_back(std::move(result));
    }
    co_return results;
}

} // namespace

VXQApprovalBatch::VXQApprovalBatch(QPointer<KVDataCache> cache) : m_cache(std::move(cache))
{
}

QCoro::Task<std::optional<older::VXQAvailabilityEntryDTO>> VXQApprovalBatch::approve(QString entryId) const
{
    // The coroutine keeps its own copy of the pointer and does not need this object afterwards.
    return vxqBatchApproveOne(m_cache, std::move(entryId));
}

QCoro::Task<std::vector<NTOBatchApprovalResult>> VXQApprovalBatch::batchApprove(
    std::vector<older::VXQAvailabilityEntryDTO> entries) const
{
    return vxqBatchApproveAll(m_cache, std::move(entries));
}

} // namespace kv
