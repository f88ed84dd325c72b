#pragma once

#include <QUrl>
#include <QVariantMap>

namespace kv {

/** The first screen of a module built by a coordinator: a QML page and the properties it starts with. */
struct ModuleRootScreen {
    QUrl page;
    QVariantMap properties;
};

/** A module's navigation owner, as the module front asks it for the module's first screen. */
class ModuleCoordinator {
public:
    virtual ~ModuleCoordinator();
    [[nodiscard]] virtual ModuleRootScreen startFlow() = 0;
};

} // namespace kv
