#pragma once

#include "uicomponents/theme/userinterfaceidiom.h"

namespace kv {

class CoordinatorFactory;
class NotificationCenter;
class Registry;

/**
 * What the task-list module is made with. The data manager and the probe thermometers come from the
 * registry when the module opens (none in graphs without them).
 */
struct TaskListsModuleEnvironment {
    NotificationCenter *center = nullptr;
    UserInterfaceIdiom idiom = UserInterfaceIdiom::phone;
};

/**
 * Task List (side-menu module 17): each time the module opens, one task-list model over the log-book
 * cache (resolved through `registry`) and the data manager, and the module's screen; the centre must
 * outlive the factory.
 */
void registerTaskListsCoordinator(
    CoordinatorFactory &factory, Registry &registry, TaskListsModuleEnvironment environment);

} // namespace kv
