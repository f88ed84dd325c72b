// The employee's standing auto pick-ups and releases, and the writes that add and remove one.

#include "datacache/kvdatacache.h"
#include "datacache/kvdatacache_p.h"
#include "services/kvautorequestservice.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>

namespace kv {

// Held as a shared pointer to a const parser, so readers can keep a list they were given while the
// cache replaces its own pointer with a newer one.
const DataCacheAreaSource<std::shared_ptr<const older::AutoPickupParser>> autoRequestsSource{DataCacheKey::autoRequests,
    [](const KVWebServiceContext &context) { return KVAutoRequestService(context).getAutoRequests(); },
    [](QByteArrayView data) -> std::shared_ptr<const older::AutoPickupParser> {
        auto parser = std::make_shared<older::AutoPickupParser>();
        parser->parse(data);
        return parser;
    },
    KVDataCache::Gate::whenReachable, false, true, true};

QCoro::Task<KVDataCacheLoadResult> KVDataCache::autoRequestLoadData()
{
    return m_results->autoRequests.load(*this);
}

QCoro::Task<KVDataCacheLoadResult> KVDataCache::autoRequestLoadDataWithRefresh(KVDataCacheRefreshPolicy policy)
{
    return m_results->autoRequests.loadWithRefresh(*this, policy);
}

std::shared_ptr<const older::AutoPickupParser> KVDataCache::autoRequestParser() const
{
    // A missing value and a stored null pointer both come back as a null pointer, so callers have
    // one case to test.
    return m_results->autoRequests.value(*this).value_or(nullptr);
}

QCoro::Task<bool> KVDataCache::autoRequestCreate(NewAutoRequest request)
{
    // With no cache change passed, a successful create leaves the held list as it was; the new
    // entry appears only once a later load brings it. The translated text is shown when the server
    // refuses without giving a text of its own.
    auto write = envelopeWrite(
        [request](
            const KVWebServiceContext &context) { return KVAutoRequestService(context).createAutoRequest(request); },
        nullptr, "autoRequestCreate", true, QCoreApplication::translate("Localizable", "AutoRequestErrorMsg"));
    const bool taken = co_await std::move(write);
    co_return taken;
}

QCoro::Task<bool> KVDataCache::autoRequestDeleteTrade(std::int64_t tradeId)
{
    auto write = envelopeWrite(
        [tradeId](
            const KVWebServiceContext &context) { return KVAutoRequestService(context).deleteAutoRequest(tradeId); },
        [tradeId](Results &r) {
            // Taken by reference, since the assignment at the end must replace the cache's own
            // pointer.
            auto &held = r.autoRequests.stored();
            if (!held || !*held)
                return;
            // The parser held is shared with readers: the smaller list is a new one.
            auto shorter = std::make_shared<older::AutoPickupParser>(**held);
            // The copy is changed before it is put in place, so a reader holding the old pointer
            // keeps a complete, unchanged list.
            shorter->removeRequestFromCache(tradeId);
            held = std::move(shorter);
        },
        "autoRequestDeleteTrade");
    const bool taken = co_await std::move(write);
    co_return taken;
}

} // namespace kv
