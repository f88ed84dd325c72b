#pragma once

#include "mobilecore/async/settle.h"
#include "mobilecore/async/threadhop.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>
#include <optional>

namespace kv::older {

/**
 * Runs `read` on a worker thread and resumes the caller on the main thread with its result, or throws
 * its exception there. The older roads' answers may run to megabytes, so their XML is never read on the
 * thread that draws. `read` must touch nothing but what it holds: it runs while other code goes on.
 */
template <class Result> QCoro::Task<Result> readAway(std::function<Result()> read)
{
    co_await toWorker();
    std::optional<Result> result;
    const std::exception_ptr error = failureOf([&] { result.emplace(read()); });
    co_await toMainThread();
    if (error)
        std::rethrow_exception(error);
    Result value = std::move(*result);
    co_return value;
}

} // namespace kv::older
