#pragma once

namespace kv {

struct ModuleContext;

/**
 * The store's contact cards (side-menu module 4): each time the module opens, the list with its details
 * and forms over the session's contacts cache layer. The older staff list (side-menu module 16): each time
 * it opens, the store's coworkers from the session's data cache, with the contact actions and the message
 * compose screen.
 */
void registerContactsModule(ModuleContext &context);

} // namespace kv
