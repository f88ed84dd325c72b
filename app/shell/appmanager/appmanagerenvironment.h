#pragma once

#include "mobilecore/session/appmodule.h"

namespace kv {

class DefaultsStore;

/** What the app manager reads of the session and the suite shared with the extensions. */
class AppManagerEnvironment {
public:
    virtual ~AppManagerEnvironment();

    /** Whether the session has a module enabled (the session layer's test). */
    [[nodiscard]] virtual bool isModuleEnabled(AppModule module) = 0;
    /** The suite shared with the extensions; may answer null. */
    [[nodiscard]] virtual DefaultsStore *groupDefaults() = 0;
};

} // namespace kv
