#pragma once

namespace kv {

struct ModuleContext;

/**
 * The older, read-only roster (side-menu module 14): each time the module opens, a data manager of the
 * session and the screen of the device (the list on phones, the time-line chart on tablets).
 */
void registerOlderRosterModule(ModuleContext &context);

} // namespace kv
