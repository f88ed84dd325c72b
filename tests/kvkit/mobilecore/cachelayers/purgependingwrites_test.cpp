// A layer's purge (at logout among others) must not lose to a cache file still waiting to be written
// on the layer's work queue: the file would come back after the purge and outlive the user.

#include "cachelayertest.h"

#include "dto/offers/autotradedto.h"
#include "dto/offers/offermodeldto.h"
#include "dto/schedule/shiftdto.h"
#include "dto/schedule/shiftnotedto.h"
#include "mobilecore/cachelayers/autotradescachelayer.h"
#include "mobilecore/cachelayers/myschedulecachelayer.h"
#include "mobilecore/cachelayers/offerscachelayer.h"
#include "mobilecore/cachelayers/shiftscachelayer.h"

#include <chrono>
#include <ostream>
#include <thread>

namespace kv::test {
namespace {

// One row of the table. The layer's type is hidden inside the function, so rows for unrelated
// layer classes fit into one list and share one test body.
struct PendingWriteCase {
    const char *name;
    QString filePrefix; ///< the start of the names of the layer's files
    StorageType storage;
    /** Loads with a slow job ahead on the layer's queue, purges, then waits for the queue; the load's error. */
    std::function<std::exception_ptr(const NetworkEnvironment &, const std::shared_ptr<AuthCacheLayer> &)>
        loadThenPurge;
};

// googletest finds this overload through the namespace of the argument and prints the row's name
// in place of the bytes of the struct.
void PrintTo(const PendingWriteCase &c, std::ostream *os)
{
    *os << c.name;
}

// Builds the function of a row from a layer class and one of its loads. The caller has to name
// Layer, since it cannot be deduced from the lambda; Load is deduced.
template <class Layer, class Load>
std::function<std::exception_ptr(const NetworkEnvironment &, const std::shared_ptr<AuthCacheLayer> &)> purgeBehind(
    Load load)
{
    // The load is captured by copy, because the parameter is gone by the time the test calls the
    // returned function.
    return [load](const NetworkEnvironment &network, const std::shared_ptr<AuthCacheLayer> &session) {
        Layer layer(network, session);
        // Holds the load's write back: it is still queued when the purge is asked for.
        layer.workQ().dispatch([] { std::this_thread::sleep_for(std::chrono::milliseconds(150)); });
        // The order matters: slow job, load, purge. The load returns its value without waiting for
        // its write, which stands behind the 150 ms job. Were the job queued after the load, the
        // file could be written before the purge and the case would not arise.
        const std::exception_ptr error = errorOf(load(layer));
        layer.purgeAll();
        // Lets a write that survived the purge run before the files are listed. Without this wait
        // the list could be empty only because the write had not had its turn yet.
        await(layer.workQ().drained());
        // Handed back instead of asserted here, as googletest's fatal assertions work only in
        // functions that return void.
        return error;
    };
}

// Takes the row through WithParamInterface, since TestWithParam would bring in testing::Test a
// second time beside the one from CacheLayerTest.
class PurgeWithWritePending : public CacheLayerTest, public testing::WithParamInterface<PendingWriteCase> {};

TEST_P(PurgeWithWritePending, LeavesNoFileOfTheLayer)
{
    const auto &c = GetParam();
    const std::exception_ptr error = c.loadThenPurge(harness.network, harness.session);
    // Fatal, because a load that failed has no new file to write and the check below would then
    // pass without testing the purge.
    ASSERT_FALSE(error) << "the load itself must succeed";
    // Compared with an empty list, so that a failure prints the names of the files left behind.
    EXPECT_EQ(filesOf(c.filePrefix, c.storage), QStringList{}) << "a write queued before the purge came back";
}

// Makes the load ask the server even where a valid file exists. With useCache such a file could
// answer, and no write would be queued.
const auto purgeReload = RefreshPolicy::reload;

// Each prefix covers all files of its layer, not just the one the load writes. The storage must be
// the one the layer uses, permanent for the offers row alone: a search in the wrong folder finds
// nothing and passes.
INSTANTIATE_TEST_SUITE_P(Layers, PurgeWithWritePending,
    testing::Values(
        PendingWriteCase{"client", QStringLiteral("ClientCacheLayer-"), StorageType::cache,
            purgeBehind<ClientCacheLayer>([](ClientCacheLayer &l) { return l.loadScheduleConfig(purgeReload); })},
        PendingWriteCase{"employee", QStringLiteral("EmployeeCacheLayer-"), StorageType::cache,
            purgeBehind<EmployeeCacheLayer>([](EmployeeCacheLayer &l) { return l.loadHiddenPeers(purgeReload); })},
        PendingWriteCase{"time_off", QStringLiteral("TimeOffCacheLayer-"), StorageType::cache,
            purgeBehind<TimeOffCacheLayer>([](TimeOffCacheLayer &l) { return l.ptoBalance(purgeReload, 77); })},
        PendingWriteCase{"preferences", QStringLiteral("PreferencesCacheLayer-"), StorageType::cache,
            purgeBehind<PreferencesCacheLayer>(
                [](PreferencesCacheLayer &l) { return l.getShowHidePreferences(purgeReload, 77); })},
        PendingWriteCase{"contacts", QStringLiteral("ContactsCacheLayer-"), StorageType::cache,
            purgeBehind<ContactsCacheLayer>([](ContactsCacheLayer &l) { return l.getContacts(purgeReload); })},
        PendingWriteCase{"library", QStringLiteral("LibraryCacheLayer-"), StorageType::cache,
            purgeBehind<LibraryCacheLayer>([](LibraryCacheLayer &l) { return l.getDocuments(purgeReload); })},
        PendingWriteCase{"pay_card", QStringLiteral("EWACacheLayer-"), StorageType::cache,
            purgeBehind<EWACacheLayer>([](EWACacheLayer &l) { return l.loadEwaBannerInfo(purgeReload); })},
        PendingWriteCase{"security_questions", QStringLiteral("SecurityQuestionAnswerCacheLayer-"), StorageType::cache,
            purgeBehind<SecurityQuestionAnswerCacheLayer>(
                [](SecurityQuestionAnswerCacheLayer &l) { return l.getQuestions(purgeReload); })},
        PendingWriteCase{"wellness", QStringLiteral("WellnessSurveyCacheLayer-"), StorageType::cache,
            purgeBehind<WellnessSurveyCacheLayer>(
                [](WellnessSurveyCacheLayer &l) { return l.loadWellnessAssessment(purgeReload); })},
        PendingWriteCase{"my_schedule", QStringLiteral("MyScheduleCacheLayer-"), StorageType::cache,
            purgeBehind<MyScheduleCacheLayer>([](MyScheduleCacheLayer &l) {
                return l.getShifts(
                    purgeReload, QStringLiteral("2026-12-14T00:00:00"), QStringLiteral("2026-12-21T00:00:00"), 77);
            })},
        PendingWriteCase{"shifts", QStringLiteral("ShiftsCacheLayer-"), StorageType::cache,
            purgeBehind<ShiftsCacheLayer>(
                [](ShiftsCacheLayer &l) { return l.loadShiftNotes(purgeReload, QStringLiteral("2026-12-16")); })},
        PendingWriteCase{"offers", QStringLiteral("OffersCacheLayer-"), StorageType::permanent,
            purgeBehind<OffersCacheLayer>([](OffersCacheLayer &l) { return l.getOffers(77, purgeReload); })},
        PendingWriteCase{"auto_trades", QStringLiteral("AutoTradesCacheLayer-"), StorageType::cache,
            purgeBehind<AutoTradesCacheLayer>([](AutoTradesCacheLayer &l) { return l.getAutoTrades(purgeReload); })}),
    [](const testing::TestParamInfo<PendingWriteCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace kv::test
