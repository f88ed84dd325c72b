#pragma once

#include <QCoro/QCoroFwd>
#include <QString>

#include <atomic>
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>

class QObject;

namespace kv {

/** What an asynchronous job of a SerialQueue sees of its queue: cancelled once the queue is destroyed. */
class TaskCancellation {
public:
    [[nodiscard]] bool isCancelled() const { return m_flag && m_flag->load(); }

private:
    friend class SerialQueue;
    explicit TaskCancellation(std::shared_ptr<const std::atomic_bool> flag) : m_flag(std::move(flag)) {}
    std::shared_ptr<const std::atomic_bool> m_flag;
};

/** The priority a queue's owner asks for; the jobs run one at a time whatever it is, so it orders nothing. */
enum class TaskPriority { background, utility, low, medium, high, userInitiated };

/**
 * The kit's one serial queue. Jobs run strictly one after another, in hand-in order; dispatch() may be
 * called from any thread and returns at once.
 *
 * - A plain job (a function) runs on a thread of the kit's worker pool: file writes and other blocking
 *   work. It must not wait for anything another thread has to deliver.
 * - An asynchronous job (a coroutine) starts on the thread that made the queue, whose event loop it uses,
 *   and may suspend as often as it likes; the next job starts only once it has returned. A job never
 *   waits for a later job of its own queue: that one starts after it.
 *
 * finsihQueue() closes the queue: later jobs are dropped, those handed in still run. Destruction closes it
 * too: asynchronous jobs not yet started are dropped and the running one sees itself cancelled; plain jobs
 * already handed in still run, and the destructor waits for them (they never need the destroying thread),
 * so no file write is lost and what they refer to may be destroyed right after the queue.
 */
class SerialQueue {
public:
    using Job = std::function<void()>;
    using Operation = std::function<QCoro::Task<void>()>;
    using CancellableOperation = std::function<QCoro::Task<void>(TaskCancellation)>;

    explicit SerialQueue(QString label = {}, TaskPriority priority = TaskPriority::medium);
    ~SerialQueue();
    SerialQueue(const SerialQueue &) = delete;
    SerialQueue &operator=(const SerialQueue &) = delete;

    [[nodiscard]] const QString &label() const { return m_label; }
    [[nodiscard]] TaskPriority priority() const { return m_priority; }

    /** Appends a plain job. An exception leaving it is logged and dropped. */
    void dispatch(Job job);
    /** On a serial queue a barrier job is an ordinary job; kept so callers can say what they mean. */
    void dispatchBarrier(Job job) { dispatch(std::move(job)); }
    /** Appends an asynchronous job. An exception leaving it is logged and dropped. */
    void dispatch(Operation operation);
    /** The same, for a job that wants to see whether its queue has been destroyed. */
    void dispatch(CancellableOperation operation);
    /**
     * A lambda goes by what it returns: nothing makes a plain job, a task an asynchronous one. The queue
     * keeps the function until its task has returned, so a coroutine lambda may use its captures.
     */
    template <class F>
        requires std::invocable<F &> || std::invocable<F &, TaskCancellation>
    void dispatch(F job)
    {
        if constexpr (std::invocable<F &, TaskCancellation>)
            dispatch(CancellableOperation(std::move(job)));
        else if constexpr (std::is_void_v<std::invoke_result_t<F &>>)
            dispatch(Job(std::move(job)));
        else
            dispatch(Operation(std::move(job)));
    }

    /**
     * Finishes once every job handed in before it has run (also on a closed queue); the awaiting coroutine
     * goes on on its own thread, which must run an event loop.
     */
    [[nodiscard]] QCoro::Task<void> drained();

    /**
     * For a purge that makes the waiting plain jobs moot (their writes would only bring files back): drops
     * them, lets a plain job in progress finish, then runs `job` on the calling thread before any job
     * handed in later. The wait is for a file write at most, never for this thread.
     */
    void cancelPendingAndRun(const Job &job);

    /** Closes the queue (spelled as the callers know it): jobs already handed in still run, in order. */
    void finsihQueue();

    /** True while the calling thread runs a plain job of this queue. */
    [[nodiscard]] bool isCurrent() const;

private:
    struct State;

    QString m_label;
    TaskPriority m_priority;
    std::shared_ptr<State> m_state;
    std::unique_ptr<QObject> m_context; // lives in the thread that made the queue; starts its asynchronous jobs
};

/** The queue of asynchronous jobs as the view models know it: made with a task priority. */
class TaskSerialQueue final : public SerialQueue {
public:
    explicit TaskSerialQueue(TaskPriority priority) : SerialQueue(QString(), priority) {}
};

} // namespace kv
