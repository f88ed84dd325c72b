#pragma once

#include <QString>

#include <optional>

namespace kv {

/**
 * What this executable knows of its own package: the edition's bundle identifier, the short version
 * and, in an extension executable, the identifier of the app that contains it. main() of the app and of
 * each extension sets it before the session is made; until then every value is absent.
 */
struct MainBundleInfo {
    std::optional<QString> bundleIdentifier;
    std::optional<QString> shortVersion;
    bool isAppExtension = false;
    /** An extension's containing app; absent in the app itself. */
    std::optional<QString> containingAppBundleIdentifier;
};

class MainBundle {
public:
    MainBundle() = delete;

    [[nodiscard]] static MainBundleInfo current();
    static void setCurrent(MainBundleInfo info);
};

} // namespace kv
