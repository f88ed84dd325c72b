/*
 * Checks a queue of coroutine jobs in which a job holds its turn until it has returned, even while
 * it is suspended. Jobs may be handed in from other threads but run on the thread that owns the
 * queue, so nothing proceeds until a test turns the event loop with qWaitFor() or qWait(). Jobs
 * write their steps to a Trace, and the order of those steps is what most tests compare. Closing
 * the queue and destroying it differ: closing lets waiting jobs run, destroying drops them.
 */
#include "mobilecore/util/taskserialqueue.h"

#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QCoreApplication>
#include <QMutex>
#include <QStringList>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace kv {
namespace {

using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

/** A thread-safe record of what the jobs did, in order. */
class Trace {
public:
    void add(const QString &step)
    {
        const QMutexLocker lock(&m_mutex);
        m_steps.append(step);
    }
    // Returns a copy taken under the lock, so the caller can go through it while jobs keep adding.
    [[nodiscard]] QStringList steps() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_steps;
    }
    // Must not take the lock itself: steps() does, and a QMutex cannot be locked twice by the same
    // thread.
    [[nodiscard]] qsizetype size() const { return steps().size(); }

private:
    mutable QMutex m_mutex;
    QStringList m_steps;
};

TEST(TaskSerialQueue, NextJobStartsOnlyWhenTheSuspendedOneHasReturned)
{
    TaskSerialQueue queue(TaskPriority::high);
    Trace trace;
    queue.dispatch([&]() -> QCoro::Task<void> {
        trace.add(QStringLiteral("A start"));
        // Far longer than B's pause, so if B could start while A is suspended, both of its steps
        // would come before "A end".
        co_await QCoro::sleepFor(300ms);
        trace.add(QStringLiteral("A end"));
    });
    queue.dispatch([&]() -> QCoro::Task<void> {
        trace.add(QStringLiteral("B start"));
        co_await QCoro::sleepFor(1ms);
        trace.add(QStringLiteral("B end"));
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return trace.size() == 4; }, 5000));
    EXPECT_EQ(trace.steps(), (QStringList{u"A start"_s, u"A end"_s, u"B start"_s, u"B end"_s}));
}

TEST(TaskSerialQueue, JobsFromManyThreadsRunOnceEachOneAtATimeOnTheOwnersThread)
{
    TaskSerialQueue queue(TaskPriority::high);
    std::atomic_int active = 0;
    std::atomic_int overlaps = 0;
    std::atomic_int offThread = 0;
    // Sized at once because atomics can be neither copied nor moved, which rules out growing the
    // vector.
    std::vector<std::atomic_int> runs(100);
    Trace trace;
    QThread *const owner = QThread::currentThread();

    std::vector<std::thread> senders;
    for (int t = 0; t < 10; ++t)
        senders.emplace_back([&, t] {
            for (int i = 0; i < 10; ++i) {
                const int id = t * 10 + i;
                queue.dispatch([&, id]() -> QCoro::Task<void> {
                    if (++active > 1)
                        ++overlaps;
                    if (QThread::currentThread() != owner)
                        ++offThread;
                    // The count stays raised across this suspension, so a job started in the
                    // meantime would be seen as an overlap.
                    co_await QCoro::sleepFor(1ms);
                    ++runs[std::size_t(id)];
                    trace.add(QString::number(id));
                    --active;
                });
            }
        });
    for (auto &s : senders)
        s.join();
    ASSERT_TRUE(QTest::qWaitFor([&] { return trace.size() == 100; }, 10000));
    // Leaves time for a job that is run twice to show up in the counts below.
    QTest::qWait(20);

    EXPECT_EQ(overlaps.load(), 0);
    EXPECT_EQ(offThread.load(), 0);
    for (const auto &r : runs)
        EXPECT_EQ(r.load(), 1);
    // Each sender's jobs keep the order in which it handed them in.
    const QStringList steps = trace.steps();
    // Only the order within one sender is fixed; the senders may interleave freely. Job 4 of
    // sender 3 has the id 34, and a job that never ran gives -1, which fails against the starting
    // value of last.
    for (int t = 0; t < 10; ++t) {
        qsizetype last = -1;
        for (int i = 0; i < 10; ++i) {
            const qsizetype at = steps.indexOf(QString::number(t * 10 + i));
            EXPECT_GT(at, last) << "sender " << t << " job " << i;
            last = at;
        }
    }
}

