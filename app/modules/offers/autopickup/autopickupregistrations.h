#pragma once

#include "uicomponents/theme/userinterfaceidiom.h"

namespace kv {

class CoordinatorFactory;
class Registry;

/** The employee's auto pick-up and release rules (side-menu module 1): a screen model each time it opens. */
void registerAutoPickupCoordinator(CoordinatorFactory &factory, Registry &registry, UserInterfaceIdiom idiom);

} // namespace kv
