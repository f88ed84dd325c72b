// The thread hops, the one-shot event, the completion adapter and the settling forms: where code goes on,
// when, and what a failure becomes.

#include "mobilecore/async/asyncevent.h"
#include "mobilecore/async/cancellationerror.h"
#include "mobilecore/async/completion.h"
#include "mobilecore/async/settle.h"
#include "mobilecore/async/threadhop.h"

#include "kvkit/mobilecore/session/awaittask.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>

namespace kv {
namespace {

using namespace std::chrono_literals;
using test::await;

// The thread of the application object, which is the one that runs the tests and their event loop.
QThread *mainThread()
{
    return QCoreApplication::instance()->thread();
}

/** A QThread with an event loop, and an object living in it. */
struct EventThread {
    EventThread()
    {
        thread.start();
        // Work aimed at the object is now delivered by this thread's event loop.
        object.moveToThread(&thread);
    }
    // Ends the event loop and waits, since destroying a QThread that is still running aborts the
    // program. The members are destroyed after this, when the thread has stopped.
    ~EventThread()
    {
        thread.quit();
        thread.wait();
    }
    QThread thread;
    QObject object;
};

TEST(ThreadHop, AwaitedHopsContinueOnTheirThreadAndComeBack)
{
    EventThread other;
    // The object comes as a parameter and not as a capture, so it is copied into the coroutine's
    // frame and survives each hop.
    const auto trip = [](QObject *otherObject) -> QCoro::Task<std::vector<QThread *>> {
        std::vector<QThread *> seen{QThread::currentThread()};
        co_await toWorker();
        seen.push_back(QThread::currentThread());
        co_await toWorker(); // already there: goes on at once
        seen.push_back(QThread::currentThread());
        co_await toThreadOf(otherObject);
        seen.push_back(QThread::currentThread());
        co_await toMainThread();
        seen.push_back(QThread::currentThread());
        co_return seen;
    };
    // Runs the event loop of the main thread meanwhile, which the last hop needs in order to come
    // back.
    const auto seen = await(trip(&other.object));
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0], mainThread());
    EXPECT_NE(seen[1], mainThread());
    // The worker is neither the main thread nor the one made for this test.
    EXPECT_NE(seen[1], &other.thread);
    // Equal threads show that a hop made on a worker stays on that worker.
    EXPECT_EQ(seen[2], seen[1]);
    EXPECT_EQ(seen[3], &other.thread);
    EXPECT_EQ(seen[4], mainThread());
}

TEST(ThreadHop, AwaitingTheMainThreadFromItGoesOnAtOnceButPostAlwaysQueues)
{
    bool ranInline = false;
    const auto stay = [&]() -> QCoro::Task<void> {
        co_await toMainThread();
        ranInline = true;
    };
    // A QCoro task runs at once up to its first real suspension, so the flag is already set when
    // the call returns, if the hop did not suspend.
    auto task = stay();
    EXPECT_TRUE(ranInline) << "already on the main thread: no turn of the event loop";
    await(std::move(task));

    bool posted = false;
    // Unlike awaiting, posting queues the function even from the target thread.
    toMainThread().post([&] { posted = true; });
    EXPECT_FALSE(posted) << "never inside the current call";
    ASSERT_TRUE(QTest::qWaitFor([&] { return posted; }, 5000));
}

TEST(ThreadHop, PostToAnObjectIsDroppedWhenItGoesFirstAndANullObjectCancels)
{
    bool ran = false;
    {
        QObject context;
        // The context is destroyed at the end of this block, before the event loop has run, so the
        // queued call goes with it.
        toThreadOf(&context).post([&] { ran = true; });
    }
    // Turns the event loop, so that a call that was not dropped would get its chance to run.
    QTest::qWait(20);
    EXPECT_FALSE(ran);

    const auto toNowhere = []() -> QCoro::Task<void> { co_await toThreadOf(nullptr); };
    // There is no thread to go on with, so the await ends in an exception instead of leaving the
    // coroutine suspended for good.
    EXPECT_THROW(await(toNowhere()), CancellationError);
}

TEST(AsyncEvent, AwaitersGoOnOnTheirOwnThreadOnceSetFromAnother)
{
    auto event = std::make_shared<AsyncEvent>();
    std::vector<QThread *> resumedOn;
    // The shared pointer is a parameter, so each waiting coroutine keeps the event alive while
    // suspended.
    const auto waiter = [&](std::shared_ptr<AsyncEvent> e) -> QCoro::Task<void> {
        AsyncEvent &awaited = *e;
        co_await awaited;
        resumedOn.push_back(QThread::currentThread());
    };
    auto first = waiter(event);
    auto second = waiter(event);
    // Both coroutines have reached the await and stopped there.
    EXPECT_TRUE(resumedOn.empty());
    // Sets the event from a foreign thread that is finished before the waiters go on, so they
    // cannot be running on it.
    std::thread([event] { event->set(); }).join();
    await(std::move(first));
    await(std::move(second));
    EXPECT_EQ(resumedOn, (std::vector<QThread *>{mainThread(), mainThread()}));

    event->set(); // a second set changes nothing
    auto late = waiter(event);
    // The third entry is there before the task is awaited, so an event already set does not
    // suspend the caller.
    EXPECT_EQ(resumedOn.size(), 3u) << "already set: no wait";
    await(std::move(late));
}

