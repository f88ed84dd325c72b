#pragma once

#include "datacache/datacachealertenvironment.h"

namespace kv {

/** What the module data cache asks of the running app besides its alerts. The app gives the one over its graph. */
class KVDataCacheEnvironment : public DataCacheAlertEnvironment {
public:
    ~KVDataCacheEnvironment() override;

    /** The app manager's last known reachability. */
    [[nodiscard]] virtual bool isReachable() = 0;
    /** Empties the caches of the newer schedule screens; run by the purge of everything, on the main thread. */
    virtual void purgeMyScheduleCache() = 0;
};

} // namespace kv
