#pragma once

namespace kv {

struct ModuleContext;

/**
 * To-Dos (side-menu module 19): each time the module opens, one to-do model over the log-book cache and
 * service and the module's screen; alerts go to the local notifications.
 */
void registerToDosModule(ModuleContext &context);

} // namespace kv
