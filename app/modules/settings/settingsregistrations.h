#pragma once

namespace kv {

struct ModuleContext;

/**
 * The settings module: its event bus (one for the run), the information source over the session, menu and
 * device settings, the reminder before a shift where the device has it, and side-menu module 15, a new
 * coordinator and new screens each time the module opens.
 */
void registerSettingsModule(ModuleContext &context);

} // namespace kv
