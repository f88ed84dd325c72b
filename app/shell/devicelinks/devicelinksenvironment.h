#pragma once

#include <QString>
#include <QVariantMap>

#include <memory>

namespace kv {

class KVAuthorization;
class KVDataCache;
class KVUserSettings;
class ShiftsCalendarSyncServiceProtocol;
struct KVWebServiceContext;
struct LocalNotificationRequest;

/**
 * What the device links ask of the app. The session's objects exist only after launch, so each is asked
 * for at the moment it is needed and may be null before. The app gives the one over its graph.
 */
class DeviceLinksEnvironment {
public:
    virtual ~DeviceLinksEnvironment();

    /** The session facade; null before launch made it. */
    [[nodiscard]] virtual std::shared_ptr<KVAuthorization> authorization() = 0;
    [[nodiscard]] virtual KVDataCache *dataCache() = 0;
    /** What the older services are made from. */
    [[nodiscard]] virtual KVWebServiceContext olderRoads() = 0;
    [[nodiscard]] virtual QString serviceURL() = 0;
    /** The signed-in user's settings; null before the user manager made them. */
    [[nodiscard]] virtual std::shared_ptr<KVUserSettings> userSettings() = 0;
    /** The newer calendar sync, one for the run. */
    [[nodiscard]] virtual std::shared_ptr<ShiftsCalendarSyncServiceProtocol> newerCalendarSync() = 0;
    virtual void showAlert(const QString &title, const QString &message) = 0;
    virtual void logEvent(const QString &event, const QVariantMap &parameters) = 0;
    /** Shows a due local notification (the desktop's notification service). */
    virtual void presentNotification(const LocalNotificationRequest &request) = 0;
};

} // namespace kv
