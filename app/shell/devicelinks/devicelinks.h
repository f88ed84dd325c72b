#pragma once

#include "shell/launch/kvappdelegate.h"
#include "shell/user/kvusermanager.h"

#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

class QGeoPositionInfoSource;

namespace kv {

class BluetoothThermometerLink;
class CalendarEventStore;
class CalendarSyncManager;
class KVAuthorization;
class KVBLETempFacade;
class KVDataCache;
class KVTempService;
class KVUserSettings;
class KVWatchService;
class LocalNotificationCenter;
class NotificationCenter;
class RegionMonitor;
class ShiftLocationManager;
class ShiftsCalendarSyncProxy;
class ShiftsCalendarSyncServiceProtocol;
class ThermometerSDKService;
class UnavailableThermometerSDK;
class WatchSession;
struct AuthorizationServices;
struct KVWebServiceContext;
struct LocalNotificationRequest;

/**
 * The app's links to the device: the calendar the user's shifts are written to, the Bluetooth
 * thermometers, the reminders before a shift near the store, and the companion watch. Made once by the
 * app's graph; the session's objects are reached through functions, since they exist only after launch.
 */
class DeviceLinks {
public:
    struct Dependencies {
        NotificationCenter *notifications = nullptr;
        /** The session facade; null before launch made it. */
        std::function<std::shared_ptr<KVAuthorization>()> authorization;
        std::function<KVDataCache *()> dataCache;
        /** What the older services are made from. */
        std::function<KVWebServiceContext()> olderRoads;
        std::function<QString()> serviceURL;
        std::function<std::shared_ptr<KVUserSettings>()> userSettings;
        /** The newer calendar sync, one for the run. */
        std::function<std::shared_ptr<ShiftsCalendarSyncServiceProtocol>()> newerCalendarSync;
        std::function<void(const QString &title, const QString &message)> showAlert;
        std::function<void(const QString &event, const QVariantMap &parameters)> logEvent;
        /** Shows a due local notification (the desktop's notification service). */
        std::function<void(const LocalNotificationRequest &)> presentNotification;
        /** The device's positions; none where the device has no position source. Not owned. */
        QGeoPositionInfoSource *positions = nullptr;
        /** Where the calendar file lives; the app's data folder when empty. */
        QString dataFolder;
    };

    explicit DeviceLinks(Dependencies dependencies);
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
    /** The session facade's calendar syncs and thermometer disconnection. */
    void wire(AuthorizationServices &facade);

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

private:
    [[nodiscard]] bool usesThermometers() const;
    void makeCalendarSync();
    void makeThermometers();
    void makeShiftLocation();
    void makeWatch();

    Dependencies m_deps;
    std::shared_ptr<CalendarEventStore> m_calendar;
    QString m_calendarPath;
    std::unique_ptr<CalendarSyncManager> m_olderCalendarSync;
    std::unique_ptr<ShiftsCalendarSyncProxy> m_calendarSync;
    std::unique_ptr<BluetoothThermometerLink> m_thermometerLink;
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