TEST(TaskSerialQueue, ClosingRunsWaitingJobsAndDropsLaterOnes)
{
    TaskSerialQueue queue(TaskPriority::high);
    Trace trace;
    // A coroutine lambda reads its captures from the closure, not from its own frame. Using i
    // after the suspension therefore relies on the queue keeping the closure until the job has
    // returned.
    for (int i = 1; i <= 3; ++i)
        queue.dispatch([&, i]() -> QCoro::Task<void> {
            co_await QCoro::sleepFor(5ms);
            trace.add(QString::number(i));
        });
    // None of the three can have finished yet, because their timers need the event loop. They
    // still count as handed in and run; the job after this call does not.
    queue.finsihQueue();
    queue.dispatch([&]() -> QCoro::Task<void> {
        trace.add(QStringLiteral("late"));
        co_return;
    });
    // Accepts more than three so that a late job fails the comparison below and not the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return trace.size() >= 3; }, 5000));
    QTest::qWait(50);
    EXPECT_EQ(trace.steps(), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
}

TEST(TaskSerialQueue, DispatchFromAJobRunsAfterTheJobsAlreadyWaiting)
{
    TaskSerialQueue queue(TaskPriority::high);
    Trace trace;
    queue.dispatch([&]() -> QCoro::Task<void> {
        // Queued when the outer job runs, by which time "second" is already waiting. The expected
        // order thus also shows that dispatch() does not start a job in place, even on the owner's
        // thread; otherwise "inner" would be queued first.
        queue.dispatch([&]() -> QCoro::Task<void> {
            trace.add(QStringLiteral("inner"));
            co_return;
        });
        co_await QCoro::sleepFor(5ms);
        trace.add(QStringLiteral("outer"));
    });
    queue.dispatch([&]() -> QCoro::Task<void> {
        trace.add(QStringLiteral("second"));
        co_return;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return trace.size() == 3; }, 5000));
    EXPECT_EQ(trace.steps(), (QStringList{u"outer"_s, u"second"_s, u"inner"_s}));
}

TEST(TaskSerialQueue, AFailingJobDoesNotStopTheQueue)
{
    TaskSerialQueue queue(TaskPriority::high);
    Trace trace;
    queue.dispatch([]() -> QCoro::Task<void> {
        co_await QCoro::sleepFor(1ms);
        // Thrown after a suspension, so the failure surfaces when the event loop resumes the job
        // and not inside dispatch().
        throw std::runtime_error("job failed");
    });
    queue.dispatch([&]() -> QCoro::Task<void> {
        trace.add(QStringLiteral("after"));
        co_return;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return trace.size() == 1; }, 5000));
}

TEST(TaskSerialQueue, DestroyingTheQueueCancelsTheSuspendedJobAndDropsTheWaitingOnes)
{
    Trace trace;
    auto queue = std::make_unique<TaskSerialQueue>(TaskPriority::high);
    std::atomic_bool started = false;
    // This form of job receives a cancellation object. It is a parameter taken by value, so it
    // lives in the coroutine's frame and can still be asked after the queue is gone.
    queue->dispatch([&](TaskCancellation cancellation) -> QCoro::Task<void> {
        trace.add(cancellation.isCancelled() ? u"cancelled at start"_s : u"running"_s);
        started = true;
        co_await QCoro::sleepFor(50ms);
        trace.add(cancellation.isCancelled() ? u"cancelled"_s : u"not cancelled"_s);
    });
    queue->dispatch([&]() -> QCoro::Task<void> {
        trace.add(QStringLiteral("dropped job ran"));
        co_return;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return started.load(); }, 5000));
    // The first job is now in its 50 ms pause. It is not torn down: it resumes later, sees the
    // cancellation and ends by itself, so cancelling is a request that a job has to check.
    queue.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return trace.size() >= 2; }, 5000));
    // Gives the dropped job time to appear if it were run after all.
    QTest::qWait(30);
    EXPECT_EQ(trace.steps(), (QStringList{u"running"_s, u"cancelled"_s}));
}

TEST(TaskSerialQueue, IdleQueueCanBeDestroyedAndAnUnusedOneToo)
{
    {
        TaskSerialQueue unused(TaskPriority::low);
    }
    TaskSerialQueue queue(TaskPriority::medium);
    std::atomic_int runs = 0;
    queue.dispatch([&]() -> QCoro::Task<void> {
        ++runs;
        // With nothing to await, this statement is what makes the lambda a coroutine.
        co_return;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs.load() == 1; }, 5000));
    EXPECT_EQ(queue.priority(), TaskPriority::medium);
}

} // namespace
} // namespace kv
