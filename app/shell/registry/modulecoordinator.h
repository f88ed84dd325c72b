#pragma once

#include "uicore/reveal/shellenvironment.h"

#include <QJSEngine>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <memory>

namespace kv {

/**
 * The first screen of a module built by a coordinator: a QML page, the properties it starts with, and
 * what the module front keeps alive while it shows the page.
 */
using ModuleRootScreen = ModuleScreenSpec;

/**
 * A module's first screen over a model made for it, handed to the page as `property`: QML holds the model
 * without owning it, and it goes (later, on its thread's loop) once the screen has let it go.
 */
template <class Model>
[[nodiscard]] ModuleRootScreen moduleRootScreen(const QString &page, Model *made, const QString &property)
{
    const std::shared_ptr<Model> model(made, [](Model *m) { m->deleteLater(); });
    QJSEngine::setObjectOwnership(model.get(), QJSEngine::CppOwnership);
    ModuleRootScreen screen;
    screen.page = QUrl(page);
    screen.properties = {{property, QVariant::fromValue(model.get())}};
    screen.keepAlive = model;
    return screen;
}

/** A module's navigation owner, as the module front asks it for the module's first screen. */
class ModuleCoordinator {
public:
    virtual ~ModuleCoordinator();
    [[nodiscard]] virtual ModuleRootScreen startFlow() = 0;
};

} // namespace kv
