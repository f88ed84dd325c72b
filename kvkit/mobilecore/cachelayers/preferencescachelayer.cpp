/*
 * Loads the push and e-mail preferences and each user's show/hide preferences, from a cache file
 * or from the server as the refresh policy asks. A getter only pairs a cache with a request and
 * hands both to loadAsync, which reaches the network and the work queue through the overrides of
 * the private state. The purge goes through that same queue, so it cannot overlap with a write of
 * the files it deletes.
 */
#include "mobilecore/cachelayers/preferencescachelayer.h"

#include "dto/preferences/preferencedto.h"
#include "dto/preferences/showhidepreferencesdto.h"
#include "mobilecore/cache/cacheable.h"
#include "mobilecore/cachelayers/perrequestcache.h"
#include "mobilecore/network/targets/preferencestarget.h"

#include <QCoro/QCoroTask>

namespace kv {

using namespace Qt::StringLiterals;

struct PreferencesCacheLayer::Private final : Cacheable<NetworkService<PreferencesTarget>> {
    Private(const NetworkEnvironment &environment, std::weak_ptr<AuthSession> authCache)
        : network(environment, std::move(authCache))
    {
    }

    const NetworkService<PreferencesTarget> &service() const override { return network; }
    SerialQueue &workQ() override { return queue; }
    void purgeAll() override
    {
        // The writes still queued would only bring files back: dropped, and one in progress finishes first.
        queue.cancelPendingAndRun([this] {
            purgeQuietly(pushEmail);
            showHide.purge();
        });
    }

    NetworkService<PreferencesTarget> network;
    // A single cache without a key is enough, as the request takes no parameters.
    LocalCache<std::vector<PreferenceDTO>> pushEmail{
        StorageType::cache, u"PreferencesCacheLayer-pushEmailPreferences"_s, 30};
    // One file per user: the answer is the user's own.
    PerRequestCache<ShowHidePreferencesDTO> showHide{
        StorageType::cache, u"PreferencesCacheLayer-showHidePreferences"_s, 30};
    // Declared last and so destroyed first: queued writes refer to the caches above, which must
    // still exist while the queue shuts down.
    SerialQueue queue{u"PreferencesCacheLayer.work.q"_s};
};

PreferencesCacheLayer::PreferencesCacheLayer(const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache)
    : d(std::make_shared<Private>(network, std::move(authCache)))
{
}

PreferencesCacheLayer::~PreferencesCacheLayer() = default;

QCoro::Task<std::vector<PreferenceDTO>> PreferencesCacheLayer::getPushEmailPreferences(RefreshPolicy policy)
{
    Private *p = d.get();
    return p->loadAsync<std::vector<PreferenceDTO>>(
        policy, p->pushEmail, [p] { return p->network.provider().asyncRequest(PreferencesTarget::preferences()); });
}

QCoro::Task<ShowHidePreferencesDTO> PreferencesCacheLayer::getShowHidePreferences(
    RefreshPolicy policy, std::int64_t userId)
{
    Private *p = d.get();
    // User 42 gets the cache named "PreferencesCacheLayer-showHidePreferences-42". The reference
    // stays valid for the whole load because PerRequestCache keeps its entries, even through a
    // purge.
    return p->loadAsync<ShowHidePreferencesDTO>(policy, p->showHide.at(requestKey(userId)),
        [p, userId] { return p->network.provider().asyncRequest(PreferencesTarget::showHidePreferences(userId)); });
}

void PreferencesCacheLayer::purgeAll()
{
    d->purgeAll();
}

SerialQueue &PreferencesCacheLayer::workQ()
{
    return d->queue;
}

} // namespace kv
