#include "mobilecore/cachelayers/employeecachelayer.h"

#include "mobilecore/cache/cacheable.h"
#include "mobilecore/cachelayers/cachelayerpurge.h"
#include "mobilecore/cachelayers/preloadcountdto.h"
#include "mobilecore/network/networkservice.h"
#include "mobilecore/network/targets/employeetarget.h"
#include "mobilecore/util/serialworkqueue.h"

#include <QCoro/QCoroTask>

namespace kv {

// As in the client layer: engine adopter, work queue declared after the caches.
struct EmployeeCacheLayer::Private final : Cacheable<NetworkService<EmployeeTarget>> {
    explicit Private(std::weak_ptr<AuthSession> authCache)
        : network(std::move(authCache))
    {
    }

    const NetworkService<EmployeeTarget> &service() const override { return network; }
    SerialWorkQueue &workQ() override { return queue; }
    void purgeAll() override
    {
        preloadsCount = 0;
        purgeQuietly(stores);
        clearStorageQuietly(StorageType::cache);
    }

    NetworkService<EmployeeTarget> network;
    LocalCache<std::map<QString, QString>> stores{StorageType::cache, QStringLiteral("EmployeeCacheLayer-Stores"), 300};
    std::atomic<std::int64_t> preloadsCount{0};
    SerialWorkQueue queue{QStringLiteral("EmployeeCacheLayer.work.q")};
};

EmployeeCacheLayer::EmployeeCacheLayer(std::weak_ptr<AuthSession> authCache)
    : d(std::make_unique<Private>(std::move(authCache)))
{
}

EmployeeCacheLayer::~EmployeeCacheLayer() = default;

QCoro::Task<void> EmployeeCacheLayer::bootstrapEmpInfo()
{
    auto storesRequest = d->network.provider().asyncRequest<std::map<QString, QString>>(EmployeeTarget::stores());
    const auto stores = co_await std::move(storesRequest);
    d->stores.save(stores);
    auto preloadRequest = d->network.provider().asyncRequest<PreloadCountDTO>(EmployeeTarget::preloadCount());
    const auto preloads = co_await std::move(preloadRequest);
    d->preloadsCount = preloads.preloadCount;
}

LocalCache<std::map<QString, QString>> &EmployeeCacheLayer::storesCache()
{
    return d->stores;
}

std::int64_t EmployeeCacheLayer::preloadsCount() const
{
    return d->preloadsCount;
}

void EmployeeCacheLayer::purgeAll()
{
    d->purgeAll();
}

SerialWorkQueue &EmployeeCacheLayer::workQ()
{
    return d->queue;
}

} // namespace kv
