/*
 * Serves the document list from one cache entry or from the library request, as the engine's
 * loadAsync decides from the policy. Private adapts the network service, queue and cache to that
 * engine. isValidLocalCache() and getDocumentsLastUpdatedDate() look at the same entry and start
 * no request, so a caller can ask them before getDocuments().
 */
#include "mobilecore/cachelayers/librarycachelayer.h"

#include "dto/library/librarydocumentdto.h"
#include "mobilecore/cache/cacheable.h"
#include "mobilecore/cachelayers/cachelayerpurge.h"
#include "mobilecore/network/targets/librarytarget.h"

#include <QCoro/QCoroTask>

namespace kv {

using namespace Qt::StringLiterals;

struct LibraryCacheLayer::Private final : Cacheable<NetworkService<LibraryTarget>> {
    Private(const NetworkEnvironment &environment, std::weak_ptr<AuthSession> authCache)
        : network(environment, std::move(authCache))
    {
    }

    const NetworkService<LibraryTarget> &service() const override { return network; }
    SerialQueue &workQ() override { return queue; }
    void purgeAll() override
    {
        // The writes still queued would only bring files back: dropped, and one in progress finishes first.
        queue.cancelPendingAndRun([this] { purgeQuietly(documents); });
    }

    NetworkService<LibraryTarget> network;
    LocalCache<std::vector<LibraryDocumentDTO>> documents{StorageType::cache, u"LibraryCacheLayer-documents"_s, 30};
    // Last member, hence destroyed first, before the documents cache that queued work may refer
    // to.
    SerialQueue queue{u"LibraryCacheLayer.work.q"_s};
};

LibraryCacheLayer::LibraryCacheLayer(const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache)
    : d(std::make_shared<Private>(network, std::move(authCache)))
{
}

LibraryCacheLayer::~LibraryCacheLayer() = default;

bool LibraryCacheLayer::isValidLocalCache(RefreshPolicy policy) const
{
    // The policy is tested first, so any other policy gives false without reading the cache. The
    // pointer is tested, not the list's length.
    return policy == RefreshPolicy::useCache && d->documents.validatedSharedValue() != nullptr;
}

QCoro::Task<std::vector<LibraryDocumentDTO>> LibraryCacheLayer::getDocuments(RefreshPolicy policy)
{
    Private *p = d.get();
    return p->loadAsync<std::vector<LibraryDocumentDTO>>(
        policy, p->documents, [p] { return p->network.provider().asyncRequest(LibraryTarget::library()); });
}

std::optional<QDateTime> LibraryCacheLayer::getDocumentsLastUpdatedDate() const
{
    // No lifetime check here: a file written 45 seconds ago has outlived its 30, yet its date is
    // still reported.
    return d->documents.lastRefresh();
}

void LibraryCacheLayer::purgeAll()
{
    d->purgeAll();
}

SerialQueue &LibraryCacheLayer::workQ()
{
    return d->queue;
}

} // namespace kv
