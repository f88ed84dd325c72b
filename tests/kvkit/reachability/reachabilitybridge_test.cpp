// The reachability bridge driven by a hand-made path source: the flags, their
// publishers, the delegate and the callback on the main thread, start and stop.

#include "reachability/manualpathsource.h"
#include "reachability/reachabilitybridge.h"
#include "reachability/systempathsource.h"

#include <QCoreApplication>
#include <QNetworkInformation>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace kv;

namespace {

// The two flags after the status are the cellular and constrained marks. They are false in the
// first three paths, so only cellularConstrained can turn those bridge flags on.
constexpr NetworkPath satisfied{NetworkPath::Status::satisfied, false, false};
constexpr NetworkPath unsatisfied{NetworkPath::Status::unsatisfied, false, false};
constexpr NetworkPath needsConnection{NetworkPath::Status::requiresConnection, false, false};
constexpr NetworkPath cellularConstrained{NetworkPath::Status::satisfied, true, true};

// The bridge queues its delegate and callback calls for the main thread, so they arrive only when
// a test runs this. The second call delivers what was posted while the first was working.
void drainMainQueue()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

// Keeps the calling thread next to each value, at the same index, so a test can check where a call
// arrived as well as what it said.
class RecordingDelegate : public ReachabilityBridgeDelegate {
public:
    void didChanged(bool reachability) override
    {
        values.push_back(reachability);
        threads.push_back(QThread::currentThread());
    }
    std::vector<bool> values;
    std::vector<QThread *> threads;
};

class BridgeTest : public testing::Test {
protected:
    BridgeTest()
    {
        auto owned = std::make_unique<ManualPathSource>(unsatisfied);
        // The raw pointer is taken before ownership moves to the bridge. It can be used only as
        // long as the bridge keeps this source.
        source = owned.get();
        bridge = std::make_unique<ReachabilityBridge>(std::move(owned));
        bridge->setDelegate(delegate);
        bridge->setConNotification([this](bool value) {
            callbackValues.push_back(value);
            // The delegate has already been told when the callback runs.
            if (delegate) {
                // The sizes agree only if the delegate was called first. The check is left out
                // once a test has let its delegate go.
                EXPECT_EQ(delegate->values.size(), callbackValues.size());
            }
        });
    }

