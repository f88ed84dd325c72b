/*
 * Checks the order and lifetime rules of SerialQueue and TaskSerialQueue. Plain jobs run on a
 * worker thread and coroutine jobs on the thread that owns the queue, yet both share one order,
 * and a coroutine holds its place until it returns, not just until it suspends. Because coroutine
 * jobs need the owner's event loop, the tests wait with await() or qWaitFor() and do not block.
 * Jobs report through atomics or a locked Trace, which the test compares after the queue has
 * drained.
 */
#include "mobilecore/async/serialqueue.h"

#include "kvkit/mobilecore/session/awaittask.h"

#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QMutex>
#include <QStringList>
#include <QTest>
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
using namespace Qt::Literals::StringLiterals;
using test::await;

/** A thread-safe record of what the jobs did, in order. */
class Trace {
public:
    // Called from worker threads and from the owner's thread, so the append is made under the
    // lock.
    void add(const QString &step)
    {
        const QMutexLocker lock(&m_mutex);
        m_steps.append(step);
    }
    // Returns a copy taken under the lock, so the caller can look through it while jobs go on
    // adding steps.
    [[nodiscard]] QStringList steps() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_steps;
    }
    [[nodiscard]] qsizetype size() const { return steps().size(); }

private:
    // Mutable so that the const readers can lock it.
    mutable QMutex m_mutex;
    QStringList m_steps;
};

// ---------------------------------------------------------------- plain jobs

TEST(SerialQueue, PlainJobsRunOneAtATimeInHandInOrderOffTheCallersThread)
{
    SerialQueue queue(u"TestLayer.work.q"_s);
    EXPECT_EQ(queue.label(), u"TestLayer.work.q"_s);
    std::atomic_int active = 0;
    std::atomic_int overlaps = 0;
    std::atomic_int onCaller = 0;
    std::vector<int> order; // only touched by jobs, which never overlap
    const QThread *caller = QThread::currentThread();
    for (int i = 0; i < 200; ++i)
        queue.dispatchBarrier([&, i] {
            // The increment and the test are one atomic step: a second job running at the same
            // time would see 2 here.
            if (++active > 1)
                ++overlaps;
            if (QThread::currentThread() == caller)
                ++onCaller;
            // isCurrent() is true inside a job and, as checked after draining, false on the thread
            // of the test.
            EXPECT_TRUE(queue.isCurrent());
            // A pause in every fiftieth job gives a wrongly parallel second job time to overlap
            // with it.
            if (i % 50 == 0)
                std::this_thread::sleep_for(2ms);
            order.push_back(i);
            --active;
        });
    // After this no job is left running, so the plain vector can be read without a lock.
    await(queue.drained());
    EXPECT_FALSE(queue.isCurrent());
    ASSERT_EQ(order.size(), 200u);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(order[std::size_t(i)], i);
    EXPECT_EQ(overlaps.load(), 0);
    EXPECT_EQ(onCaller.load(), 0);
}

TEST(SerialQueue, DestructionWaitsForEveryPlainJobHandedInAndAFailingJobStopsNothing)
{
    std::atomic_int done = 0;
    {
        SerialQueue queue(u"Drain.work.q"_s);
        // The failing job goes first, so the count of 20 also shows that its exception did not end
        // the worker.
        queue.dispatch([] { throw std::runtime_error("write failed"); });
        for (int i = 0; i < 20; ++i)
            queue.dispatch([&] {
                std::this_thread::sleep_for(1ms);
                ++done;
            });
    }
    // Nothing waited for the jobs explicitly: the destructor at the end of the block did, which
    // also keeps their reference to the counter valid.
    EXPECT_EQ(done.load(), 20);
}

