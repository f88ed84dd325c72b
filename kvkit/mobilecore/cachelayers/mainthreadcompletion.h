#pragma once

// How the callback forms of the layers' loads hand their outcome over: once, on the main thread, and
// never inside the call that started the load.

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace kv {

/** Runs `fn` on the main thread, always queued; without an application it runs at once. */
void postToMainThread(std::function<void()> fn);

/**
 * Awaits `task` and calls `deliver(std::optional<T> value, std::exception_ptr error)` on the main thread,
 * once. `keepAlive` holds what the running task refers to (a layer's state) until the task has ended,
 * so a layer destroyed meanwhile still answers.
 */
template <class T, class Deliver>
void completeOnMainThread(QCoro::Task<T> task, Deliver deliver, std::shared_ptr<const void> keepAlive = {})
{
    auto run = [](QCoro::Task<T> pending, Deliver done, std::shared_ptr<const void> alive) -> QCoro::Task<void> {
        std::optional<T> value;
        std::exception_ptr error;
        try {
            // Scoped, so the finished task is gone before what it referred to may go.
            auto awaited = std::move(pending);
            T loaded = co_await std::move(awaited);
            value.emplace(std::move(loaded));
        } catch (...) {
            error = std::current_exception();
        }
        alive.reset();
        postToMainThread(
            [done = std::move(done), value = std::move(value), error]() mutable { done(std::move(value), error); });
    };
    (void)run(std::move(task), std::move(deliver), std::move(keepAlive));
}

} // namespace kv
