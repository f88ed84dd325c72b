#pragma once

#include "mobilecore/session/kvauthdelegate.h"

#include <QCoro/QCoroFwd>
#include <QMap>
#include <QString>

#include <exception>
#include <utility>

namespace kv {

/**
 * What the session facade asks of the rest of the app: the user manager's logout and default store, the
 * device links, analytics, alerts and the older single-sign-on service. The app gives the one over its
 * graph; a step this platform lacks does nothing there. Tests give their own.
 */
class AuthorizationEnvironment {
public:
    virtual ~AuthorizationEnvironment();

    /** The user manager's logout: signs out on the server, clears user data, caches and notifications. */
    [[nodiscard]] virtual QCoro::Task<void> logoutUser() = 0;
    /** The user settings' default store of a user ("lastSelectedStoreFor…"). */
    virtual void setDefaultStoreID(const QString &storeId) = 0;
    /** Starts the device-calendar sync of shifts with the given type. */
    virtual void startCalendarSync(int type) = 0;
    /** Asks for notification permission and registers for pushes. */
    virtual void registerForNotifications() = 0;
    /** Disconnects the Bluetooth thermometers (inactivity time-out). */
    virtual void disconnectThermometers() = 0;
    /** The analytics facility. */
    virtual void logAnalyticsEvent(const QString &name, const QMap<QString, QString> &attributes) = 0;
    /** The web clock's token pair (token key, refresh token) from the older single-sign-on service. */
    [[nodiscard]] virtual QCoro::Task<std::pair<QString, QString>> webClockTokens() = 0;
    /** Begins a background task by name; `invalidBackgroundTask` where background execution is not limited. */
    [[nodiscard]] virtual BackgroundTaskId beginBackgroundTask(const QString &name) = 0;
    /** Ends a task begun above. */
    virtual void endBackgroundTask(BackgroundTaskId task) = 0;
    /** The standard error alert. */
    virtual void showErrorAlert(std::exception_ptr error) = 0;
};

} // namespace kv