TEST(SerialQueue, SeparateQueuesRunSideBySide)
{
    SerialQueue a(u"A.work.q"_s);
    SerialQueue b(u"B.work.q"_s);
    std::atomic_bool bRan = false;
    std::atomic_bool release = false;
    // Keeps queue a busy until the test lets go, so b can finish only if it runs on its own.
    a.dispatch([&] {
        while (!release)
            std::this_thread::sleep_for(1ms);
    });
    b.dispatch([&] { bRan = true; });
    await(b.drained()); // would hang if b waited for a
    // Must come before the wait for a, whose job spins until it sees this flag.
    release = true;
    await(a.drained());
    EXPECT_TRUE(bRan.load());
}

TEST(SerialQueue, CancelPendingAndRunDropsWaitingJobsAndRunsBeforeLaterOnes)
{
    SerialQueue queue(u"Purge.work.q"_s);
    Trace trace;
    std::atomic_bool inFirst = false;
    queue.dispatch([&] {
        inFirst = true;
        // Keeps the first job running long enough for the cancel call to arrive in the middle of
        // it.
        std::this_thread::sleep_for(100ms);
        trace.add(u"running write"_s);
    });
    queue.dispatch([&] { trace.add(u"waiting write"_s); });
    // The first job must have started, or it would count as waiting and be dropped along with the
    // second.
    ASSERT_TRUE(QTest::qWaitFor([&] { return inFirst.load(); }, 5000));

    queue.cancelPendingAndRun([&] {
        trace.add(u"purge"_s);
        // Handed in from elsewhere while the purge runs: it must wait for the purge.
        std::thread([&] { queue.dispatch([&] { trace.add(u"later write"_s); }); }).join();
        // Gives the later write time to slip in before the purge ends, if the queue allowed it.
        std::this_thread::sleep_for(50ms);
        trace.add(u"purge end"_s);
    });
    await(queue.drained());
    // The running write finishes first, the waiting one is gone, and the later one comes after the
    // whole purge.
    EXPECT_EQ(trace.steps(), (QStringList{u"running write"_s, u"purge"_s, u"purge end"_s, u"later write"_s}));

    // From a job of the queue itself it runs in place instead of waiting for itself.
    queue.dispatch([&] { queue.cancelPendingAndRun([&] { trace.add(u"nested"_s); }); });
    // If the nested call waited for the running job, it would wait for itself and this line would
    // not return.
    await(queue.drained());
    EXPECT_EQ(trace.steps().last(), u"nested"_s);
}

// ---------------------------------------------------------------- asynchronous jobs

TEST(SerialQueue, NextAsyncJobStartsOnlyWhenTheSuspendedOneHasReturned)
{
    TaskSerialQueue queue(TaskPriority::high);
    Trace trace;
    queue.dispatch([&]() -> QCoro::Task<void> {
        trace.add(u"A start"_s);
        // Job A sleeps far longer than B, so if B started while A was suspended, B would end first
        // and the order below would differ.
        co_await QCoro::sleepFor(300ms);
        trace.add(u"A end"_s);
    });
    queue.dispatch([&]() -> QCoro::Task<void> {
        trace.add(u"B start"_s);
        co_await QCoro::sleepFor(1ms);
        trace.add(u"B end"_s);
    });
    // Waits by running the event loop, which the timers and the resumed coroutines need.
    ASSERT_TRUE(QTest::qWaitFor([&] { return trace.size() == 4; }, 5000));
    EXPECT_EQ(trace.steps(), (QStringList{u"A start"_s, u"A end"_s, u"B start"_s, u"B end"_s}));
}

