#include "mobilecore/cachelayers/autotradescachelayer.h"

#include "dto/offers/autotradedto.h"
#include "mobilecore/cache/cacheable.h"
#include "mobilecore/cachelayers/cachelayerpurge.h"
#include "mobilecore/network/networkservice.h"
#include "mobilecore/network/targets/autotradestarget.h"
#include "mobilecore/util/serialworkqueue.h"

#include <QCoro/QCoroTask>

namespace kv {

// Engine adopter; the work queue is declared last so that it is destroyed first, after pending writes.
struct AutoTradesCacheLayer::Private final : Cacheable<NetworkService<AutoTradesTarget>> {
    Private(const NetworkEnvironment &environment, std::weak_ptr<AuthSession> authCache)
        : network(environment, std::move(authCache))
    {
    }

    const NetworkService<AutoTradesTarget> &service() const override { return network; }
    SerialWorkQueue &workQ() override { return queue; }
    void purgeAll() override
    {
        // Behind the writes already queued, so that none brings a file back.
        queue.sync([this] { purgeQuietly(autoTrades); });
    }

    NetworkService<AutoTradesTarget> network;
    LocalCache<std::vector<AutoTradeDTO>> autoTrades{
        StorageType::cache, QStringLiteral("AutoTradesCacheLayer-autoTrades"), 30};
    // The queue keeps the label the older code gave it.
    SerialWorkQueue queue{QStringLiteral("AutoTradeCacheLayer.work.q")};
};

AutoTradesCacheLayer::AutoTradesCacheLayer(const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache)
    : d(std::make_unique<Private>(network, std::move(authCache)))
{
}

AutoTradesCacheLayer::~AutoTradesCacheLayer() = default;

QCoro::Task<std::vector<AutoTradeDTO>> AutoTradesCacheLayer::getAutoTrades(RefreshPolicy policy)
{
    const auto *service = &d->network;
    return d->loadAsync<std::vector<AutoTradeDTO>>(
        policy, d->autoTrades, [service] { return service->provider().asyncRequest(AutoTradesTarget::autoTrades()); });
}

void AutoTradesCacheLayer::purgeAll()
{
    d->purgeAll();
}

SerialWorkQueue &AutoTradesCacheLayer::workQ()
{
    return d->queue;
}

} // namespace kv
