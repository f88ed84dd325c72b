#pragma once

#include "shell/devicelinks/devicelinksenvironment.h"
#include "shell/launch/kvappdelegate.h"
#include "shell/user/kvusermanager.h"

#include <QString>
#include <QVariantMap>

#include <memory>

class QGeoPositionInfoSource;

namespace kv {

class CalendarEventStore;
class CalendarFileStore;
class CalendarSyncManager;
class KVBLETempFacade;
class KVTempService;
class KVWatchService;
class LocalNotificationCenter;
class NotificationCenter;
class RegionMonitor;
class ShiftLocationManager;
class ShiftsCalendarSyncProxy;
class ThermometerPartLink;
class ThermometerSDKService;
class UnavailableThermometerSDK;
class WatchSession;

/**
 * The app's links to the device: the calendar the user's shifts are written to, the Bluetooth
 * thermometers, the reminders before a shift near the store, and the companion watch. Made once by the
 * app's graph; the session's objects are reached through its environment, since they exist only after
 * launch.
 */
class DeviceLinks {
public:
    struct Dependencies {
        NotificationCenter *notifications = nullptr;
        /** The device's positions; none where the device has no position source. Not owned. */
        QGeoPositionInfoSource *positions = nullptr;
        /** Where the calendar file lives; the app's data folder when empty. */
        QString dataFolder;
    };

    DeviceLinks(std::shared_ptr<DeviceLinksEnvironment> environment, Dependencies dependencies);
    ~DeviceLinks();
    DeviceLinks(const DeviceLinks &) = delete;
    DeviceLinks &operator=(const DeviceLinks &) = delete;

    // The launch's and lifecycle's steps the app delegate runs.
    void createShiftLocationManager();
    void initWatchSession();
    /** Sends a dictionary to the companion watch, when one is paired. */
    void sendWatchMessage(const QVariantMap &context);
    void disconnectThermometersIfNeeded();
    void thermometersDidEnterBackground();
    void thermometersWillEnterForeground();

    [[nodiscard]] std::shared_ptr<CalendarEventStore> calendar() const { return m_calendar; }
    [[nodiscard]] ShiftsCalendarSyncProxy &calendarSync() { return *m_calendarSync; }
    [[nodiscard]] CalendarSyncManager &olderCalendarSync() { return *m_olderCalendarSync; }
    [[nodiscard]] KVBLETempFacade &thermometers() { return *m_thermometers; }
    /** The direct Bluetooth path's state. */
    [[nodiscard]] KVTempService &directThermometers() { return *m_tempService; }
    [[nodiscard]] ShiftLocationManager &shiftLocation() { return *m_shiftLocation; }
    [[nodiscard]] LocalNotificationCenter &localNotifications() { return *m_localNotifications; }
    [[nodiscard]] WatchSession &watchSession() { return *m_watchSession; }
    [[nodiscard]] KVWatchService &watch() { return *m_watch; }
    /** The calendar file's path. */
    [[nodiscard]] QString calendarPath() const;
    /** Removes the calendar file of the user's shifts and the older sync's map of its events (the logout). */
    void forgetCalendarForLogout();

private:
    [[nodiscard]] bool usesThermometers() const;
    void makeCalendarSync();
    void makeThermometers();
    void makeShiftLocation();
    void makeWatch();

    std::shared_ptr<DeviceLinksEnvironment> m_environment;
    Dependencies m_deps;
    std::shared_ptr<CalendarEventStore> m_calendar;
    /** The same store, as the file it is. */
    CalendarFileStore *m_calendarFile = nullptr;
    QString m_calendarPath;
    std::unique_ptr<CalendarSyncManager> m_olderCalendarSync;
    std::unique_ptr<ShiftsCalendarSyncProxy> m_calendarSync;
    std::unique_ptr<ThermometerPartLink> m_thermometerLink;
    std::unique_ptr<KVTempService> m_tempService;
    std::unique_ptr<UnavailableThermometerSDK> m_sdk;
    std::unique_ptr<ThermometerSDKService> m_sdkService;
    std::unique_ptr<KVBLETempFacade> m_thermometers;
    std::unique_ptr<RegionMonitor> m_regionMonitor;
    std::unique_ptr<LocalNotificationCenter> m_localNotifications;
    std::unique_ptr<ShiftLocationManager> m_shiftLocation;
    std::unique_ptr<WatchSession> m_watchSession;
    std::unique_ptr<KVWatchService> m_watch;
};

} // namespace kv
