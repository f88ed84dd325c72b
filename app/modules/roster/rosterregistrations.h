#pragma once

namespace kv {

struct ModuleContext;

/**
 * The manager's roster (side-menu module 24): each time the module opens, a roster model of the
 * session and its screen.
 */
void registerRosterModule(ModuleContext &context);

} // namespace kv
