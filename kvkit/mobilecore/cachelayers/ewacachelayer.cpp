/*
 * Loads the banner configuration through the shared caching engine: Private supplies the engine
 * with a service, a work queue and a purge, and the outer class forwards to it. A load passes the
 * policy, the one cache and a request closure to loadAsync. The queue orders the file work, so
 * purging goes through it as well.
 */
#include "mobilecore/cachelayers/ewacachelayer.h"

#include "dto/account/zantoorganizationconfigdto.h"
#include "mobilecore/cache/cacheable.h"
#include "mobilecore/cachelayers/cachelayerpurge.h"
#include "mobilecore/network/targets/ewatarget.h"

#include <QCoro/QCoroTask>

namespace kv {

using namespace Qt::StringLiterals;

struct EWACacheLayer::Private final : Cacheable<NetworkService<EWATarget>> {
    Private(const NetworkEnvironment &environment, std::weak_ptr<AuthSession> authCache)
        : network(environment, std::move(authCache))
    {
    }

    const NetworkService<EWATarget> &service() const override { return network; }
    SerialQueue &workQ() override { return queue; }
    void purgeAll() override
    {
        // The writes still queued would only bring files back: dropped, and one in progress finishes first.
        queue.cancelPendingAndRun([this] { purgeQuietly(config); });
    }

    NetworkService<EWATarget> network;
    LocalCache<ZantoOrganizationConfigDTO> config{StorageType::cache, u"EWACacheLayer-ZantoOrganizationConfig"_s, 30};
    // Declared last and so destroyed first, while config and network still exist for work that
    // uses them.
    SerialQueue queue{u"EWACacheLayer.work.q"_s};
};

EWACacheLayer::EWACacheLayer(const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache)
    : d(std::make_shared<Private>(network, std::move(authCache)))
{
}

EWACacheLayer::~EWACacheLayer() = default;

// The file gets the record's own encoding, which leaves the onboarding token out.
QCoro::Task<ZantoOrganizationConfigDTO> EWACacheLayer::loadEwaBannerInfo(RefreshPolicy policy)
{
    // The closure captures a plain pointer and so adds no owner to the state.
    Private *p = d.get();
    return p->loadAsync(
        policy, p->config, [p] { return p->network.provider().asyncRequest(EWATarget::bannerInfo()); },
        CacheFileContent::record);
}

LocalCache<ZantoOrganizationConfigDTO> &EWACacheLayer::zantoOrganizationConfig()
{
    return d->config;
}

void EWACacheLayer::purgeAll()
{
    d->purgeAll();
}

SerialQueue &EWACacheLayer::workQ()
{
    return d->queue;
}

} // namespace kv
