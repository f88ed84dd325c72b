#pragma once

#include "uicomponents/theme/userinterfaceidiom.h"

namespace kv {

class CoordinatorFactory;
class Registry;

/**
 * My Availability: the weekly availability (side-menu module 2) and the effective-date availability
 * (module 3), each opening its screen with a screen model of the session resolved through `registry`.
 */
void registerAvailabilityCoordinators(CoordinatorFactory &factory, Registry &registry, UserInterfaceIdiom idiom);

} // namespace kv
