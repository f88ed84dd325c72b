#pragma once

#include "mobilecore/session/appmodule.h"

#include <QString>

#include <optional>

namespace kv {

/** One entry of the module menu as the app manager defines it. */
struct ModuleMenuItem {
    AppModule moduleID = AppModule::notDefined;
    /** The screen set the module starts with; none for entries the side menu handles itself. */
    std::optional<QString> storyboardName;
    /** The localised title. */
    QString menuTitle;
    /** The maker-account header row, not a module. */
    bool isOstrelHeader = false;

    bool operator==(const ModuleMenuItem &) const = default;
};

} // namespace kv
