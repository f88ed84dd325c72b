/*
 * Checks a queue that runs its jobs one after another away from the caller's thread. Jobs go in
 * through dispatch(), dispatchBarrier() or sync(); since sync() waits its turn, the tests also use
 * an empty sync() to wait for everything handed in before it. The counters shared with jobs are
 * atomic, and the tests read them after such a wait or after the queue's destruction.
 */
#include "mobilecore/util/serialworkqueue.h"

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace kv {
namespace {

using namespace std::chrono_literals;

TEST(SerialWorkQueue, RunsJobsOneAtATimeInHandInOrderOffTheCallersThread)
{
    SerialWorkQueue queue(QStringLiteral("TestLayer.work.q"));
    EXPECT_EQ(queue.label(), QStringLiteral("TestLayer.work.q"));
    std::atomic_int active = 0;
    std::atomic_int overlaps = 0;
    std::atomic_int onCaller = 0;
    std::vector<int> order; // only touched by jobs, which never overlap
    const QThread *caller = QThread::currentThread();
    for (int i = 0; i < 200; ++i)
        queue.dispatchBarrier([&, i] {
            // Holds above 1 only if another job is between this line and the decrement at the end.
            if (++active > 1)
                ++overlaps;
            if (QThread::currentThread() == caller)
                ++onCaller;
            EXPECT_TRUE(queue.isCurrent());
            // Jobs 0, 50, 100 and 150 take longer, which gives a later job the chance to overtake
            // if the order were not kept.
            if (i % 50 == 0)
                std::this_thread::sleep_for(2ms);
            order.push_back(i);
            --active;
        });
    // Returns only after the 200 jobs before it, so the plain vector can be read here without a
    // lock.
    queue.sync([] {});
    EXPECT_FALSE(queue.isCurrent());
    ASSERT_EQ(order.size(), 200u);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(order[std::size_t(i)], i);
    EXPECT_EQ(overlaps.load(), 0);
    EXPECT_EQ(onCaller.load(), 0);
}

TEST(SerialWorkQueue, SyncPassesResultAndExceptionAndRunsInPlaceFromItsOwnJob)
{
    SerialWorkQueue queue(QStringLiteral("Sync.work.q"));
    EXPECT_EQ(queue.sync([] { return 42; }), 42);
    // The exception reaches the caller of sync(), and the queue goes on working, as the next call
    // shows.
    EXPECT_THROW(queue.sync([]() -> int { throw std::runtime_error("no"); }), std::runtime_error);
    // A nested sync would wait for itself on a dispatch queue; here it runs in place.
    EXPECT_EQ(queue.sync([&] { return queue.sync([] { return 7; }) + 1; }), 8);
}

TEST(SerialWorkQueue, DestructionWaitsForEveryJobHandedIn)
{
    // Lives outside the block because jobs still write to it while the queue is being destroyed.
    std::atomic_int done = 0;
    {
        SerialWorkQueue queue(QStringLiteral("Drain.work.q"));
        for (int i = 0; i < 20; ++i)
            queue.dispatch([&] {
                std::this_thread::sleep_for(1ms);
                ++done;
            });
    }
    EXPECT_EQ(done.load(), 20);
}

TEST(SerialWorkQueue, AFailingJobDoesNotStopTheQueue)
{
    SerialWorkQueue queue(QStringLiteral("Fail.work.q"));
    std::atomic_int after = 0;
    // Nobody waits for a dispatched job, so its exception has no caller to go to; it must not end
    // the worker either.
    queue.dispatch([] { throw std::runtime_error("write failed"); });
    queue.dispatch([&] { ++after; });
    queue.sync([] {});
    EXPECT_EQ(after.load(), 1);
}

TEST(SerialWorkQueue, SeparateQueuesRunSideBySide)
{
    SerialWorkQueue a(QStringLiteral("A.work.q"));
    SerialWorkQueue b(QStringLiteral("B.work.q"));
    std::atomic_bool bRan = false;
    std::atomic_bool release = false;
    a.dispatch([&] {
        while (!release)
            std::this_thread::sleep_for(1ms);
    });
    b.sync([&] { bRan = true; }); // would hang if b waited for a
    // Has to come before a.sync(), which would otherwise wait forever behind the looping job. That
    // sync also ensures the job is done with release, which is destroyed before the queue.
    release = true;
    a.sync([] {});
    EXPECT_TRUE(bRan.load());
}

} // namespace
} // namespace kv
