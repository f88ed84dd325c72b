#pragma once

#include <QString>

namespace kv {

/** What the store switcher asks of the app beyond the session. */
class SelectStoreEnvironment {
public:
    virtual ~SelectStoreEnvironment();

    /** The server address the console page is under. */
    [[nodiscard]] virtual QString kelvaroServiceURL() = 0;
    [[nodiscard]] virtual bool isPad() = 0;
    /** Empties every area of the older data cache. */
    virtual void purgeAllCachedData() = 0;
    /** Starts the task-list synchronizer when there is one. */
    virtual void synchronizeTaskLists() = 0;
};

} // namespace kv
