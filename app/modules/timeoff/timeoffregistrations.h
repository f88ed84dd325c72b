#pragma once

#include "uicomponents/theme/userinterfaceidiom.h"

namespace kv {

class CoordinatorFactory;
class Registry;
struct NetworkEnvironment;

/**
 * Time Off & Requests (side-menu module 18): each time the module opens, a requests model of the
 * session and the request list, resolved through `registry`; the network objects must outlive the factory.
 */
void registerTimeOffCoordinator(
    CoordinatorFactory &factory, Registry &registry, const NetworkEnvironment &network, UserInterfaceIdiom idiom);

} // namespace kv
