#pragma once

namespace kv {

struct ModuleContext;

/**
 * The labour report (side-menu module 12) and the dashboard (module 5): each time one opens, its screen
 * over the session's data cache and store. A dashboard card's tap opens its module through the
 * context's `selectModule`.
 */
void registerReportsModule(ModuleContext &context);

} // namespace kv
