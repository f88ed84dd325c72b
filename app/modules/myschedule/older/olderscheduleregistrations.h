#pragma once

#include "uicomponents/theme/userinterfaceidiom.h"

#include <functional>

namespace kv {

class CoordinatorFactory;
class Registry;

/**
 * The oldest schedule (side-menu module 10): each time the module opens, a helper over the session's
 * services and the week list of the device, resolved through `registry`; `reloadWidgetTimelines` asks
 * the home-screen widget to rebuild after the helper has handed it the week.
 */
void registerOlderScheduleCoordinator(CoordinatorFactory &factory, Registry &registry,
    std::function<void()> reloadWidgetTimelines, UserInterfaceIdiom idiom);

/** The saved filter of available shifts, on the standard defaults: one store each resolution. */
void registerOlderScheduleServices(Registry &registry);

/** Forgets the saved filter of available shifts: another user or store never sees it. */
void purgeOlderScheduleData(Registry &registry);

} // namespace kv
