#pragma once

#include "mobilecore/session/appmodule.h"
#include "uicomponents/theme/userinterfaceidiom.h"

#include <functional>

namespace kv {

class CoordinatorFactory;
class EngagementMessaging;
class LocalNotificationCenter;
class Registry;
class ShiftsCalendarSyncProxy;
class StackViewNavigator;
struct AppServices;

/**
 * What a feature module is made with. Each module has one `registerXModule(ModuleContext &)` that puts its
 * services in `registry` and its coordinators in `coordinators`; the graph calls them from one table, once,
 * before anything is resolved. Everything here outlives the registry and the factory.
 */
struct ModuleContext {
    CoordinatorFactory &coordinators;
    Registry &registry;
    /**
     * The app-wide objects: the network, the notification centre, the keychain's store and the device links,
     * and, once the app has launched and before the registry's first resolution, the session's objects. Read
     * them when a service is made, not when it is registered.
     */
    const AppServices &services;
    UserInterfaceIdiom idiom = UserInterfaceIdiom::phone;
    /** Server pages are shown inside the app. */
    bool webContent = true;

    /** Asks the home-screen widget to rebuild its timeline. */
    std::function<void()> reloadWidgetTimelines = {};
    /** Opens a module as its side-menu entry does. */
    std::function<void(AppModule)> selectModule = {};
    /** The desktop notifications of reminders; exists once the app has launched. */
    std::function<LocalNotificationCenter *()> localNotifications = {};
    ShiftsCalendarSyncProxy *calendarSync = nullptr;
    EngagementMessaging *messaging = nullptr;
    /** The app window's sheet, for screens shown over whatever module is in front. */
    StackViewNavigator *sheets = nullptr;
};

} // namespace kv
