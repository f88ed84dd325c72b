#pragma once

namespace kv {

class Registry;
struct ModuleContext;

/**
 * The oldest schedule (side-menu module 10): the saved filter of available shifts (on the standard
 * defaults, one store each resolution) and, each time the module opens, a helper over the session's
 * services and the week list of the device; the context's widget reload asks the home-screen widget to
 * rebuild after the helper has handed it the week.
 */
void registerOlderScheduleModule(ModuleContext &context);

/** Forgets the saved filter of available shifts: another user or store never sees it. */
void purgeOlderScheduleData(Registry &registry);

} // namespace kv
