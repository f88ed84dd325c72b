#include "mobilecore/util/taskserialqueue.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QThread>

#include <coroutine>
#include <deque>
#include <mutex>

Q_LOGGING_CATEGORY(lcTaskQueue, "kv.mobilecore.taskqueue")

namespace kv {

struct TaskSerialQueue::State {
    std::mutex mutex;
    std::deque<CancellableOperation> jobs;
    bool closed = false;
    bool wakePosted = false;
    std::coroutine_handle<> waiting; // the worker, asleep until a job arrives or the queue closes
    std::shared_ptr<std::atomic_bool> cancelled = std::make_shared<std::atomic_bool>(false);
    QPointer<QObject> context; // owned by the queue; lives in the thread whose event loop runs the jobs

    // The awaiters hold only a plain pointer: awaiter temporaries with members that count references have
    // been seen destroyed twice by some compilers.

    // Hands the worker the next job, suspending it while there is none; an empty job means the end.
    struct NextJob {
        State *state;

        bool await_ready() const
        {
            const std::lock_guard lock(state->mutex);
            return !state->jobs.empty() || state->closed;
        }
        bool await_suspend(std::coroutine_handle<> worker) const
        {
            const std::lock_guard lock(state->mutex);
            if (!state->jobs.empty() || state->closed)
                return false;
            state->waiting = worker;
            return true;
        }
        CancellableOperation await_resume() const
        {
            const std::lock_guard lock(state->mutex);
            if (state->jobs.empty())
                return {};
            CancellableOperation job = std::move(state->jobs.front());
            state->jobs.pop_front();
            return job;
        }
    };

    // Moves the worker back to the queue's thread when a job finished elsewhere.
    struct BackToContext {
        State *state;

        bool await_ready() const { return !state->context || QThread::currentThread() == state->context->thread(); }
        void await_suspend(std::coroutine_handle<> worker) const
        {
            QMetaObject::invokeMethod(
                state->context.data(), [worker] { worker.resume(); }, Qt::QueuedConnection);
        }
        void await_resume() const {}
    };

    // Called with the mutex held: wakes a sleeping worker on its own thread.
    void wakeLocked()
    {
        if (!waiting || wakePosted || !context)
            return;
        wakePosted = true;
        QMetaObject::invokeMethod(
            context.data(),
            [this] {
                std::coroutine_handle<> worker;
                {
                    const std::lock_guard lock(mutex);
                    wakePosted = false;
                    worker = std::exchange(waiting, nullptr);
                }
                if (worker)
                    worker.resume();
            },
            Qt::QueuedConnection);
    }
};

TaskSerialQueue::TaskSerialQueue(TaskPriority priority)
    : m_priority(priority), m_state(std::make_shared<State>()), m_context(std::make_unique<QObject>())
{
    m_state->context = m_context.get();
    run(m_state); // runs detached: the task frees itself when the worker returns
}

TaskSerialQueue::~TaskSerialQueue()
{
    std::coroutine_handle<> worker;
    {
        const std::lock_guard lock(m_state->mutex);
        m_state->closed = true;
        m_state->jobs.clear();
        m_state->cancelled->store(true);
        worker = std::exchange(m_state->waiting, nullptr);
    }
    // A pending wake-up dies with the context; an idle worker is ended here instead.
    m_context.reset();
    if (worker)
        worker.resume();
}

void TaskSerialQueue::dispatch(Operation operation)
{
    if (!operation)
        return;
    dispatch(CancellableOperation([operation = std::move(operation)](TaskCancellation) { return operation(); }));
}

void TaskSerialQueue::dispatch(CancellableOperation operation)
{
    if (!operation)
        return;
    const std::lock_guard lock(m_state->mutex);
    if (m_state->closed)
        return;
    m_state->jobs.push_back(std::move(operation));
    m_state->wakeLocked();
}

void TaskSerialQueue::finsihQueue()
{
    const std::lock_guard lock(m_state->mutex);
    m_state->closed = true;
    m_state->wakeLocked();
}

namespace {

// Logged from a plain function: a logging statement in a coroutine's body would put Qt's file-local
// logging helper into the coroutine's frame.
void logJobFailure(const char *detail)
{
    if (detail)
        qCWarning(lcTaskQueue) << "a queued job failed:" << detail;
    else
        qCWarning(lcTaskQueue) << "a queued job failed";
}

} // namespace

QCoro::Task<void> TaskSerialQueue::run(std::shared_ptr<State> state)
{
    const TaskCancellation cancellation(state->cancelled);
    for (;;) {
        const State::NextJob next{state.get()};
        CancellableOperation job = co_await next;
        if (!job)
            co_return;
        try {
            co_await job(cancellation);
        } catch (const std::exception &e) {
            logJobFailure(e.what());
        } catch (...) {
            logJobFailure(nullptr);
        }
        job = nullptr;
        const State::BackToContext back{state.get()};
        co_await back;
    }
}

} // namespace kv
