#include "mobilecore/cachelayers/autotradescachelayer.h"

#include "dto/offers/autotradedto.h"
#include "mobilecore/cache/cacheable.h"
#include "mobilecore/cachelayers/cachelayerpurge.h"
#include "mobilecore/network/networkservice.h"
#include "mobilecore/network/targets/autotradestarget.h"
#include "mobilecore/async/serialqueue.h"

#include <QCoro/QCoroTask>

namespace kv {

// Engine adopter; the work queue is declared last so that it is destroyed first, after pending writes.
struct AutoTradesCacheLayer::Private final : Cacheable<NetworkService<AutoTradesTarget>> {
    Private(const NetworkEnvironment &environment, std::weak_ptr<AuthSession> authCache)
        : network(environment, std::move(authCache))
    {
    }

    const NetworkService<AutoTradesTarget> &service() const override { return network; }
    SerialQueue &workQ() override { return queue; }
    void purgeAll() override
    {
        // The writes still queued would only bring files back: dropped, and one in progress finishes first.
        queue.cancelPendingAndRun([this] { purgeQuietly(autoTrades); });
    }

    NetworkService<AutoTradesTarget> network;
    LocalCache<std::vector<AutoTradeDTO>> autoTrades{
        StorageType::cache, QStringLiteral("AutoTradesCacheLayer-autoTrades"), 30};
    // The queue keeps the label the older code gave it.
    SerialQueue queue{QStringLiteral("AutoTradeCacheLayer.work.q")};
};

AutoTradesCacheLayer::AutoTradesCacheLayer(const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache)
    : d(std::make_shared<Private>(network, std::move(authCache)))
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

SerialQueue &AutoTradesCacheLayer::workQ()
{
    return d->queue;
}

} // namespace kv
