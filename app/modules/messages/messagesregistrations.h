#pragma once

namespace kv {

struct ModuleContext;

/**
 * The message centre (side-menu module 9): each time the module opens, its folder screen over the
 * session's data cache.
 */
void registerMessagesModule(ModuleContext &context);

} // namespace kv
