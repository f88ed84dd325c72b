#pragma once

#include <chrono>

namespace kv::bench {

/** Seconds one call of `f` takes. */
template <class F> double secondsOf(F &&f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

} // namespace kv::bench
