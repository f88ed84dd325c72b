#pragma once

namespace kv {

struct ModuleContext;

/**
 * The schedule module: the one schedule event bus of the run (it forgets the user's shifts through the
 * notification centre), the pay-card layer and offer service, the trade and time-off services, and the
 * coordinators of both schedule designs (modules 11 and 42).
 */
void registerMyScheduleModule(ModuleContext &context);

} // namespace kv
