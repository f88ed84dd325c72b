#pragma once

#include "mobilecore/session/kvauthdelegate.h"

#include <QCoro/QCoroFwd>
#include <QMap>
#include <QString>

#include <exception>
#include <functional>
#include <utility>

namespace kv {

/**
 * What the session facade asks of the rest of the app. main() fills these in from the app shell and
 * the older data services; a service that is not set is skipped (tests set the ones they watch).
 */
struct AuthorizationServices {
    /** The user manager's logout: signs out on the server, clears user data, caches and notifications. */
    std::function<QCoro::Task<void>()> logoutUser;
    /** The user settings' default store of a user ("lastSelectedStoreFor…"). */
    std::function<void(const QString &storeId)> setDefaultStoreID;
    /** Starts the device-calendar sync of shifts with the given type. */
    std::function<void(int type)> startCalendarSync;
    /** Asks for notification permission and registers for pushes. */
    std::function<void()> registerForNotifications;
    /** Disconnects the Bluetooth thermometers (inactivity time-out). */
    std::function<void()> disconnectThermometers;
    /** The analytics facility. */
    std::function<void(const QString &name, const QMap<QString, QString> &attributes)> logAnalyticsEvent;
    /** The web clock's token pair (token key, refresh token) from the older single-sign-on service. */
    std::function<QCoro::Task<std::pair<QString, QString>>()> webClockTokens;
    /** Begins a background task by name (background execution is not limited here: none when unset). */
    std::function<BackgroundTaskId(const QString &name)> beginBackgroundTask;
    /** Ends a task begun above. */
    std::function<void(BackgroundTaskId task)> endBackgroundTask;
    /** The standard error alert. */
    std::function<void(std::exception_ptr error)> showErrorAlert;
};

} // namespace kv