// ---------------------------------------------------------------- the completion adapter

QCoro::Task<int> answerAfter(std::chrono::milliseconds delay, int value)
{
    // Suspends before looking at the value, so a negative value fails later, inside the task, and
    // not in the call that makes it.
    co_await QCoro::sleepFor(delay);
    if (value < 0)
        throw std::runtime_error("refused");
    co_return value;
}

QCoro::Task<void> pause()
{
    co_await QCoro::sleepFor(1ms);
}

// Stands for a task whose owner disappears while it runs: it ends with a cancellation and not with
// an answer.
QCoro::Task<int> ownerGone()
{
    co_await QCoro::sleepFor(1ms);
    throw CancellationError();
}

TEST(CompleteWhenDone, CallsBackOnceWithValueOrErrorOnTheThreadAsked)
{
    // What a callback received: the number of calls, both arguments and the thread it ran on.
    struct Seen {
        int calls = 0;
        std::optional<int> value;
        std::exception_ptr error;
        QThread *thread = nullptr;
    };
    // Each callback shares ownership of its record, so a late call still finds valid memory.
    const auto record = [](const std::shared_ptr<Seen> &seen) {
        return [seen](std::optional<int> value, std::exception_ptr error) {
            ++seen->calls;
            seen->value = value;
            seen->error = error;
            seen->thread = QThread::currentThread();
        };
    };
    auto ok = std::make_shared<Seen>();
    auto failed = std::make_shared<Seen>();
    auto onWorker = std::make_shared<Seen>();
    auto cancelled = std::make_shared<Seen>();
    completeWhenDone(answerAfter(0ms, 7), record(ok));
    EXPECT_EQ(ok->calls, 0) << "never inside the call, even when the task is already done";
    completeWhenDone(answerAfter(5ms, -1), record(failed));
    // The last argument picks the thread of the callback; without it the callback arrives on the
    // main thread.
    completeWhenDone(answerAfter(5ms, 9), record(onWorker), toWorker());
    completeWhenDone(ownerGone(), record(cancelled));
    // The cancelled task is left out of the condition, because its callback is expected to stay
    // silent.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ok->calls && failed->calls && onWorker->calls; }, 5000));
    // Gives time for a second call, or for one from the cancelled task, before the counts are
    // compared.
    QTest::qWait(30);

    EXPECT_EQ(ok->calls, 1);
    EXPECT_EQ(ok->value, 7);
    EXPECT_FALSE(ok->error);
    EXPECT_EQ(ok->thread, mainThread());
    EXPECT_FALSE(failed->value);
    EXPECT_THROW(std::rethrow_exception(failed->error), std::runtime_error);
    EXPECT_EQ(onWorker->value, 9);
    EXPECT_NE(onWorker->thread, mainThread());
    EXPECT_EQ(cancelled->calls, 0) << "an owner destroyed meanwhile: nobody to call";

    // Starts with an error in place, so a null value later proves that the callback ran and
    // reported success.
    std::exception_ptr voidError = std::make_exception_ptr(std::logic_error("not called"));
    // A task without a value calls back with the error alone.
    completeWhenDone(pause(), [&](std::exception_ptr e) { voidError = e; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !voidError; }, 5000));
}

TEST(Settled, KeepsAValueOrAFailureAndOnlyTheCancellingFormLetsACancellationThrough)
{
    // On success the error stays null and take() hands out the value.
    Settled<int> answered = await(settled(answerAfter(1ms, 7)));
    EXPECT_FALSE(answered.error);
    EXPECT_EQ(answered.take(), 7);

    // An ordinary failure does not throw at the await, even in this form; it waits in the result
    // until take().
    Settled<int> refused = await(settledUnlessCancelled(answerAfter(1ms, -1)));
    EXPECT_FALSE(refused.value);
    EXPECT_THROW(static_cast<void>(refused.take()), std::runtime_error) << "a failure is kept, then thrown by take()";

    Settled<int> gone = await(settled(ownerGone()));
    EXPECT_THROW(std::rethrow_exception(gone.error), CancellationError) << "settled() keeps even a cancellation";
    EXPECT_THROW(static_cast<void>(await(settledUnlessCancelled(ownerGone()))), CancellationError)
        << "nobody is left to keep it for";

    // Code that does not throw gives a null pointer.
    EXPECT_FALSE(failureOf([] {}));
    int reached = 0;
    const std::exception_ptr thrown = failureOf([&] {
        ++reached;
        throw std::logic_error("unreadable");
    });
    // The code runs exactly once and within the call, so what it did before throwing remains.
    EXPECT_EQ(reached, 1);
    EXPECT_THROW(std::rethrow_exception(thrown), std::logic_error);
}

} // namespace
} // namespace kv
