#pragma once

#include <QMutex>
#include <QPointer>

#include <coroutine>
#include <utility>
#include <vector>

namespace kv {

/**
 * A one-shot event for coroutines: set() once, from any thread; every coroutine that awaits it goes on,
 * on its own thread (queued through that thread's event loop), once it is set, or at once when it
 * already was. Awaiting never blocks a thread. Share it (std::shared_ptr) between the side that sets it
 * and the side that awaits it, so neither depends on the other's lifetime.
 */
class AsyncEvent {
public:
    AsyncEvent() = default;
    AsyncEvent(const AsyncEvent &) = delete;
    AsyncEvent &operator=(const AsyncEvent &) = delete;

    /** Sets the event; later calls do nothing. */
    void set();
    [[nodiscard]] bool isSet() const;

    class Awaiter {
    public:
        explicit Awaiter(AsyncEvent *event) : m_event(event) {}
        [[nodiscard]] bool await_ready() const { return m_event->isSet(); }
        bool await_suspend(std::coroutine_handle<> coroutine) const { return m_event->suspend(coroutine); }
        void await_resume() const {}

    private:
        AsyncEvent *m_event; // a plain pointer: see ThreadHop
    };
    [[nodiscard]] Awaiter operator co_await() { return Awaiter(this); }

private:
    bool suspend(std::coroutine_handle<> coroutine);

    mutable QMutex m_mutex;
    bool m_set = false;
    std::vector<std::pair<std::coroutine_handle<>, QPointer<QObject>>> m_waiting;
};

} // namespace kv
