/*
 * Serves the store's contacts from a cache or, through the engine's loadAsync, from the server.
 * The public methods forward to a shared Private that owns the request service, the cache and the
 * work queue. getContactsLastUpdatedDate and contactsCache use the same cache that getContacts
 * hands to the engine, so they reflect what a load has saved there.
 */
#include "mobilecore/cachelayers/contactscachelayer.h"

#include "dto/contacts/contactdto.h"
#include "mobilecore/cache/cacheable.h"
#include "mobilecore/cachelayers/cachelayerpurge.h"
#include "mobilecore/network/targets/contacttarget.h"

#include <QCoro/QCoroTask>

namespace kv {

using namespace Qt::StringLiterals;

struct ContactsCacheLayer::Private final : Cacheable<NetworkService<ContactTarget>> {
    Private(const NetworkEnvironment &environment, std::weak_ptr<AuthSession> authCache)
        : network(environment, std::move(authCache))
    {
    }

    const NetworkService<ContactTarget> &service() const override { return network; }
    SerialQueue &workQ() override { return queue; }
    // Only this layer's file: the other layers' files stay valid (the logout purge reaches each layer).
    void purgeAll() override
    {
        // The writes still queued would only bring files back: dropped, and one in progress finishes first.
        queue.cancelPendingAndRun([this] { purgeQuietly(contacts); });
    }

    NetworkService<ContactTarget> network;
    LocalCache<std::vector<ContactDTO>> contacts{StorageType::cache, u"ContactsCacheLayer-contacts"_s, 30};
    // Declared last and so destroyed first: writes on the queue may still use the cache above,
    // which has to outlive them.
    SerialQueue queue{u"ContactsCacheLayer.work.q"_s};
};

ContactsCacheLayer::ContactsCacheLayer(const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache)
    : d(std::make_shared<Private>(network, std::move(authCache)))
{
}

ContactsCacheLayer::~ContactsCacheLayer() = default;

QCoro::Task<std::vector<ContactDTO>> ContactsCacheLayer::getContacts(RefreshPolicy policy)
{
    Private *p = d.get();
    return p->loadAsync<std::vector<ContactDTO>>(
        policy, p->contacts, [p] { return p->network.provider().asyncRequest(ContactTarget::contacts()); });
}

// Only asks the cache and starts no load, so the time returned can lie further back than the 30
// seconds for which the contacts stay valid.
std::optional<QDateTime> ContactsCacheLayer::getContactsLastUpdatedDate() const
{
    return d->contacts.lastRefresh();
}

void ContactsCacheLayer::purgeAll()
{
    d->purgeAll();
}

LocalCache<std::vector<ContactDTO>> &ContactsCacheLayer::contactsCache()
{
    return d->contacts;
}

SerialQueue &ContactsCacheLayer::workQ()
{
    return d->queue;
}

} // namespace kv
