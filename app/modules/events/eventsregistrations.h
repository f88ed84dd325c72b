#pragma once

namespace kv {

struct ModuleContext;

/**
 * The store's events calendar (side-menu module 7): each time it opens, its screen over the session's
 * data cache, store zone and rights.
 */
void registerEventsModule(ModuleContext &context);

} // namespace kv
