#pragma once

namespace kv {

struct ModuleContext;

/**
 * Task List (side-menu module 17): each time the module opens, one task-list model over the log-book
 * cache and the data manager, and the module's screen.
 */
void registerTaskListsModule(ModuleContext &context);

} // namespace kv
