#pragma once

#include "mobilecore/async/cancellationerror.h"

#include <QCoro/QCoroTask>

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

} // namespace kv
