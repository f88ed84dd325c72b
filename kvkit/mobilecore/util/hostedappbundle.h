#pragma once

#include <QString>

namespace kv {

/**
 * The bundle identifier of the app that hosts this process: the app itself, or the app that contains an
 * extension executable. The cache folder and the shared defaults suite are named after it, so the app and
 * its extensions agree on both. The keychain store sets it once it has worked it out; until then the
 * kit's default identifier answers.
 */
class HostedAppBundle {
public:
    static constexpr auto defaultId = u"com.kelvaro.kelvaro";

    [[nodiscard]] static QString id();
    static void setId(const QString &bundleId);
};

} // namespace kv
