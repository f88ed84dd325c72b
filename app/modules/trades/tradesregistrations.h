#pragma once

namespace kv {

class Registry;
struct AppServices;

/**
 * The trade requests of the day details and the trade flows the schedule's coordinator opens, one
 * instance per graph; the session facade the flows read comes from the graph's authorisation.
 */
void registerTradesModule(Registry &registry, const AppServices &services);

} // namespace kv
