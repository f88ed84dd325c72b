/*
 * Plans one reminder for the next shift and watches the store's region to cancel it on arrival.
 * Schedule updates, setting changes, a geocoded address and leaving the region all lead to
 * updateShiftToLatest, which clears the old plan, picks a shift, schedules its notification and
 * brings the monitor into line. Planning needs a region, so nothing is scheduled until an address
 * has been found.
 */
#include "shiftlocation/shiftlocationmanager.h"

#include "shiftlocation/localnotifications.h"

#include "foundation/localized.h"
#include "models/schedule.h"

#include <QPointer>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace kv {

ShiftLocationEnvironment::~ShiftLocationEnvironment() = default;

ShiftLocationManager::ShiftLocationManager(std::shared_ptr<ShiftLocationEnvironment> environment,
    RegionMonitor *monitor, LocalNotificationCenter *notifications, QObject *parent)
    : QObject(parent), m_environment(std::move(environment)), m_monitor(monitor), m_notifications(notifications)
{
    if (m_monitor) {
        connect(m_monitor, &RegionMonitor::didEnterRegion, this, &ShiftLocationManager::didEnterRegion);
        connect(m_monitor, &RegionMonitor::didExitRegion, this, &ShiftLocationManager::didExitRegion);
        connect(m_monitor, &RegionMonitor::accessDeniedChanged, this, &ShiftLocationManager::didChangeAuthorization);
    }
}

ShiftLocationManager::~ShiftLocationManager() = default;

// A refused position does not count here; isAuthorizationStatusDenied reports it.
bool ShiftLocationManager::authorized() const
{
    return m_environment->settingOn() && m_environment->singleStore() && m_monitor && m_monitor->isAvailable();
}

bool ShiftLocationManager::isAuthorizationStatusDenied() const
{
    return m_monitor && m_monitor->isAccessDenied();
}

void ShiftLocationManager::setupAddress()
{
    QString address = m_environment->clientAddress();
    // Commas become spaces for the geocoder: "1 Main St,Springfield" is looked up as "1 Main St
    // Springfield".
    address.replace(u',', u' ');
    setAddressToTrack(address);
}

void ShiftLocationManager::setAddressToTrack(const QString &address)
{
    // The geocoder may answer after the manager has gone.
    QPointer<ShiftLocationManager> self(this);
    m_environment->geocode(address, [self](std::vector<QGeoCoordinate> places) {
        // A failed or empty answer keeps the region there was.
        if (!self || places.empty() || !places.front().isValid())
            return;
        // The old region must go first: setTracking starts the monitor only while it has none, so
        // the new region would otherwise never be watched.
        if (self->m_clientRegion && self->m_monitor)
            self->m_monitor->stopMonitoring();
        self->m_clientRegion = CircularRegion{places.front(), regionRadius, QString::fromUtf16(regionIdentifier)};
        self->updateShiftToLatest();
        self->setTracking();
    });
}

void ShiftLocationManager::updateScheduleAndShift(std::shared_ptr<const older::Schedule> schedule)
{
    // Kept even with the setting off, so that switching it on later finds a shift to plan.
    m_schedule = std::move(schedule);
    if (m_environment->settingOn())
        updateShiftToLatest();
}

void ShiftLocationManager::updateShiftToLatest()
{
    if (!m_clientRegion)
        return;
    // Clears the plan before choosing again: with no next shift, or with the setting off, no
    // tracked shift remains and setTracking stops the monitor.
    removeScheduledNotification();
    if (auto next = findNextShift(); next && m_environment->settingOn()) {
        m_trackedShift = std::move(next);
        scheduleNotificationForShift(*m_trackedShift);
    }
    setTracking();
}

std::shared_ptr<older::Shift> ShiftLocationManager::findNextShift() const
{
    // Every shift of the schedule counts, in order of start; a tie keeps the first one listed.
    if (!m_schedule)
        return nullptr;
    const Instant now = Instant::now();
    std::shared_ptr<older::Shift> next;
    std::optional<Instant> nextStart;
    for (const auto &[key, shifts] : m_schedule->employeeShifts) {
        for (const older::ShiftPtr &shift : shifts) {
            const std::optional<Instant> start = shift ? shift->getStartDate() : std::nullopt;
            // A shift whose reminder time has come is passed over: one at 09:00 still counts at
            // 08:44 but not at 08:45, when a later shift is taken instead. Empty entries and
            // shifts without a start are skipped too.
            if (!start || !(now < start->addingSeconds(-reminderLeadSeconds)))
                continue;
            if (!nextStart || *start < *nextStart) {
                next = shift;
                nextStart = start;
            }
        }
    }
    return next;
}

