#pragma once

#include <chrono>
#include <ctime>

namespace kv::bench {

/** Seconds one call of `f` takes. */
template <class F> double secondsOf(F &&f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

/**
 * Processor seconds the calling thread spends in one call of `f`: unlike the wall clock, it does not
 * count the time the thread waits while other work on a busy machine runs.
 */
template <class F> double threadCpuSecondsOf(F &&f)
{
    const auto now = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
    };
    const double t0 = now();
    f();
    return now() - t0;
}

} // namespace kv::bench
