#pragma once

#include "shiftlocation/regionmonitor.h"
#include "shiftlocation/shiftlocationenvironment.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace kv::older {
class Schedule;
class Shift;
} // namespace kv::older

namespace kv {

class LocalNotificationCenter;

/**
 * Reminds the user of the next shift 15 minutes before it starts, unless the user is at the store: one
 * circular region of 1600 m around the store's address, one reminder ("MorningAlarm"), cancelled on
 * entering the region and planned again on leaving it or when the schedule changes.
 */
/** The alert a tap on the shift reminder shows. */
struct ShiftAlert {
    QString title;
    QString message;
};

class ShiftLocationManager final : public QObject {
    Q_OBJECT

public:
    static constexpr double regionRadius = 1600;
    static constexpr double reminderLeadSeconds = 900;
    static constexpr auto regionIdentifier = u"store";
    static constexpr auto requestIdentifier = u"MorningAlarm";

    /** `monitor` and `notifications` are not owned; either may be null (nothing is watched or reminded). */
    ShiftLocationManager(std::shared_ptr<ShiftLocationEnvironment> environment, RegionMonitor *monitor,
        LocalNotificationCenter *notifications, QObject *parent = nullptr);
    ~ShiftLocationManager() override;

    [[nodiscard]] bool authorized() const;
    /** The user refused the app the device's position. */
    [[nodiscard]] bool isAuthorizationStatusDenied() const;
    void setupAddress();
    void setAddressToTrack(const QString &address);
    /** A new schedule from the data cache. */
    void updateScheduleAndShift(std::shared_ptr<const older::Schedule> schedule);
    void updateShiftToLatest();
    [[nodiscard]] std::shared_ptr<older::Shift> findNextShift() const;
    void removeScheduledNotification();
    /** How long until (or since) the tracked shift starts, logged as an alert event; none without one. */
    [[nodiscard]] std::optional<ShiftAlert> getAlertForTrackedShift() const;
    void didSettingsChanged();
    void stop();
    /** At logout: the reminder, the tracked shift and the store region go. */
    void forgetForLogout();

    [[nodiscard]] const std::optional<CircularRegion> &clientRegion() const { return m_clientRegion; }
    [[nodiscard]] const std::shared_ptr<older::Shift> &trackedShift() const { return m_trackedShift; }

Q_SIGNALS:
    /** The device's location permission changed. */
    void authorizationStatusChanged();

private:
    void scheduleNotificationForShift(const older::Shift &shift);
    void setTracking();
    void didEnterRegion();
    void didExitRegion();
    void didChangeAuthorization();

    std::shared_ptr<ShiftLocationEnvironment> m_environment;
    RegionMonitor *m_monitor;
    LocalNotificationCenter *m_notifications;
    std::optional<CircularRegion> m_clientRegion;
    std::shared_ptr<older::Shift> m_trackedShift;
    std::shared_ptr<const older::Schedule> m_schedule;
};

} // namespace kv
