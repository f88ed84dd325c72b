#pragma once

// The one bridge from the kit's tasks to the completion forms some callers still need.

#include "mobilecore/async/cancellationerror.h"
#include "mobilecore/async/threadhop.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace kv {

namespace detail {
// Completions are type-erased before they enter a coroutine's frame: a lambda's type has no linkage,
// which a frame of this (linked) template must not hold.
template <class T> using ValueCompletion = std::function<void(std::optional<T>, std::exception_ptr)>;
using ErrorCompletion = std::function<void(std::exception_ptr)>;

template <class T>
QCoro::Task<void> awaitThenComplete(QCoro::Task<T> task, ValueCompletion<T> completion, ThreadHop where)
{
    std::optional<T> value;
    std::exception_ptr error;
    try {
        // Scoped, so the finished task is gone before the completion runs.
        auto pending = std::move(task);
        T awaited = co_await std::move(pending);
        value.emplace(std::move(awaited));
    } catch (const CancellationError &) {
        co_return; // the task's owner is gone: nobody to call
    } catch (...) {
        error = std::current_exception();
    }
    where.post([completion = std::move(completion), value = std::move(value), error]() mutable {
        completion(std::move(value), error);
    });
}

inline QCoro::Task<void> awaitThenComplete(QCoro::Task<void> task, ErrorCompletion completion, ThreadHop where)
{
    std::exception_ptr error;
    try {
        auto pending = std::move(task);
        co_await std::move(pending);
    } catch (const CancellationError &) {
        co_return;
    } catch (...) {
        error = std::current_exception();
    }
    where.post([completion = std::move(completion), error]() mutable { completion(error); });
}
} // namespace detail

/**
 * Runs `task` to its end, then calls `completion` once on the thread `where` names (the main thread
 * unless said otherwise), never inside this call: with (value, nullptr) or (std::nullopt, error), and
 * for a task of void with the error or nullptr. A task that ends in CancellationError (its owner was
 * destroyed meanwhile) calls nothing: the completion and what it holds are dropped. The completion
 * forms are written with this and nothing else.
 */
template <class T, class Completion>
void completeWhenDone(QCoro::Task<T> task, Completion completion, ThreadHop where = toMainThread())
{
    if constexpr (std::is_void_v<T>)
        (void)detail::awaitThenComplete(std::move(task), detail::ErrorCompletion(std::move(completion)), where);
    else
        (void)detail::awaitThenComplete<T>(std::move(task), detail::ValueCompletion<T>(std::move(completion)), where);
}

} // namespace kv
