#pragma once

namespace kv {

struct ModuleContext;

/**
 * The pay module: the side menu's My Pay page (module 37) and the hand-off to the companion pay-card app,
 * which writes its token through the keychain's store (none: nothing is handed over) and opens links on the desktop.
 */
void registerPayModule(ModuleContext &context);

} // namespace kv
