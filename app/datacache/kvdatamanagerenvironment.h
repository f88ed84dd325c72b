#pragma once

#include "datacache/tasklistsynchronizing.h"
#include "mobilecore/session/appmodule.h"

namespace kv {

/** What the data manager asks of the session. The app gives the one over its graph. */
class KVDataManagerEnvironment {
public:
    virtual ~KVDataManagerEnvironment();

    /** Whether the session enables a module. */
    [[nodiscard]] virtual bool isModuleEnabled(AppModule module) = 0;
    /** The session's network path. */
    [[nodiscard]] virtual bool isReachable() = 0;
    /** The server, user and store a new synchronizer works for. */
    [[nodiscard]] virtual TaskListSynchronizerScope synchronizerScope() = 0;
};

} // namespace kv
