#pragma once

#include "uicomponents/theme/userinterfaceidiom.h"

namespace kv {

class CoordinatorFactory;
class NotificationCenter;
class Registry;
struct AppServices;

/**
 * The schedule module's registrations: the one schedule event bus of the run (it forgets the user's
 * shifts through `center`), the pay-card layer and offer service, and the trade and time-off services.
 */
void registerMyScheduleModule(Registry &registry, const AppServices &services, NotificationCenter *center);

/** The coordinators of both schedule designs (modules 11 and 42), resolving through `registry`. */
void registerMyScheduleCoordinators(
    CoordinatorFactory &factory, Registry &registry, NotificationCenter *center, UserInterfaceIdiom idiom);

} // namespace kv