void ShiftLocationManager::scheduleNotificationForShift(const older::Shift &shift)
{
    const std::optional<Instant> start = shift.getStartDate();
    if (!start || !m_notifications)
        return;
    LocalNotificationRequest request;
    // The fixed identifier makes a new reminder replace the pending one, so there is at most one.
    request.identifier = QString::fromUtf16(requestIdentifier);
    request.title = localized("Upcoming Shift");
    request.body = localized("ShiftStartsSoon");
    request.badge = 1;
    request.fireDate
        = QDateTime::fromSecsSinceEpoch(qint64(start->addingSeconds(-reminderLeadSeconds).secondsSince1970), Qt::UTC);
    m_notifications->add(request);
}

void ShiftLocationManager::setTracking()
{
    if (!m_monitor)
        return;
    if (!m_trackedShift) {
        m_monitor->stopMonitoring();
        return;
    }
    // A region already watched is left alone: starting again would forget which side the device is
    // on and report a second entry for the same visit.
    if (m_environment->settingOn() && !m_monitor->monitoredRegion() && m_clientRegion)
        m_monitor->startMonitoring(*m_clientRegion);
}

void ShiftLocationManager::removeScheduledNotification()
{
    m_trackedShift.reset();
    // Only the shift reminder goes; other notifications of the app stay pending.
    if (m_notifications)
        m_notifications->removePendingNotificationRequests({QString::fromUtf16(requestIdentifier)});
}

void ShiftLocationManager::didEnterRegion()
{
    // The monitor keeps running although no shift is tracked now. Calling setTracking here would
    // stop it, and the exit that plans the next reminder would never be reported.
    removeScheduledNotification();
}

void ShiftLocationManager::didExitRegion()
{
    // Leaving the store plans the next reminder again (a visit before the shift must not cost its reminder).
    updateShiftToLatest();
}

void ShiftLocationManager::didChangeAuthorization()
{
    // A refusal switches the reminder off: the setting would promise what the app can no longer do.
    if (m_environment->settingOn() && isAuthorizationStatusDenied())
        m_environment->switchSettingOff();
    // Runs after the switch, so a refusal clears the reminder and stops the monitor, while a
    // renewed grant with the setting on plans afresh. A grant does not switch the setting back on.
    didSettingsChanged();
    Q_EMIT authorizationStatusChanged();
}

std::optional<ShiftAlert> ShiftLocationManager::getAlertForTrackedShift() const
{
    // The shift stays tracked after its reminder has fired, so a tap on the reminder can still be
    // answered.
    const std::optional<Instant> start = m_trackedShift ? m_trackedShift->getStartDate() : std::nullopt;
    if (!start)
        return std::nullopt;
    const double minutes = (start->secondsSince1970 - Instant::now().secondsSince1970) / 60.0;
    const char *format = minutes < 0 ? "ShiftStartedAlertMsgWithFormat" : "ShiftWillStartAlertMsgWithFormat";
    ShiftAlert alert;
    alert.title = localized("ShiftAlert");
    // Part minutes round up on both sides of the start: 14.2 minutes before reads 15, and 2.3
    // minutes after reads 3.
    alert.message = localized(format).replace(u"%d"_s, QString::number(qint64(std::ceil(std::abs(minutes)))));
    // Each call logs a view, so ask for the alert only when it is to be shown.
    m_environment->logEvent(u"view_item"_s,
        {{u"item_category"_s, u"Alert"_s}, {u"select_content"_s, alert.title}, {u"item_name"_s, alert.message}});
    return alert;
}

void ShiftLocationManager::didSettingsChanged()
{
    if (m_environment->settingOn()) {
        // The geocoder may answer later and plan again then; the next call plans at once if a
        // region is already known.
        setupAddress();
        updateShiftToLatest();
    } else {
        removeScheduledNotification();
        if (m_monitor)
            m_monitor->stopMonitoring();
    }
}

void ShiftLocationManager::stop()
{
    // Region and schedule are kept, so a later updateShiftToLatest can resume.
    removeScheduledNotification();
    if (m_monitor)
        m_monitor->stopMonitoring();
}

void ShiftLocationManager::forgetForLogout()
{
    stop();
    // Without a region updateShiftToLatest does nothing, so the old store's shifts bring no
    // reminder.
    m_clientRegion.reset();
    m_schedule.reset();
}

} // namespace kv
