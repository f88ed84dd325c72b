/*
 * Checks that open offers and the offers of a period, which share a file name prefix in permanent
 * storage, are still cached apart. Two table rows go through the shared load checks; one test then
 * makes both loads through a single layer, compares the requests and ends with a purge.
 */
#include "cachelayertest.h"

#include "dto/offers/offermodeldto.h"
#include "mobilecore/cachelayers/offerscachelayer.h"
#include "mobilecore/async/serialqueue.h"

namespace kv::test {
namespace {

using OffersLayer = OffersCacheLayer;
using OffersOp = LayerOp<OffersLayer>;

using OffersLoads = LayerTableTest<OffersLayer>;

KV_LAYER_LOAD_TESTS(OffersLoads)

INSTANTIATE_TEST_SUITE_P(Operations, OffersLoads,
    testing::Values(
        OffersOp{"open_offers", QStringLiteral("/kv/rest/offers"), QStringLiteral("OffersCacheLayer-Offers-"),
            StorageType::permanent, 30, 2, [](OffersLayer &l, RefreshPolicy p) { return countOf(l.getOffers(77, p)); }},
        OffersOp{"period", QStringLiteral("/kv/rest/offers/all"), QStringLiteral("OffersCacheLayer-Offers-"),
            StorageType::permanent, 30, 2,
            [](OffersLayer &l, RefreshPolicy p) {
                return countOf(l.getOffersForPeriod(77, QStringLiteral("2026-12-14"), QStringLiteral("2026-12-20"), p));
            }}),
    opName<OffersLayer>);

class OffersCacheLayerTest : public CacheLayerTest {};

TEST_F(OffersCacheLayerTest, OpenOffersAndPeriodsAreCachedApart)
{
    OffersLayer layer(harness.network, harness.session);
    // Only the period path now answers with an empty list. Two offers from the first load and none
    // from the second therefore tell which source answered each.
    answer(QStringLiteral("/kv/rest/offers/all"), testserver::Response::rawJson("[]"));
    EXPECT_EQ(await(layer.getOffers(77, RefreshPolicy::useCache)).size(), 2u);
    await(layer.workQ().drained());
    EXPECT_TRUE(await(layer.getOffersForPeriod(
                          77, QStringLiteral("2026-12-14"), QStringLiteral("2026-12-20"), RefreshPolicy::useCache))
                    .empty())
        << "the open offers' file must not answer a period";
    const auto sent = harness.server.lastRequest();
    EXPECT_EQ(sent->queryValue(u"employeeId"), QStringLiteral("77"));
    EXPECT_EQ(sent->queryValue(u"start"), QStringLiteral("2026-12-14"));
    EXPECT_EQ(sent->queryValue(u"end"), QStringLiteral("2026-12-20"));
    await(layer.workQ().drained());
    // Another employee's open offers are not the first employee's.
    (void)await(layer.getOffers(83, RefreshPolicy::useCache));
    // One request for employee 77 and one for 83; the period load asked /offers/all and is not
    // counted here.
    EXPECT_EQ(requestsTo(QStringLiteral("/kv/rest/offers")), 2);

    // The write for employee 83 may still be queued at this point, as nothing has waited for it,
    // so the purge has to cover that file too.
    layer.purgeAll();
    EXPECT_TRUE(filesOf(QStringLiteral("OffersCacheLayer-"), StorageType::permanent).isEmpty());
    EXPECT_TRUE(QFile::exists(folder().filePath(QStringLiteral("ClientCacheLayer-ClientInfo.json"))));
}

} // namespace
} // namespace kv::test
