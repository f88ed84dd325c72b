#pragma once

#include "uicomponents/theme/userinterfaceidiom.h"

namespace kv {

class CoordinatorFactory;
class Registry;
struct NetworkEnvironment;

/**
 * The manager's roster (side-menu module 24): each time the module opens, a roster model of the
 * session and its screen, resolved through `registry`; the network objects must outlive the factory.
 */
void registerRosterCoordinator(
    CoordinatorFactory &factory, Registry &registry, const NetworkEnvironment &network, UserInterfaceIdiom idiom);

} // namespace kv