TEST(SerialQueue, AsyncJobsFromManyThreadsRunOnceEachOneAtATimeOnTheOwnersThread)
{
    TaskSerialQueue queue(TaskPriority::high);
    std::atomic_int active = 0;
    std::atomic_int overlaps = 0;
    std::atomic_int offThread = 0;
    // Sized at once, because atomics cannot be moved and the vector could not grow later.
    std::vector<std::atomic_int> runs(100);
    Trace trace;
    QThread *const owner = QThread::currentThread();

    std::vector<std::thread> senders;
    for (int t = 0; t < 10; ++t)
        senders.emplace_back([&, t] {
            for (int i = 0; i < 10; ++i) {
                // Sender t takes the ids from t * 10 to t * 10 + 9, so sender 3 hands in 30 to 39.
                const int id = t * 10 + i;
                queue.dispatch([&, id]() -> QCoro::Task<void> {
                    if (++active > 1)
                        ++overlaps;
                    if (QThread::currentThread() != owner)
                        ++offThread;
                    // Suspends while the job still counts as active, so a second job started in
                    // the gap would be seen as an overlap.
                    co_await QCoro::sleepFor(1ms);
                    ++runs[std::size_t(id)];
                    trace.add(QString::number(id));
                    --active;
                });
            }
        });
    // The owner's thread is blocked while it joins, so the jobs pile up and run once the wait
    // below turns the event loop.
    for (auto &s : senders)
        s.join();
    ASSERT_TRUE(QTest::qWaitFor([&] { return trace.size() == 100; }, 10000));
    // A job run twice would add its step after the hundredth, so a little more time is given
    // before counting.
    QTest::qWait(20);

    EXPECT_EQ(overlaps.load(), 0);
    EXPECT_EQ(offThread.load(), 0);
    for (const auto &r : runs)
        EXPECT_EQ(r.load(), 1);
    // Each sender's jobs keep the order in which it handed them in.
    const QStringList steps = trace.steps();
    // Jobs of different senders may mix in any way; what is checked is that positions rise within
    // each sender.
    for (int t = 0; t < 10; ++t) {
        qsizetype last = -1;
        for (int i = 0; i < 10; ++i) {
            // A missing id gives -1, which is not greater than the starting value, so a lost job
            // fails as well.
            const qsizetype at = steps.indexOf(QString::number(t * 10 + i));
            EXPECT_GT(at, last) << "sender " << t << " job " << i;
            last = at;
        }
    }
}

TEST(SerialQueue, PlainAndAsyncJobsKeepOneOrderEachOnItsThread)
{
    SerialQueue queue(u"Mixed.work.q"_s);
    Trace trace;
    QThread *const owner = QThread::currentThread();
    // Compares with the thread that created the queue and names the side the job runs on.
    const auto where = [owner] { return QThread::currentThread() == owner ? u"owner"_s : u"worker"_s; };
    queue.dispatch([&] {
        // The first write is slow and the load suspends, so each later job has a chance to
        // overtake if the two kinds were queued apart.
        std::this_thread::sleep_for(30ms);
        trace.add(u"write 1 on "_s + where());
    });
    queue.dispatch([&]() -> QCoro::Task<void> {
        trace.add(u"load start on "_s + where());
        co_await QCoro::sleepFor(30ms);
        trace.add(u"load end"_s);
    });
    queue.dispatch([&] { trace.add(u"write 2 on "_s + where()); });
    await(queue.drained());
    EXPECT_EQ(trace.steps(),
        (QStringList{u"write 1 on worker"_s, u"load start on owner"_s, u"load end"_s, u"write 2 on worker"_s}));
}

