#pragma once

#include "mobilecore/session/appmodule.h"

#include <optional>

namespace kv {

/** The session facts a link's route depends on, read at the moment of each call. */
class DeepLinkingEnvironment {
public:
    virtual ~DeepLinkingEnvironment();

    /** Whether the session's module list enables a module; none while no session is cached. */
    [[nodiscard]] virtual std::optional<bool> isModuleEnabled(AppModule module) = 0;
    /** Whether the store holds client permission 800 (roster alerts). */
    [[nodiscard]] virtual bool hasRosterAlertPermission() = 0;
};

} // namespace kv
