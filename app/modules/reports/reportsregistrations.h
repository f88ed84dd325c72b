#pragma once

#include "mobilecore/session/appmodule.h"
#include "uicomponents/theme/userinterfaceidiom.h"

#include <functional>

namespace kv {

class CoordinatorFactory;
class Registry;

/**
 * The labour report (side-menu module 12) and the dashboard (module 5): each time one opens, its screen
 * over the session's data cache and store, resolved through `registry`. `openModule` opens a module from
 * the side menu (a dashboard card's tap); it must outlive the factory.
 */
void registerReportsCoordinators(CoordinatorFactory &factory, Registry &registry, UserInterfaceIdiom idiom,
    std::function<void(AppModule)> openModule);

} // namespace kv
