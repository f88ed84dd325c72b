#pragma once

class QNetworkAccessManager;

namespace kv {

/**
 * The request layer's default HTTP session: the one network manager providers use
 * when their builder names none. main() sets the manager it built; without one, a
 * manager is made on first use and lives on the application's thread.
 */
class HttpSession {
public:
    [[nodiscard]] static QNetworkAccessManager *defaultManager();
    /** Replaces the default manager; null goes back to making one on demand. */
    static void setDefaultManager(QNetworkAccessManager *manager);
};

} // namespace kv
