#include "mobilecore/cachelayers/clientcachelayer.h"

#include "dto/account/clientinfodto.h"
#include "mobilecore/cache/cacheable.h"
#include "mobilecore/cachelayers/cachelayerpurge.h"
#include "mobilecore/network/networkservice.h"
#include "mobilecore/network/targets/clienttarget.h"
#include "mobilecore/util/serialworkqueue.h"

#include <QCoro/QCoroTask>

namespace kv {

// The layer's loads go through the cache-or-fetch engine; the work queue is declared after the caches so
// that it is destroyed first, after the writes still pending on it.
struct ClientCacheLayer::Private final : Cacheable<NetworkService<ClientTarget>> {
    explicit Private(std::weak_ptr<AuthSession> authCache)
        : network(std::move(authCache))
    {
    }

    const NetworkService<ClientTarget> &service() const override { return network; }
    SerialWorkQueue &workQ() override { return queue; }
    void purgeAll() override
    {
        purgeQuietly(clientInfo);
        purgeQuietly(settings);
        purgeQuietly(permissions);
        clearStorageQuietly(StorageType::cache);
    }

    NetworkService<ClientTarget> network;
    LocalCache<ClientInfoDTO> clientInfo{StorageType::cache, QStringLiteral("ClientCacheLayer-ClientInfo"), 7200};
    LocalCache<ClientSettingsDTO> settings{StorageType::cache, QStringLiteral("ClientCacheLayer-Settings"), 300};
    LocalCache<std::vector<std::int64_t>> permissions{StorageType::cache, QStringLiteral("ClientCacheLayer-Permissions"), 300};
    SerialWorkQueue queue{QStringLiteral("ClientCacheLayer.work.q")};
};

ClientCacheLayer::ClientCacheLayer(std::weak_ptr<AuthSession> authCache)
    : d(std::make_unique<Private>(std::move(authCache)))
{
}

ClientCacheLayer::~ClientCacheLayer() = default;

QCoro::Task<void> ClientCacheLayer::bootstrapAuthInfo()
{
    auto request = d->network.provider().asyncRequest<ClientInfoDTO>(ClientTarget::info());
    const ClientInfoDTO info = co_await std::move(request);
    // Kept in memory at once, so the session's queries answer from the new profile.
    d->clientInfo.save(info);
    if (info.settings)
        d->settings.save(*info.settings);
    d->permissions.save(info.clientPermissions);
}

LocalCache<ClientInfoDTO> &ClientCacheLayer::clientInfoCache()
{
    return d->clientInfo;
}

LocalCache<ClientSettingsDTO> &ClientCacheLayer::settingsCache()
{
    return d->settings;
}

LocalCache<std::vector<std::int64_t>> &ClientCacheLayer::permissionsCache()
{
    return d->permissions;
}

void ClientCacheLayer::purgeAll()
{
    d->purgeAll();
}

SerialWorkQueue &ClientCacheLayer::workQ()
{
    return d->queue;
}

} // namespace kv
