#pragma once

#include "uicomponents/theme/userinterfaceidiom.h"

#include <functional>

namespace kv {

class CoordinatorFactory;
class KVBLETempFacade;
class KVDataManager;
class NotificationCenter;
class Registry;

/** What the task-list module is made with; the data manager exists once the app has launched. */
struct TaskListsModuleEnvironment {
    std::function<KVDataManager *()> dataManager;
    NotificationCenter *center = nullptr;
    UserInterfaceIdiom idiom = UserInterfaceIdiom::phone;
    /** The probe thermometers; none in graphs without them. */
    std::function<KVBLETempFacade *()> thermometers;
};

/**
 * Task List (side-menu module 17): each time the module opens, one task-list model over the log-book
 * cache (resolved through `registry`) and the data manager, and the module's screen; the centre must
 * outlive the factory.
 */
void registerTaskListsCoordinator(
    CoordinatorFactory &factory, Registry &registry, TaskListsModuleEnvironment environment);

} // namespace kv