TEST(SerialQueue, ClosingRunsWaitingJobsAndDropsLaterOnes)
{
    TaskSerialQueue queue(TaskPriority::high);
    Trace trace;
    for (int i = 1; i <= 3; ++i)
        queue.dispatch([&, i]() -> QCoro::Task<void> {
            co_await QCoro::sleepFor(5ms);
            trace.add(QString::number(i));
        });
    // Closes the queue while the three jobs are still unfinished: they are kept, and what is
    // handed in from here on is dropped, plain or not.
    queue.finsihQueue();
    queue.dispatch([&]() -> QCoro::Task<void> {
        trace.add(u"late"_s);
        co_return;
    });
    queue.dispatch([&] { trace.add(u"late plain"_s); });
    await(queue.drained()); // answers on a closed queue too
    // Leaves time for a late job to run wrongly before the steps are compared.
    QTest::qWait(30);
    EXPECT_EQ(trace.steps(), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
}

TEST(SerialQueue, DispatchFromAJobRunsAfterTheJobsAlreadyWaiting)
{
    TaskSerialQueue queue(TaskPriority::high);
    Trace trace;
    queue.dispatch([&]() -> QCoro::Task<void> {
        // Handed in while the outer job runs. That job does not start inside dispatch(), so the
        // second job is already in line by then and goes before this one.
        queue.dispatch([&]() -> QCoro::Task<void> {
            trace.add(u"inner"_s);
            co_return;
        });
        co_await QCoro::sleepFor(5ms);
        trace.add(u"outer"_s);
    });
    queue.dispatch([&]() -> QCoro::Task<void> {
        trace.add(u"second"_s);
        co_return;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return trace.size() == 3; }, 5000));
    EXPECT_EQ(trace.steps(), (QStringList{u"outer"_s, u"second"_s, u"inner"_s}));
}

TEST(SerialQueue, AFailingAsyncJobDoesNotStopTheQueue)
{
    TaskSerialQueue queue(TaskPriority::high);
    Trace trace;
    queue.dispatch([]() -> QCoro::Task<void> {
        // Suspends first, so the exception comes out of a resumed coroutine and not out of the
        // call that started it.
        co_await QCoro::sleepFor(1ms);
        throw std::runtime_error("job failed");
    });
    queue.dispatch([&]() -> QCoro::Task<void> {
        trace.add(u"after"_s);
        co_return;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return trace.size() == 1; }, 5000));
}

TEST(SerialQueue, DestructionCancelsTheSuspendedJobDropsWaitingOnesAndStillRunsPlainOnes)
{
    Trace trace;
    // Held by pointer so that the queue can be destroyed in the middle of the test, while the
    // trace lives on.
    auto queue = std::make_unique<TaskSerialQueue>(TaskPriority::high);
    std::atomic_bool started = false;
    // The cancellation is taken by value and so lives in the coroutine's frame, where it can still
    // be asked after the queue is gone.
    queue->dispatch([&](TaskCancellation cancellation) -> QCoro::Task<void> {
        trace.add(cancellation.isCancelled() ? u"cancelled at start"_s : u"running"_s);
        started = true;
        co_await QCoro::sleepFor(50ms);
        trace.add(cancellation.isCancelled() ? u"cancelled"_s : u"not cancelled"_s);
    });
    queue->dispatch([&]() -> QCoro::Task<void> {
        trace.add(u"dropped job ran"_s);
        co_return;
    });
    queue->dispatch([&] { trace.add(u"plain job ran"_s); });
    // The first job has to be suspended before the queue goes, or it would be dropped as a waiting
    // one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return started.load(); }, 5000));
    queue.reset(); // would hang if it waited for the suspended job, which needs this thread
    // Lets the suspended job resume and end while the trace it refers to still exists.
    ASSERT_TRUE(QTest::qWaitFor([&] { return trace.size() >= 3; }, 5000));
    QTest::qWait(30);
    // The plain job comes before the cancelled step, since the first job resumes only when the
    // event loop turns again. Cancelling does not break off its sleep: the job finds out by
    // asking.
    EXPECT_EQ(trace.steps(), (QStringList{u"running"_s, u"plain job ran"_s, u"cancelled"_s}));
}

TEST(SerialQueue, IdleQueueCanBeDestroyedAndAnUnusedOneToo)
{
    {
        // Destroyed without ever having a job, which must not hang or fail.
        TaskSerialQueue unused(TaskPriority::low);
    }
    TaskSerialQueue queue(TaskPriority::medium);
    std::atomic_int runs = 0;
    queue.dispatch([&]() -> QCoro::Task<void> {
        ++runs;
        co_return;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs.load() == 1; }, 5000));
    EXPECT_EQ(queue.priority(), TaskPriority::medium);
}

} // namespace
} // namespace kv
