#pragma once

// The one bridge from the kit's tasks to the completion forms some callers still need.

#include "mobilecore/async/cancellationerror.h"
#include "mobilecore/async/threadhop.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace kv {

namespace detail {
template <class T, class Completion>
QCoro::Task<void> awaitThenComplete(QCoro::Task<T> task, Completion completion, ThreadHop where)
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

template <class Completion>
QCoro::Task<void> awaitThenComplete(QCoro::Task<void> task, Completion completion, ThreadHop where)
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
    (void)detail::awaitThenComplete(std::move(task), std::move(completion), where);
}

} // namespace kv