    ManualPathSource *source = nullptr;
    std::unique_ptr<ReachabilityBridge> bridge;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    std::vector<bool> callbackValues;
};

TEST_F(BridgeTest, StartsWithEverythingFalseAndNotMonitoring)
{
    EXPECT_FALSE(bridge->isMonitoring());
    EXPECT_FALSE(bridge->isReachable());
    EXPECT_FALSE(bridge->isCellularBased());
    EXPECT_FALSE(bridge->isConstrained());
}

TEST_F(BridgeTest, CurrentPathIsKnownAsSoonAsMonitoringStarts)
{
    source->setPath(satisfied);
    // The path is set before the start and the flag is read without draining the queue, so
    // startMonitoring has to apply the source's current path before it returns. Only the delegate
    // and the callback wait for the main thread.
    bridge->startMonitoring();
    EXPECT_TRUE(bridge->isMonitoring());
    EXPECT_TRUE(bridge->isReachable()); // no window in which a valid cache is refused as offline
    drainMainQueue();
    EXPECT_EQ(delegate->values, std::vector<bool>{true});
    EXPECT_EQ(callbackValues, std::vector<bool>{true});
}

TEST_F(BridgeTest, FlipsReachTheDelegateAndCallbackWhileEveryUpdateIsPublished)
{
    std::vector<bool> published;
    auto subscription = bridge->subscribeIsReachable([&](bool value) { published.push_back(value); });
    bridge->startMonitoring(); // current path: unsatisfied
    source->setPath(satisfied);
    source->setPath(satisfied);
    source->setPath(unsatisfied);
    source->setPath(needsConnection);
    EXPECT_TRUE(delegate->values.empty()) << "the delegate hears of changes later, on the main thread";
    drainMainQueue();

    // The first false comes from subscribing and the second from starting on an unsatisfied path.
    // Then each setPath adds one value: true, true, false, false. The delegate hears only the
    // flips, so six published values become two calls. A path that still needs a connection counts
    // as not reachable.
    EXPECT_EQ(published, (std::vector<bool>{false, false, true, true, false, false}));
    EXPECT_EQ(delegate->values, (std::vector<bool>{true, false}));
    EXPECT_EQ(callbackValues, (std::vector<bool>{true, false}));
    for (QThread *thread : delegate->threads)
        EXPECT_EQ(thread, QCoreApplication::instance()->thread());
}

TEST_F(BridgeTest, OnePathSetsAllThreeFlagsBeforeReachabilityIsPublished)
{
    struct Seen {
        bool reachable, cellular, constrained;
    };
    std::vector<Seen> seen;
    // The subscriber reads the other two flags from inside the reachability call, so it sees the
    // order of the updates. If reachability were published first, the flags of the previous path
    // would show up here.
    auto subscription = bridge->subscribeIsReachable([&](bool value) {
        seen.push_back({value, bridge->isCellularBased(), bridge->isConstrained()});
    });
    bridge->startMonitoring();
    source->setPath(cellularConstrained);
    EXPECT_TRUE(bridge->isReachable());
    EXPECT_TRUE(bridge->isCellularBased());
    EXPECT_TRUE(bridge->isConstrained());
    source->setPath(satisfied); // Wi-Fi
    EXPECT_FALSE(bridge->isCellularBased());
    EXPECT_FALSE(bridge->isConstrained());
    // Entries 0 and 1 come from subscribing and from the start, both on the fixture's unsatisfied
    // path or before it. Entries 2 and 3 belong to the two setPath calls.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_TRUE(seen[2].reachable && seen[2].cellular && seen[2].constrained);
    EXPECT_TRUE(seen[3].reachable && !seen[3].cellular && !seen[3].constrained);
}

TEST_F(BridgeTest, SecondStartChangesNothing)
{
    bridge->startMonitoring();
    bridge->startMonitoring();
    EXPECT_EQ(source->startCount(), 1);
    std::vector<bool> published;
    auto subscription = bridge->subscribeIsReachable([&](bool value) { published.push_back(value); });
    source->setPath(satisfied);
    // Subscribing delivers the current false, and one new path adds exactly one true. A source
    // started twice could report the same path twice.
    EXPECT_EQ(published, (std::vector<bool>{false, true}));
}

TEST_F(BridgeTest, StopPublishesFalseOnAllFlagsWithoutTellingDelegateOrCallback)
{
    source->setPath(cellularConstrained);
    bridge->startMonitoring();
    // Delivers the call caused by starting on a reachable path, so that a count of 1 is the base
    // for the checks after the stop.
    drainMainQueue();
    ASSERT_EQ(delegate->values.size(), 1u);

    std::vector<std::pair<char, bool>> published;
    auto r = bridge->subscribeIsReachable([&](bool v) { published.push_back({'r', v}); });
    auto c = bridge->subscribeIsConstrained([&](bool v) { published.push_back({'c', v}); });
    auto e = bridge->subscribeIsCellularBased([&](bool v) { published.push_back({'e', v}); });
    // Each subscription has just delivered its current value. Dropping those leaves only what the
    // stop publishes.
    published.clear();

    bridge->stopMonitoring();
    // Draining gives a call queued by the stop the chance to arrive, without which the unchanged
    // counts below would prove little.
    drainMainQueue();
    // The order is checked as well: reachability first, then constrained, then cellular.
    EXPECT_EQ(published, (std::vector<std::pair<char, bool>>{{'r', false}, {'c', false}, {'e', false}}));
    EXPECT_FALSE(bridge->isMonitoring());
    EXPECT_FALSE(source->isStarted());
    EXPECT_EQ(delegate->values.size(), 1u);
    EXPECT_EQ(callbackValues.size(), 1u);

    source->setPath(unsatisfied); // a cancelled source reports nothing more
    EXPECT_EQ(published.size(), 3u);
}

TEST_F(BridgeTest, WithoutDelegateOrCallbackChangesAreStillPublished)
{
    bridge->setDelegate({});
    bridge->setConNotification(nullptr);
    QSignalSpy assigned(bridge.get(), &ReachabilityBridge::isReachableAssigned);
    bridge->startMonitoring();
    source->setPath(satisfied);
    drainMainQueue();
    // One assignment comes from the start and one from the satisfied path. Connecting to a signal
    // delivers no current value, unlike subscribing, so the count is 2 and not 3.
    EXPECT_EQ(assigned.count(), 2);
    EXPECT_TRUE(assigned.last().at(0).toBool());
    EXPECT_TRUE(delegate->values.empty());
}

TEST_F(BridgeTest, AGoneDelegateOrBridgeIsNotCalled)
{
    bridge->startMonitoring();
    source->setPath(satisfied);
    delegate.reset();
    drainMainQueue(); // the delegate went away before the queued step ran
    // The callback still runs without the delegate, so losing one does not silence the other.
    EXPECT_EQ(callbackValues, std::vector<bool>{true});

    source->setPath(unsatisfied);
    // A step for the unsatisfied path is still queued here, and it must not reach the destroyed
    // bridge. The fixture's source pointer is no longer valid from this point on.
    bridge.reset(); // and now the bridge itself
    drainMainQueue();
    EXPECT_EQ(callbackValues, std::vector<bool>{true});
}

TEST_F(BridgeTest, PathsFromAnotherThreadPublishThereAndTellTheDelegateOnTheMainThread)
{
    bridge->startMonitoring();
    QThread *publishedOn = nullptr;
    auto subscription = bridge->subscribeIsReachable([&](bool) { publishedOn = QThread::currentThread(); });
    std::unique_ptr<QThread> worker(QThread::create([this] { source->setPath(satisfied); }));
    worker->start();
    // The worker has finished when wait returns, so the thread pointer it wrote can be read here
    // without a lock.
    worker->wait();
    EXPECT_EQ(publishedOn, worker.get());
    drainMainQueue();
    ASSERT_EQ(delegate->threads.size(), 1u);
    EXPECT_EQ(delegate->threads[0], QCoreApplication::instance()->thread());
}

TEST_F(BridgeTest, ACancelledSubscriptionHearsNothingMore)
{
    std::vector<bool> published;
    auto subscription = bridge->subscribeIsReachable([&](bool value) { published.push_back(value); });
    bridge->startMonitoring();
    subscription.cancel();
    source->setPath(satisfied);
    // Both values date from before the cancel, one from subscribing and one from the start. The
    // satisfied path that follows adds none.
    EXPECT_EQ(published, (std::vector<bool>{false, false}));
    EXPECT_FALSE(subscription.isActive());
}

TEST_F(BridgeTest, ReplacingTheSourceWhileMonitoringFollowsTheNewOne)
{
    bridge->startMonitoring();
    auto next = std::make_unique<ManualPathSource>(satisfied);
    ManualPathSource *nextSource = next.get();
    bridge->setPathSource(std::move(next));
    // No second startMonitoring is needed: a bridge that is already monitoring starts the new
    // source itself and takes over its current path at once.
    EXPECT_TRUE(bridge->isReachable());
    nextSource->setPath(unsatisfied);
    EXPECT_FALSE(bridge->isReachable());
}

TEST(SharedBridge, IsTheOneTheGraphSetAndNeverMadeOnDemand)
{
    // This holds only while no other test has left a shared bridge registered.
    EXPECT_THROW((void)ReachabilityBridge::shared(), std::logic_error) << "nothing is made when nobody set one";
    {
        ReachabilityBridge bridge(std::make_unique<ManualPathSource>());
        ReachabilityBridge::setShared(&bridge);
        EXPECT_EQ(&ReachabilityBridge::shared(), &bridge);
        ReachabilityBridge::setShared(&bridge); // the same one again is harmless

        ReachabilityBridge other(std::make_unique<ManualPathSource>());
        // A second bridge is refused while one is registered, and the refusal leaves the first in
        // place.
        EXPECT_THROW(ReachabilityBridge::setShared(&other), std::logic_error);
        EXPECT_EQ(&ReachabilityBridge::shared(), &bridge);
        ReachabilityBridge::clearShared(&other);
        EXPECT_EQ(&ReachabilityBridge::shared(), &bridge) << "only the owner clears it";
    }
    // The inner block is there to end both bridges. The unregistered one goes first, then the
    // shared one, which has to take itself out of the registration, or shared would hand out a
    // dangling reference.
    EXPECT_THROW((void)ReachabilityBridge::shared(), std::logic_error) << "a bridge that goes lets go of itself";
}

TEST(SystemPathSourceFallback, WithoutABackendTheNetworkCountsAsReachable)
{
    // With a backend present the answer would depend on the machine's own connection, so the
    // fallback can be checked only where Qt has none to load.
    if (!QNetworkInformation::availableBackends().isEmpty() && QNetworkInformation::loadDefaultBackend())
        GTEST_SKIP() << "a network information backend is present here";
    SystemPathSource source;
    EXPECT_EQ(source.start([](const NetworkPath &) {}).status, NetworkPath::Status::satisfied);
}

} // namespace
