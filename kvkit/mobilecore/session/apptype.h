#pragma once

#include <QString>

#include <optional>

namespace kv {

/** The edition of the app; decided by the main bundle identifier. */
enum class AppType : int {
    main = 0, ///< any other identifier, or none
    tarnley = 1, ///< exactly "com.kelvaro.tarnley"
    vxq = 2, ///< exactly "com.kelvaro.vxq"
};

/** The edition of a main bundle identifier (exact, case-sensitive comparison). */
[[nodiscard]] AppType appTypeForBundleId(const std::optional<QString> &bundleId);

} // namespace kv
