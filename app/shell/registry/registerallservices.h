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
/** The shell's services of the screens: contact actions, the store switcher and the event catalogue. */
void registerShellScreenServices(Registry &registry, const AppServices &services);
void registerKitModule(Registry &registry, const AppServices &services);
void registerContactsModule(Registry &registry, const AppServices &services);
void registerScheduleModule(Registry &registry, const AppServices &services);
void registerLibraryModule(Registry &registry, const AppServices &services);
void registerKeychainModule(Registry &registry, const AppServices &services);
/** The newer calendar sync, its event builder and its remembered events. */
void registerCalendarSyncModule(Registry &registry, const AppServices &services);
void registerSettingsModule(Registry &registry, const AppServices &services);
/** The older features' data services, by their own types: URL-session ones new each time, session-manager ones shared. */
void registerOlderDataServices(Registry &registry, const AppServices &services);

} // namespace kv
