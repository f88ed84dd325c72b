#pragma once

#include <QString>

namespace kv {

class KVDataCache;

/** What the companion watch's exchange asks of the app: the session's facts and the module data cache. */
class WatchEnvironment {
public:
    virtual ~WatchEnvironment();

    /** The module data cache; may answer null (not made yet, or gone). */
    [[nodiscard]] virtual KVDataCache *cache() = 0;
    /** True while the session holds an access token. */
    [[nodiscard]] virtual bool isLoggedIn() = 0;
    [[nodiscard]] virtual QString serviceURL() = 0;
    /** Whether the user may use the messages (employee permission 200). */
    [[nodiscard]] virtual bool hasMessagePermission() = 0;
    /** The session's store name, shown for the user's shifts in it. */
    [[nodiscard]] virtual QString clientName() = 0;
    /** The store's first day of the work week, 1 = Sunday ... 7 = Saturday. */
    [[nodiscard]] virtual int weekStart() = 0;
};

} // namespace kv
