#include "cachelayertest.h"

#include "dto/offers/autotradedto.h"
#include "mobilecore/cachelayers/autotradescachelayer.h"
#include "mobilecore/async/serialqueue.h"

namespace kv::test {
namespace {

using AutoTradesLayer = AutoTradesCacheLayer;
using AutoTradesOp = LayerOp<AutoTradesLayer>;

using AutoTradesLoads = LayerTableTest<AutoTradesLayer>;

KV_LAYER_LOAD_TESTS(AutoTradesLoads)

INSTANTIATE_TEST_SUITE_P(Operations, AutoTradesLoads,
    testing::Values(AutoTradesOp{"auto_trades", QStringLiteral("/kv/rest/auto-trade"),
        QStringLiteral("AutoTradesCacheLayer-autoTrades"), StorageType::cache, 30, 2,
        [](AutoTradesLayer &l, RefreshPolicy p) { return countOf(l.getAutoTrades(p)); }}),
    opName<AutoTradesLayer>);

class AutoTradesCacheLayerTest : public CacheLayerTest {};

TEST_F(AutoTradesCacheLayerTest, TheWorkQueueKeepsItsLabelAndPurgeKeepsOtherLayersFiles)
{
    AutoTradesLayer layer(harness.network, harness.session);
    EXPECT_EQ(layer.workQ().label(), QStringLiteral("AutoTradeCacheLayer.work.q"));
    const auto rules = await(layer.getAutoTrades(RefreshPolicy::reload));
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(rules[1].clientShiftIDS(), (std::optional<std::vector<std::int64_t>>{{5005}}));
    await(layer.workQ().drained());
    ASSERT_TRUE(QFile::exists(folder().filePath(QStringLiteral("AutoTradesCacheLayer-autoTrades.json"))));
    layer.purgeAll();
    EXPECT_FALSE(QFile::exists(folder().filePath(QStringLiteral("AutoTradesCacheLayer-autoTrades.json"))));
    EXPECT_TRUE(QFile::exists(folder().filePath(QStringLiteral("ClientCacheLayer-ClientInfo.json"))));
}

} // namespace
} // namespace kv::test
