#pragma once

#include <QCoro/QCoroFwd>

#include <atomic>
#include <functional>
#include <memory>

class QObject;

namespace kv {

/** What a job of a TaskSerialQueue sees of its worker: cancelled once the queue is destroyed. */
class TaskCancellation {
public:
    [[nodiscard]] bool isCancelled() const { return m_flag && m_flag->load(); }

private:
    friend class TaskSerialQueue;
    explicit TaskCancellation(std::shared_ptr<const std::atomic_bool> flag) : m_flag(std::move(flag)) {}
    std::shared_ptr<const std::atomic_bool> m_flag;
};

/** The priority a queue's owner asks for; the jobs run on the owner's event loop, so it orders nothing there. */
enum class TaskPriority { background, utility, low, medium, high, userInitiated };

/**
 * Runs asynchronous jobs strictly one after another, in hand-in order: a job may suspend as often as it
 * likes, and the next one starts only when it has returned. The jobs run on the event loop of the thread
 * that made the queue (they use that thread's network manager and models), one at a time; `dispatch`
 * may be called from any thread. A job must never wait for a later job of its own queue: that job starts
 * only after it has returned. Destroy the queue on the thread that made it.
 */
class TaskSerialQueue {
public:
    using Operation = std::function<QCoro::Task<void>()>;
    using CancellableOperation = std::function<QCoro::Task<void>(TaskCancellation)>;

    explicit TaskSerialQueue(TaskPriority priority);
    /** Closes the queue, drops the jobs still waiting and cancels the running one. */
    ~TaskSerialQueue();
    TaskSerialQueue(const TaskSerialQueue &) = delete;
    TaskSerialQueue &operator=(const TaskSerialQueue &) = delete;

    [[nodiscard]] TaskPriority priority() const { return m_priority; }

    /** Appends a job and returns at once; after the queue was closed the job is dropped without a word. */
    void dispatch(Operation operation);
    /** The same, for a job that wants to see whether its queue has been destroyed. */
    void dispatch(CancellableOperation operation);

    /** Closes the queue (spelled as the callers know it): jobs already handed in still run, in order. */
    void finsihQueue();

private:
    struct State;
    static QCoro::Task<void> run(std::shared_ptr<State> state);

    TaskPriority m_priority;
    std::shared_ptr<State> m_state;
    std::unique_ptr<QObject> m_context;
};

} // namespace kv
