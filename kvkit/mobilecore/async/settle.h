#pragma once

#include "mobilecore/async/cancellationerror.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>
#include <utility>

namespace kv {

/**
 * Awaits `task` and gives its value, or `fallback` when it fails: for a load that gathers several answers
 * and shows what it has when one of them is missing. Start the tasks first, then settle each, so they
 * run together. A CancellationError passes on: the owner is gone and nothing should be gathered.
 */
template <class T> [[nodiscard]] QCoro::Task<T> settle(QCoro::Task<T> task, T fallback)
{
    try {
        auto pending = std::move(task);
        T value = co_await std::move(pending);
        co_return value;
    } catch (const CancellationError &) {
        throw;
    } catch (...) {
        // Any other failure gives the fallback below.
    }
    co_return fallback;
}

/** How a task ended: its value, or the failure it ended with (a cancellation included). */
template <class T> struct Settled {
    std::optional<T> value;
    std::exception_ptr error;

    /** The value; the failure, thrown, when the task failed. */
    [[nodiscard]] T take()
    {
        if (error)
            std::rethrow_exception(error);
        return std::move(*value);
    }
};

/** How a task of no value ended: the failure it ended with, if any. */
template <> struct Settled<void> {
    std::exception_ptr error;

    /** The failure, thrown, when the task failed. */
    void take() const
    {
        if (error)
            std::rethrow_exception(error);
    }
};

/**
 * Awaits `task` and keeps its value or its failure instead of throwing it: for loads started together
 * that must all have ended before the first failure among them counts.
 */
template <class T> [[nodiscard]] QCoro::Task<Settled<T>> settled(QCoro::Task<T> task)
{
    Settled<T> outcome;
    try {
        auto pending = std::move(task);
        T value = co_await std::move(pending);
        outcome.value.emplace(std::move(value));
    } catch (...) {
        outcome.error = std::current_exception();
    }
    co_return outcome;
}

/** As above, for a task of no value. */
[[nodiscard]] inline QCoro::Task<Settled<void>> settled(QCoro::Task<void> task)
{
    Settled<void> outcome;
    try {
        auto pending = std::move(task);
        co_await std::move(pending);
    } catch (...) {
        outcome.error = std::current_exception();
    }
    co_return outcome;
}

/**
 * As settled(), but a CancellationError passes on: the owner is gone and nothing should be kept. For a
 * load that keeps its failure beside what it read.
 */
template <class T> [[nodiscard]] QCoro::Task<Settled<T>> settledUnlessCancelled(QCoro::Task<T> task)
{
    Settled<T> outcome = co_await settled(std::move(task));
    if (outcome.error) {
        try {
            std::rethrow_exception(outcome.error);
        } catch (const CancellationError &) {
            throw;
        } catch (...) {
            // Kept in the outcome.
        }
    }
    co_return outcome;
}

/**
 * Runs `call` and gives the failure it threw, none when it returned: for a step whose failure is kept beside
 * others, or shown, rather than thrown on.
 */
template <class Call> [[nodiscard]] std::exception_ptr failureOf(Call &&call)
{
    try {
        std::forward<Call>(call)();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

} // namespace kv
