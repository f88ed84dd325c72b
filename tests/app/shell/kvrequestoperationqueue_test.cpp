/*
 * Drives KVRequestOperationQueue through success, failure, retry and clearing with operations that
 * do no real work. A Script makes them and notes each start, and the test decides the outcome by
 * calling finish. A failure suspends the queue and, where the operation can be copied, leaves a
 * copy waiting in its place for retryFailedOperations. Starts and reactions to reports come on a
 * later turn of the event loop, so the tests wait between an action and its check.
 */
#include "shell/operations/kvrequestoperationqueue.h"

#include <QStringList>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <map>
#include <thread>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// Operations whose outcome the test decides: each logs its start, and the test completes it later.
class Script {
public:
    std::shared_ptr<KVAsynchronousNetworkOperation> make(const QString &name)
    {
        auto operation = std::make_shared<KVAsynchronousNetworkOperation>();
        // The block is stored in the operation itself, so capturing a shared pointer would form a
        // cycle and keep the operation alive for good.
        const std::weak_ptr<KVAsynchronousNetworkOperation> weak = operation;
        operation->executionBlock = [this, name, weak] {
            started << name;
            running[name] = weak.lock();
        };
        // The copy goes through make again, so it can be copied in its turn, and each generation
        // adds an apostrophe: b, b', b''. The names in started thus tell a retry from a first run.
        operation->copyBlock = [this, name] { return make(name + u"'"_s); };
        return operation;
    }

    void finish(const QString &name, bool success)
    {
        const auto operation = running.at(name);
        ASSERT_TRUE(operation) << name.toStdString();
        operation->completeOperationWithSuccess(success);
        // Lets the queue handle the report, and start a follower if one is due, before the
        // caller's next check.
        QTest::qWait(1);
    }

    QStringList started;
    // Kept after they finish, so a test can report an operation twice.
    std::map<QString, std::shared_ptr<KVAsynchronousNetworkOperation>> running;
};

using State = KVRequestOperationQueue::State;

TEST(KVRequestOperationQueue, RunsInOrderOneAtATimeAndRetriesAFailureInPlace)
{
    KVRequestOperationQueue queue;
    Script script;
    const auto first = script.make(u"a"_s);
    queue.addOperations({first, script.make(u"b"_s), script.make(u"c"_s)});
    EXPECT_EQ(first->priority, 0u);
    // The three operations took 0, 1 and 2, so 3 is the next priority to give out.
    EXPECT_EQ(queue.currentPriority(), 3u);
    EXPECT_TRUE(script.started.isEmpty()) << "work starts on the next turn, never inside the add";
    QTest::qWait(1);
    EXPECT_EQ(script.started, QStringList{u"a"_s});

    script.finish(u"a"_s, true);
    EXPECT_EQ(script.started, (QStringList{u"a"_s, u"b"_s}));
    script.finish(u"b"_s, false);
    EXPECT_EQ(queue.state(), State::suspendedAfterFailure);
    EXPECT_TRUE(queue.isSuspended());
    EXPECT_TRUE(queue.hasUnsavedOperation());
    QTest::qWait(5);
    EXPECT_EQ(script.started, (QStringList{u"a"_s, u"b"_s})) << "the follower waits for the retry";

    queue.retryFailedOperations();
    EXPECT_EQ(queue.state(), State::retrying);
    QTest::qWait(1);
    EXPECT_EQ(script.started, (QStringList{u"a"_s, u"b"_s, u"b'"_s}));
    script.finish(u"b'"_s, false);
    EXPECT_EQ(queue.state(), State::suspendedAfterFailure) << "a failed copy is replaced by a new copy";
    queue.retryFailedOperations();
    QTest::qWait(1);
    script.finish(u"b''"_s, true);
    EXPECT_EQ(queue.state(), State::idle);
    EXPECT_EQ(script.started, (QStringList{u"a"_s, u"b"_s, u"b'"_s, u"b''"_s, u"c"_s}));
    script.finish(u"c"_s, true);
    EXPECT_FALSE(queue.hasUnsavedOperation());

    script.finish(u"c"_s, false);
    EXPECT_EQ(queue.state(), State::idle) << "a second report of the same operation counts for nothing";
}

TEST(KVRequestOperationQueue, ClearDropsTheWaitingCopyAndRestartsPriorities)
{
    KVRequestOperationQueue queue;
    Script script;
    queue.addOperations({script.make(u"a"_s), script.make(u"b"_s)});
    QTest::qWait(1);
    script.finish(u"a"_s, false);
    // Here a' waits for a retry with b behind it; both are dropped, so neither shows up in started
    // below.
    queue.clear();
    EXPECT_EQ(queue.state(), State::idle);
    EXPECT_FALSE(queue.hasUnsavedOperation());
    const auto next = script.make(u"n"_s);
    queue.addOperation(next);
    EXPECT_EQ(next->priority, 0u);
    QTest::qWait(1);
    EXPECT_EQ(script.started, (QStringList{u"a"_s, u"n"_s}));

    // Clearing while work runs: its late failure no longer suspends the queue.
    queue.addOperation(script.make(u"m"_s));
    // n is already running and m still queued: m never starts, while n's report still arrives
    // afterwards.
    queue.clear();
    script.finish(u"n"_s, false);
    EXPECT_EQ(queue.state(), State::idle);
    EXPECT_FALSE(queue.isSuspended());
    EXPECT_FALSE(script.started.contains(u"m"_s));
}

TEST(KVRequestOperationQueue, ACallerCanTakeOverSuccessAndWorkMayReportFromAnotherThread)
{
    KVRequestOperationQueue queue;
    Script script;
    const auto failing = script.make(u"a"_s);
    queue.addOperation(failing);
    QTest::qWait(1);
    script.finish(u"a"_s, false);
    queue.retryFailedOperations();
    QTest::qWait(1);

    const auto copy = script.running.at(u"a'"_s);
    ASSERT_TRUE(copy);
    int refreshed = 0;
    // Set before the worker starts, so the block is in place when the report comes in.
    copy->successBlock = [&refreshed] { ++refreshed; };
    std::thread worker([copy] { copy->completeOperationWithSuccess(true); });
    worker.join(); // the report returned without waiting for the queue's thread
    // Still 0 because the block runs on the queue's thread, whose event loop has not turned since
    // the report. The worker never touches refreshed, so a plain int is enough.
    EXPECT_EQ(refreshed, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return refreshed == 1; }, 2000));
    EXPECT_EQ(queue.state(), State::retrying) << "the caller's success block replaced the queue's reaction";
    EXPECT_FALSE(queue.hasUnsavedOperation());
}

TEST(KVRequestOperationQueue, AFailureWithoutACopyIsDroppedAndTheRestWaitsForRetry)
{
    KVRequestOperationQueue queue;
    Script script;
    auto single = script.make(u"a"_s);
    // With no copy block there is nothing to run again: the failure still suspends the queue, but
    // the retry goes straight on to b.
    single->copyBlock = nullptr;
    queue.addOperations({single, script.make(u"b"_s)});
    QTest::qWait(1);
    script.finish(u"a"_s, false);
    EXPECT_EQ(queue.state(), State::suspendedAfterFailure);
    queue.retryFailedOperations();
    QTest::qWait(1);
    EXPECT_EQ(script.started, (QStringList{u"a"_s, u"b"_s}));
}

} // namespace
} // namespace kv
