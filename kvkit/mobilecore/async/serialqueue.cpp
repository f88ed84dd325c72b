#include "mobilecore/async/serialqueue.h"

#include "mobilecore/async/asyncevent.h"
#include "mobilecore/async/threadhop.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QThread>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

Q_LOGGING_CATEGORY(lcSerialQueue, "kv.mobilecore.serialqueue")

namespace kv {

namespace {
thread_local const void *serialQueueOfThisThread = nullptr;

// Logged from a plain function: a logging statement in a coroutine's body would put Qt's file-local
// logging helper into the coroutine's frame.
void logSerialQueueJobFailure(const char *detail)
{
    if (detail)
        qCWarning(lcSerialQueue) << "a queued job failed:" << detail;
    else
        qCWarning(lcSerialQueue) << "a queued job failed";
}
} // namespace

struct SerialQueue::State : std::enable_shared_from_this<State> {
    struct Entry {
        Job plain; ///< set for a plain job
        CancellableOperation async; ///< set for an asynchronous job
        bool marksDrained = false; ///< the end of a drained() wait: never dropped
    };
    // What runs now: nothing, a plain job (on a worker), an asynchronous one (or its start is posted), or
    // the caller of cancelPendingAndRun.
    enum class Running { none, plain, async, caller };

    QString label;
    std::mutex mutex;
    std::condition_variable idle;
    std::deque<Entry> jobs;
    Running running = Running::none;
    /** Raised when destruction lets go of a running asynchronous job, whose end must then start nothing. */
    std::uint64_t turn = 0;
    bool closed = false;
    std::shared_ptr<std::atomic_bool> cancelled = std::make_shared<std::atomic_bool>(false);
    QPointer<QObject> context;

    void enqueue(Entry entry, bool evenWhenClosed)
    {
        const std::lock_guard lock(mutex);
        if (closed && !evenWhenClosed)
            return;
        jobs.push_back(std::move(entry));
        if (running == Running::none)
            startNextLocked();
    }

    // With the mutex held and nothing running: hands the next job to its thread, or reports the queue idle.
    void startNextLocked()
    {
        idle.notify_all(); // whoever waits for the running job to change looks again
        if (jobs.empty())
            return;
        Entry next = std::move(jobs.front());
        jobs.pop_front();
        if (next.plain) {
            running = Running::plain;
            toWorker().post([self = shared_from_this(), job = std::move(next.plain)]() mutable {
                self->runPlainJobs(std::move(job));
            });
            return;
        }
        if (!context) {
            // Only after destruction, which drops the asynchronous jobs anyway.
            startNextLocked();
            return;
        }
        running = Running::async;
        toThreadOf(context.data())
            .post([self = shared_from_this(), operation = std::move(next.async), started = turn]() mutable {
                (void)runAsync(self, std::move(operation), started);
            });
    }

    // On a worker: this job and the plain ones right behind it, one after another.
    void runPlainJobs(Job job)
    {
        for (;;) {
            serialQueueOfThisThread = this;
            try {
                job();
            } catch (const std::exception &e) {
                qCWarning(lcSerialQueue) << "job on" << label << "failed:" << e.what();
            } catch (...) {
                qCWarning(lcSerialQueue) << "job on" << label << "failed";
            }
            serialQueueOfThisThread = nullptr;
            job = nullptr; // what it held goes before the next job starts
            const std::lock_guard lock(mutex);
            if (!jobs.empty() && jobs.front().plain) {
                job = std::move(jobs.front().plain);
                jobs.pop_front();
                continue;
            }
            running = Running::none;
            startNextLocked();
            return;
        }
    }

    static QCoro::Task<void> runAsync(
        std::shared_ptr<State> self, CancellableOperation operation, std::uint64_t started)
    {
        try {
            const TaskCancellation cancellation(self->cancelled);
            auto job = operation(cancellation);
            co_await std::move(job);
        } catch (const std::exception &e) {
            logSerialQueueJobFailure(e.what());
        } catch (...) {
            logSerialQueueJobFailure(nullptr);
        }
        operation = nullptr;
        const std::lock_guard lock(self->mutex);
        if (self->turn != started)
            co_return; // the queue was destroyed meanwhile and went on without this job
        self->running = Running::none;
        self->startNextLocked();
    }
};

SerialQueue::SerialQueue(QString label, TaskPriority priority)
    : m_label(std::move(label))
    , m_priority(priority)
    , m_state(std::make_shared<State>())
    , m_context(std::make_unique<QObject>())
{
    m_state->label = m_label;
    m_state->context = m_context.get();
}

SerialQueue::~SerialQueue()
{
    {
        std::unique_lock lock(m_state->mutex);
        m_state->closed = true;
        m_state->cancelled->store(true);
        std::erase_if(m_state->jobs, [](const State::Entry &e) { return !e.plain; });
        if (m_state->running == State::Running::async) {
            // Not waited for: it may need this very thread. The plain jobs behind it go on without it.
            ++m_state->turn;
            m_state->running = State::Running::none;
            m_state->startNextLocked();
        }
        // Destroyed by one of its own plain jobs: the rest still run, the worker keeps the state alive.
        if (!isCurrent())
            m_state->idle.wait(
                lock, [this] { return m_state->running == State::Running::none && m_state->jobs.empty(); });
        m_state->context = nullptr;
    }
    // A posted start of an asynchronous job dies with its context.
    if (QThread::currentThread() == m_context->thread())
        m_context.reset();
    else
        m_context.release()->deleteLater();
}

void SerialQueue::dispatch(Job job)
{
    if (job)
        m_state->enqueue({std::move(job), {}, false}, false);
}

void SerialQueue::dispatch(Operation operation)
{
    if (!operation)
        return;
    dispatch(CancellableOperation([operation = std::move(operation)](TaskCancellation) { return operation(); }));
}

void SerialQueue::dispatch(CancellableOperation operation)
{
    if (operation)
        m_state->enqueue({{}, std::move(operation), false}, false);
}

QCoro::Task<void> SerialQueue::drained()
{
    auto done = std::make_shared<AsyncEvent>();
    m_state->enqueue({[done] { done->set(); }, {}, true}, true);
    AsyncEvent &event = *done;
    co_await event;
}

void SerialQueue::cancelPendingAndRun(const Job &job)
{
    State &s = *m_state;
    const auto dropPlain
        = [&s] { std::erase_if(s.jobs, [](const State::Entry &e) { return e.plain && !e.marksDrained; }); };
    if (isCurrent()) {
        {
            const std::lock_guard lock(s.mutex);
            dropPlain();
        }
        job();
        return;
    }
    std::unique_lock lock(s.mutex);
    dropPlain();
    s.idle.wait(lock, [&s] { return s.running != State::Running::plain; });
    // A suspended asynchronous job is not waited for: it may need this thread.
    const bool exclusive = s.running == State::Running::none;
    if (exclusive)
        s.running = State::Running::caller;
    lock.unlock();
    const auto release = [&] {
        if (!exclusive)
            return;
        const std::lock_guard relock(s.mutex);
        s.running = State::Running::none;
        s.startNextLocked();
    };
    try {
        job();
    } catch (...) {
        release();
        throw;
    }
    release();
}

void SerialQueue::finsihQueue()
{
    const std::lock_guard lock(m_state->mutex);
    m_state->closed = true;
}

bool SerialQueue::isCurrent() const
{
    return serialQueueOfThisThread == m_state.get();
}

} // namespace kv
