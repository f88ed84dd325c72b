#pragma once

namespace kv {

struct ModuleContext;

/**
 * Store Logs (side-menu module 6): each time the module opens, one store-log model over the module data
 * cache and the session, shared by the module's screens; attachment files are fetched over the app's
 * network manager, from its server only.
 */
void registerStoreLogsModule(ModuleContext &context);

} // namespace kv
