#pragma once

namespace kv {

struct ModuleContext;

/**
 * My Availability: the weekly availability (side-menu module 2) and the effective-date availability
 * (module 3), each opening its screen with a screen model of the session.
 */
void registerAvailabilityModule(ModuleContext &context);

} // namespace kv
