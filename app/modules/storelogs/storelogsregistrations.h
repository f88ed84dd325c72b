#pragma once

#include "mobilecore/network/networkenvironment.h"
#include "uicomponents/theme/userinterfaceidiom.h"

namespace kv {

class CoordinatorFactory;
class Registry;

/** What the store-log module is made with. */
struct StoreLogsModuleEnvironment {
    UserInterfaceIdiom idiom = UserInterfaceIdiom::phone;
    /** The app's network: attachment files are fetched over its manager, from its server only. */
    NetworkEnvironment network;
};

/**
 * Store Logs (side-menu module 6): each time the module opens, one store-log model over the module data
 * cache and the session (resolved through `registry`), shared by the module's screens.
 */
void registerStoreLogsCoordinator(
    CoordinatorFactory &factory, Registry &registry, StoreLogsModuleEnvironment environment);

} // namespace kv
