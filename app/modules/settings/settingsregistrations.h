#pragma once

#include "uicomponents/theme/userinterfaceidiom.h"

namespace kv {

class CoordinatorFactory;
class EngagementMessaging;
class Registry;
class ShiftsCalendarSyncProxy;
struct AppServices;

/**
 * The settings module's shared pieces in the registry: its event bus (one for the run), the information
 * source over the session, menu and device settings, and the reminder before a shift where the device has it.
 */
void registerSettingsScreens(Registry &registry, const AppServices &services);

struct SettingsModuleEnvironment {
    UserInterfaceIdiom idiom = UserInterfaceIdiom::phone;
    /** Server pages are shown inside the app. */
    bool webContent = true;
    /** Not owned; outlive the factory. */
    ShiftsCalendarSyncProxy *calendarSync = nullptr;
    EngagementMessaging *messaging = nullptr;
};

/** Settings (side-menu module 15): a new coordinator, and new screens, each time the module opens. */
void registerSettingsCoordinator(
    CoordinatorFactory &factory, Registry &registry, SettingsModuleEnvironment environment);

} // namespace kv
