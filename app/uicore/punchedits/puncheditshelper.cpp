/*
 * Collects the pending edits that only need acknowledging and answers them all in one go. The
 * cache both supplies the list and sends the requests, and the callback form wraps the coroutine.
 */
#include "uicore/punchedits/puncheditshelper.h"

#include "datacache/kvdatacache.h"
#include "mobilecore/async/completion.h"

namespace kv::PunchEditsHelper {

namespace {
// The answer option of an acknowledgement.
constexpr int acknowledgeOption = 2;
} // namespace

std::vector<older::PunchEditDTO> punchesForMultipleEdits(const KVDataCache &cache)
{
    std::vector<older::PunchEditDTO> found;
    // An unset list is treated as an empty one. value_or returns by value, so the loop owns its
    // vector.
    for (const older::UserPunchEditsDTO &edits : cache.punchEdits().value_or(std::vector<older::UserPunchEditsDTO>{})) {
        if (edits.pendingPunchEdit && edits.pendingPunchEdit->status == older::PunchEditDTO::acknowledgeOnlyStatus)
            found.push_back(*edits.pendingPunchEdit);
    }
    return found;
}

QCoro::Task<bool> performMultiplePunchEdit(KVDataCache *cache, std::vector<older::PunchEditDTO> punches)
{
    if (punches.empty())
        co_return true;
    // Checked after the empty list, so nothing to send succeeds even with a null cache.
    if (!cache)
        co_return false;
    // Every request leaves now; the answers are read in order.
    std::vector<QCoro::Task<bool>> sent;
    sent.reserve(punches.size());
    for (const older::PunchEditDTO &punch : punches)
        sent.push_back(cache->updatePunchEdit(punch.punchEditId, acknowledgeOption));
    bool all = true;
    for (QCoro::Task<bool> &answer : sent) {
        // The await comes before the &&, so a refusal doesn't cut the loop short: true, false,
        // true awaits all three and gives false.
        const bool taken = co_await std::move(answer);
        all = all && taken;
    }
    co_return all;
}

void performMultiplePunchEdit(
    KVDataCache *cache, std::vector<older::PunchEditDTO> punches, std::function<void(bool)> completion)
{
    completeWhenDone(performMultiplePunchEdit(cache, std::move(punches)),
        [completion = std::move(completion)](std::optional<bool> all, const std::exception_ptr &) {
            // A missing result is reported as false, and the exception itself is dropped.
            if (completion)
                completion(all.value_or(false));
        });
}

} // namespace kv::PunchEditsHelper
