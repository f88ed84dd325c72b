#pragma once

#include <coroutine>
#include <functional>
#include <type_traits>

class QObject;

namespace kv {

/**
 * Where a coroutine continues, or a function runs: the main thread, a thread of the kit's worker pool,
 * or the thread of one object. Made by toMainThread(), toWorker() and toThreadOf().
 *
 * Awaited (`co_await kv::toMainThread();`) the coroutine continues there, at once when it already runs
 * there. post() always queues: the function never runs inside the current call, and it is dropped when
 * the hop's object is destroyed first. Nothing runs an event loop on a worker: await nothing there that
 * needs one (a request, a timer, another task); hop back first.
 */
class ThreadHop {
public:
    [[nodiscard]] bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<> coroutine) const;
    /** Throws CancellationError for a hop to the thread of an object that no longer exists. */
    void await_resume() const;

    /** Runs `fn` there, always queued. */
    void post(std::function<void()> fn) const;

private:
    enum class Target { mainThread, worker, object };
    ThreadHop(Target target, QObject *context) : m_target(target), m_context(context) {}
    friend ThreadHop toMainThread();
    friend ThreadHop toWorker();
    friend ThreadHop toThreadOf(QObject *context);

    // Plain members only: an awaiter temporary may be destroyed twice by GCC 12, which must be harmless.
    Target m_target;
    QObject *m_context;
};
static_assert(std::is_trivially_destructible_v<ThreadHop>);

/** The main thread (through the application's event loop; without an application object, at once). */
[[nodiscard]] ThreadHop toMainThread();
/** A thread of the kit's worker pool, for blocking work: file writes, encoding, decoding. */
[[nodiscard]] ThreadHop toWorker();
/**
 * The thread `context` lives in, through that thread's event loop. The object must outlive a hop that is
 * awaited; a null object makes the awaiting coroutine throw CancellationError.
 */
[[nodiscard]] ThreadHop toThreadOf(QObject *context);

namespace detail {
/** An object living in the calling thread to post to: the application on the main thread, else one per thread. */
[[nodiscard]] QObject *contextOfCurrentThread();
/** True while the calling thread runs a job of the kit's worker pool. */
[[nodiscard]] bool onWorkerThread();
} // namespace detail

} // namespace kv
