#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <chrono>

namespace kv {

/** A button of a notification category. */
struct NotificationAction {
    QString identifier;
    QString title;

    bool operator==(const NotificationAction &) const = default;
};

/** The buttons a kind of notification carries; a category is known by its identifier. */
struct NotificationCategory {
    QString identifier;
    QList<NotificationAction> actions;
    /** The app hears of the user dismissing the notification. */
    bool customDismissAction = false;

    bool operator==(const NotificationCategory &) const = default;
};

/** One notification to show. */
struct UserNotification {
    /** A notification shown again under the same identifier replaces the earlier one. */
    QString identifier;
    QString title;
    QString body;
    /** Its category's buttons are shown with it. */
    QString categoryIdentifier;
    /** Handed back with the user's answer (a push's payload). */
    QVariantMap userInfo;
};

/** What the user did with a shown notification. */
struct NotificationResponse {
    /** The notification itself was opened. */
    static constexpr auto defaultActionIdentifier = "default";
    /** The notification was closed by the user (only for categories that ask for it). */
    static constexpr auto dismissActionIdentifier = "dismiss";

    QString actionIdentifier;
    QString notificationIdentifier;
    QString categoryIdentifier;
    QVariantMap userInfo;
};

} // namespace kv
