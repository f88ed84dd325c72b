#pragma once

namespace kv {

struct ModuleContext;

/**
 * The trade requests of the day details and the trade flows the schedule's coordinator opens, one
 * instance per graph; the session facade the flows read comes from the graph's authorisation.
 */
void registerTradesModule(ModuleContext &context);

} // namespace kv
