#pragma once

#include "uicomponents/theme/userinterfaceidiom.h"

namespace kv {

class CoordinatorFactory;
class Registry;
struct NetworkEnvironment;

/**
 * The store's contact cards (side-menu module 4): each time the module opens, the list with its details
 * and forms over the session's contacts cache layer, resolved through `registry`; the network objects must
 * outlive the factory.
 */
void registerContactsCoordinator(
    CoordinatorFactory &factory, Registry &registry, const NetworkEnvironment &network, UserInterfaceIdiom idiom);

/**
 * The older staff list (side-menu module 16): each time the module opens, the store's coworkers from the
 * session's data cache, with the contact actions and the message compose screen, resolved through
 * `registry`.
 */
void registerStaffCoordinator(CoordinatorFactory &factory, Registry &registry, UserInterfaceIdiom idiom);

} // namespace kv
