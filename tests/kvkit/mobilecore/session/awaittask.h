#pragma once

// Runs a task to its end on a nested event loop and hands back its value or rethrows its
// exception (QCoro::waitFor alone never returns when the awaited task throws).

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace kv::test {

template <class T> T await(QCoro::Task<T> task)
{
    // The value and the exception come back as the guard's result: a coroutine keeps nothing by reference.
    using Value = std::optional<std::conditional_t<std::is_void_v<T>, bool, T>>;
    using Outcome = std::pair<Value, std::exception_ptr>;
    auto guarded = [](QCoro::Task<T> inner) -> QCoro::Task<Outcome> {
        Outcome outcome;
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(inner);
                outcome.first.emplace(true);
            } else {
                auto awaited = co_await std::move(inner);
                outcome.first.emplace(std::move(awaited));
            }
        } catch (...) {
            outcome.second = std::current_exception();
        }
        co_return outcome;
    };
    Outcome outcome = QCoro::waitFor(guarded(std::move(task)));
    if (outcome.second)
        std::rethrow_exception(outcome.second);
    if constexpr (!std::is_void_v<T>)
        return std::move(*outcome.first);
}

} // namespace kv::test
