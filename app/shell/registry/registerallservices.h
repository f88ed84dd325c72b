#pragma once

namespace kv {

class Registry;
struct AppServices;

/**
 * Fills the registry in the app's order: the global module, the kit module, then each feature area.
 * Only what the app has is registered; feature areas add their own registrations as they arrive.
 */
void registerAllServices(Registry &registry, const AppServices &services);

void registerGlobalModule(Registry &registry, const AppServices &services);
void registerKitModule(Registry &registry, const AppServices &services);
void registerScheduleModule(Registry &registry, const AppServices &services);
void registerKeychainModule(Registry &registry, const AppServices &services);

} // namespace kv
