#pragma once

// Runs a task to its end on a nested event loop and hands back its value or rethrows its
// exception (QCoro::waitFor alone never returns when the awaited task throws).

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>
#include <type_traits>

namespace kv::test {

template <class T> T await(QCoro::Task<T> task)
{
    std::exception_ptr error;
    if constexpr (std::is_void_v<T>) {
        auto guarded = [](QCoro::Task<void> inner, std::exception_ptr &failure) -> QCoro::Task<void> {
            try {
                co_await std::move(inner);
            } catch (...) {
                failure = std::current_exception();
            }
        };
        QCoro::waitFor(guarded(std::move(task), error));
        if (error)
            std::rethrow_exception(error);
    } else {
        auto guarded = [](QCoro::Task<T> inner, std::exception_ptr &failure) -> QCoro::Task<std::optional<T>> {
            try {
                auto awaited = co_await std::move(inner);
                co_return std::move(awaited);
            } catch (...) {
                failure = std::current_exception();
            }
            co_return std::nullopt;
        };
        std::optional<T> value = QCoro::waitFor(guarded(std::move(task), error));
        if (error)
            std::rethrow_exception(error);
        return std::move(*value);
    }
}

} // namespace kv::test
