#pragma once

#include "uicomponents/theme/userinterfaceidiom.h"

namespace kv {

class CoordinatorFactory;
class Registry;
struct NetworkEnvironment;

/**
 * The older, read-only roster (side-menu module 14): each time the module opens, a data manager of the
 * session and the screen of the device (the list on phones, the time-line chart on tablets), resolved
 * through `registry`; the network objects must outlive the factory.
 */
void registerOlderRosterCoordinator(
    CoordinatorFactory &factory, Registry &registry, const NetworkEnvironment &network, UserInterfaceIdiom idiom);

} // namespace kv
