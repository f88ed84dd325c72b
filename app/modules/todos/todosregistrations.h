#pragma once

#include "uicomponents/theme/userinterfaceidiom.h"

#include <functional>

namespace kv {

class CoordinatorFactory;
class LocalNotificationCenter;
class Registry;

/** What the to-do module is made with; the notification centre exists once the app has launched. */
struct ToDosModuleEnvironment {
    std::function<LocalNotificationCenter *()> localNotifications;
    UserInterfaceIdiom idiom = UserInterfaceIdiom::phone;
};

/**
 * To-Dos (side-menu module 19): each time the module opens, one to-do model over the log-book cache and
 * service (resolved through `registry`) and the module's screen; alerts go to the local notifications.
 */
void registerToDosCoordinator(CoordinatorFactory &factory, Registry &registry, ToDosModuleEnvironment environment);

} // namespace kv
