/*
 * Caches two kinds of offer lists, the open ones and those of a period, in one per-request cache
 * on permanent storage. Both get methods only build a key and a target; Private::load() finds the
 * cache for the key and lets the engine choose between it and the request. Purging runs on the
 * engine's work queue, in order with the file writes.
 */
#include "mobilecore/cachelayers/offerscachelayer.h"

#include "dto/offers/offermodeldto.h"
#include "mobilecore/cache/cacheable.h"
#include "mobilecore/cachelayers/cachelayerpurge.h"
#include "mobilecore/cachelayers/perrequestcache.h"
#include "mobilecore/network/networkservice.h"
#include "mobilecore/network/targets/offerstarget.h"
#include "mobilecore/async/serialqueue.h"

#include <QCoro/QCoroTask>

namespace kv {

namespace {
const QString offersFilePrefix = QStringLiteral("OffersCacheLayer-");
}

// Engine adopter; the work queue is declared last so that it is destroyed first, after pending writes.
struct OffersCacheLayer::Private final : Cacheable<NetworkService<OffersTarget>> {
    using Offers = std::vector<OfferModelDTO>;

    Private(const NetworkEnvironment &environment, std::weak_ptr<AuthSession> authCache)
        : network(environment, std::move(authCache))
    {
    }

    const NetworkService<OffersTarget> &service() const override { return network; }
    SerialQueue &workQ() override { return queue; }
    void purgeAll() override
    {
        // The writes still queued would only bring files back: dropped, and one in progress finishes first.
        queue.cancelPendingAndRun([this] {
            offers.purge();
            // Must name the storage type the offers cache uses, or files left by earlier runs
            // would stay.
            removeFilesQuietly(StorageType::permanent, offersFilePrefix + QStringLiteral("*"));
        });
    }

    QCoro::Task<Offers> load(RefreshPolicy policy, const QStringList &request, OffersTarget target)
    {
        // Keys start with the kind: employee 7 gives open, 7 for one method and period, 7, start,
        // end for the other, so the two lists do not share an entry.
        auto &cache = offers.at(requestKey(request));
        const auto *service = &network;
        // The closure copies target, as it may run after load() has returned.
        return loadAsync<Offers>(policy, cache, [service, target] { return service->provider().asyncRequest(target); });
    }

    NetworkService<OffersTarget> network;
    PerRequestCache<Offers> offers{StorageType::permanent, offersFilePrefix + QStringLiteral("Offers"), 30};
    SerialQueue queue{QStringLiteral("OffersCacheLayer.work.q")};
};

OffersCacheLayer::OffersCacheLayer(const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache)
    : d(std::make_shared<Private>(network, std::move(authCache)))
{
}

OffersCacheLayer::~OffersCacheLayer() = default;

QCoro::Task<std::vector<OfferModelDTO>> OffersCacheLayer::getOffers(std::int64_t employeeId, RefreshPolicy policy)
{
    return d->load(policy, {QStringLiteral("open"), QString::number(employeeId)}, OffersTarget::offers(employeeId));
}

QCoro::Task<std::vector<OfferModelDTO>> OffersCacheLayer::getOffersForPeriod(
    std::int64_t employeeId, QString startDate, QString endDate, RefreshPolicy policy)
{
    // The order of the parts matters: start and end swapped would be another key.
    const QStringList key{QStringLiteral("period"), QString::number(employeeId), startDate, endDate};
    return d->load(policy, key, OffersTarget::offersPeriod(employeeId, startDate, endDate));
}

void OffersCacheLayer::purgeAll()
{
    d->purgeAll();
}

SerialQueue &OffersCacheLayer::workQ()
{
    return d->queue;
}

} // namespace kv
