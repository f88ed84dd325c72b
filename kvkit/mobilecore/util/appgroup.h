#pragma once

#include <QString>

#include <optional>

namespace kv {

/** The folder the app and its extension executables share (cache files, the shared defaults suite). */
class AppGroup {
public:
    static constexpr auto identifier = u"group.com.kelvaro.kelvaro";
    /** Environment variable that moves the shared folder (tests, side-by-side installs). */
    static constexpr auto overrideVariable = "KELVARO_GROUP_DIR";

    /** The shared folder, created when missing; none when it cannot be made. */
    [[nodiscard]] static std::optional<QString> containerPath();
};

} // namespace kv
