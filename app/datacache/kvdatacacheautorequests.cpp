// The employee's standing auto pick-ups and releases, and the writes that add and remove one.

#include "datacache/kvdatacache.h"
#include "datacache/kvdatacache_p.h"
#include "services/kvautorequestservice.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>

namespace kv {

QCoro::Task<KVDataCacheLoadResult> KVDataCache::autoRequestLoadData()
{
    auto load = envelopeLoad(
        DataCacheKey::autoRequests, {},
        [](const KVWebServiceContext &context) { return KVAutoRequestService(context).getAutoRequests(); },
        [](const QByteArray &data) -> CacheChange {
            auto parser = std::make_shared<older::AutoPickupParser>();
            parser->parse(data);
            return [parser = std::shared_ptr<const older::AutoPickupParser>(std::move(parser))](
                       Results &r) { r.autoRequests = parser; };
        },
        true);
    const KVDataCacheLoadResult result = co_await std::move(load);
    co_return result;
}

QCoro::Task<KVDataCacheLoadResult> KVDataCache::autoRequestLoadDataWithRefresh(KVDataCacheRefreshPolicy policy)
{
    const QPointer<KVDataCache> self(this);
    auto gated = loadWithRefresh(policy, DataCacheKey::autoRequests, std::nullopt,
        [self]() { return self ? self->autoRequestLoadData() : dataCacheCancelledLoad(); });
    const KVDataCacheLoadResult result = co_await std::move(gated);
    co_return result;
}

std::shared_ptr<const older::AutoPickupParser> KVDataCache::autoRequestParser() const
{
    const QMutexLocker lock(&m_mutex);
    return m_results->autoRequests;
}

QCoro::Task<bool> KVDataCache::autoRequestCreate(NewAutoRequest request)
{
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
            if (!r.autoRequests)
                return;
            // The parser held is shared with readers: the smaller list is a new one.
            auto shorter = std::make_shared<older::AutoPickupParser>(*r.autoRequests);
            shorter->removeRequestFromCache(tradeId);
            r.autoRequests = std::move(shorter);
        },
        "autoRequestDeleteTrade");
    const bool taken = co_await std::move(write);
    co_return taken;
}

} // namespace kv
