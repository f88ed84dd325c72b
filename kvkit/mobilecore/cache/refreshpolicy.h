#pragma once

#include <optional>

namespace kv {

/** How a cache layer may answer a load: raw value 1 lets a still-valid cache file answer, 0 always asks the server. */
enum class RefreshPolicy { reload = 0, useCache = 1 };

/** The policy of a raw value; none for any value but 0 and 1. */
[[nodiscard]] constexpr std::optional<RefreshPolicy> refreshPolicyFromRaw(int raw)
{
    switch (raw) {
    case 0:
        return RefreshPolicy::reload;
    case 1:
        return RefreshPolicy::useCache;
    default:
        return std::nullopt;
    }
}

} // namespace kv
