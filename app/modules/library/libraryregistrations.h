#pragma once

namespace kv {

struct ModuleContext;

/**
 * The document library (side-menu module 8): each time the module opens, a new screen and its model, with
 * the library cache layer, a download service over the library folder of the app's documents, and the
 * store-change notices of the notification centre.
 */
void registerLibraryModule(ModuleContext &context);

} // namespace kv
