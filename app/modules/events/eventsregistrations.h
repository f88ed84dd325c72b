#pragma once

#include "uicomponents/theme/userinterfaceidiom.h"

namespace kv {

class CoordinatorFactory;
class Registry;

/**
 * The store's events calendar (side-menu module 7): each time it opens, its screen over the session's
 * data cache, store zone and rights, resolved through `registry`.
 */
void registerEventsCoordinator(CoordinatorFactory &factory, Registry &registry, UserInterfaceIdiom idiom);

} // namespace kv
