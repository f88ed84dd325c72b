#pragma once

#include "uicore/reveal/shellenvironment.h"

#include <memory>

namespace kv {

/**
 * The first screen of a module built by a coordinator: a QML page, the properties it starts with, and
 * what the module front keeps alive while it shows the page.
 */
using ModuleRootScreen = ModuleScreenSpec;

/** A module's navigation owner, as the module front asks it for the module's first screen. */
class ModuleCoordinator {
public:
    virtual ~ModuleCoordinator();
    [[nodiscard]] virtual ModuleRootScreen startFlow() = 0;
};

} // namespace kv
