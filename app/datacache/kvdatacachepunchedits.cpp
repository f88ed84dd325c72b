// The punch edits of the module data cache: the manager's changes to the employee's clock punches that
// wait for the employee's answer, loaded at launch and answered one by one.

#include "datacache/kvdatacache.h"
#include "datacache/kvdatacache_p.h"
#include "mobilecore/async/settle.h"
#include "mobilecore/async/threadhop.h"
#include "models/jsonvalue.h"
#include "services/kvpuncheditsservice.h"

#include <QCoro/QCoroTask>

#include <algorithm>

namespace kv {

namespace {

/** "No punch edits": the list is none, which is no failure. */
constexpr int punchEditsNoContentStatus = 204;

/** When the entry's edit was made: the current edit's, else the pending one's. */
std::optional<Instant> punchEditMadeAt(const older::UserPunchEditsDTO &entry)
{
    if (entry.currentPunchEdit)
        return entry.currentPunchEdit->createTime;
    return entry.pendingPunchEdit ? entry.pendingPunchEdit->createTime : std::nullopt;
}

/** Reads the list; throws for a body that is no JSON list. */
std::vector<older::UserPunchEditsDTO> readPunchEdits(const QByteArray &body)
{
    const older::JSONValue json = older::JSONValue::fromJSON(body);
    if (!json.isArray())
        throw KVDataCacheError(KVDataCacheError::Kind::badBody, QStringLiteral("The punch edits are no list."));
    std::vector<older::UserPunchEditsDTO> entries;
    for (const older::JSONValue &element : json.toArray()) {
        older::UserPunchEditsDTO entry;
        entry.initWithDictionary(element);
        entries.push_back(std::move(entry));
    }
    // Entries without a time come first; equal times keep the server's order.
    std::stable_sort(entries.begin(), entries.end(), [](const auto &a, const auto &b) {
        const std::optional<Instant> left = punchEditMadeAt(a);
        const std::optional<Instant> right = punchEditMadeAt(b);
        if (!right)
            return false;
        return !left || *left < *right;
    });
    return entries;
}

} // namespace

const DataCacheAreaSource<std::vector<older::UserPunchEditsDTO>> punchEditsSource{
    DataCacheKey::punchEdits, nullptr, nullptr, KVDataCache::Gate::evenOffline};
const DataCacheAreaSource<std::size_t> punchEditsCountSource{DataCacheKey::punchEdits};

QCoro::Task<KVDataCacheLoadResult> KVDataCache::loadPunchEdits()
{
    co_await toMainThread();
    const QPointer<KVDataCache> self(this);
    auto ask = askDataCacheChecked(
        QPointer<QObject>(this), m_deps.services,
        [](const KVWebServiceContext &context) { return KVPunchEditsService(context).loadPunchEdits(); },
        DataCacheAnswerKind::status);
    const CheckedRawAnswer checked = co_await std::move(ask);
    checkCacheAlive(self);
    const RawAnswer &answer = checked.answer;
    std::exception_ptr error = checked.check.error;
    std::optional<std::vector<older::UserPunchEditsDTO>> entries;
    bool read = false;
    if (checked.check.passed) {
        error = failureOf([&] {
            if (answer.response->statusCode != punchEditsNoContentStatus)
                entries = readPunchEdits(answer.data.value_or(QByteArray()));
            read = true;
        });
    } else if (answer.error) {
        m_common.alertError(answer.error);
    }
    KVDataCacheLoadResult result = read ? finishLoad(DataCacheKey::punchEdits, {}, nullptr,
                                       [&](Results &r) { r.punchEdits.stored() = std::move(entries); })
                                        : finishLoad(DataCacheKey::punchEdits, {}, error, nullptr);
    // The count follows the list held, after a failure too.
    const QMutexLocker lock(&m_mutex);
    const auto &held = m_results->punchEdits.stored();
    m_results->punchEditsCount.stored() = held ? held->size() : 0;
    co_return result;
}

QCoro::Task<KVDataCacheLoadResult> KVDataCache::loadPunchEditsWithRefresh(KVDataCacheRefreshPolicy policy)
{
    return m_results->punchEdits.loadWithRefresh(
        *this, policy, std::nullopt, [](KVDataCache &cache) { return cache.loadPunchEdits(); });
}

std::optional<std::vector<older::UserPunchEditsDTO>> KVDataCache::punchEdits() const
{
    return m_results->punchEdits.value(*this);
}

std::size_t KVDataCache::punchEditsCount() const
{
    return m_results->punchEditsCount.value(*this).value_or(0);
}

QCoro::Task<bool> KVDataCache::updatePunchEdit(std::int64_t punchEditId, int option)
{
    auto write = statusWrite(
        [punchEditId, option](const KVWebServiceContext &context) {
            return KVPunchEditsService(context).updatePunchEdit(punchEditId, option);
        },
        [punchEditId](Results &r) {
            auto &held = r.punchEdits.stored();
            if (!held)
                return;
            const auto found = std::find_if(held->begin(), held->end(), [punchEditId](const auto &e) {
                return e.pendingPunchEdit && e.pendingPunchEdit->punchEditId == punchEditId;
            });
            if (found != held->end())
                held->erase(found);
        });
    const bool taken = co_await std::move(write);
    co_return taken;
}

} // namespace kv
