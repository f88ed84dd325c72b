#pragma once

namespace kv {

struct ModuleContext;

/** The employee's auto pick-up and release rules (side-menu module 1): a screen model each time it opens. */
void registerAutoPickupModule(ModuleContext &context);

} // namespace kv
