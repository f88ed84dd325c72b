#pragma once

#include "usernotifications/usernotification.h"

#include <QObject>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace kv {

class ActionablePushNotificationHandler;
class DesktopNotifier;

/**
 * Pushes on the desktop: a push with an alert is shown as a notification (with its category's buttons),
 * and the user's answer goes first to the actionable handlers; what none takes is routed as a plain tap.
 * Either way the response's completion runs exactly once.
 */
class PushNotifications final : public QObject {
    Q_OBJECT

public:
    /** `routeAsTap` posts the payload as a deep link (the app delegate's notification-response road). */
    PushNotifications(DesktopNotifier &notifier, const ActionablePushNotificationHandler &actionable,
        std::function<void(const QVariantMap &userInfo)> routeAsTap, QObject *parent = nullptr);
    ~PushNotifications() override;

    /** The notification a push payload shows; none for a silent push or one without a text. */
    [[nodiscard]] static std::optional<UserNotification> notificationFor(const QVariantMap &payload);

    /** Shows the push when it carries an alert; false when nothing was shown. */
    bool present(const QVariantMap &payload);
    /** Who is offered an answer before anyone else (the engagement messaging client); true: it took it. */
    void setOfferedFirst(std::function<bool(const NotificationResponse &response)> offeredFirst)
    {
        m_offeredFirst = std::move(offeredFirst);
    }
    /** The user's answer to a shown notification. */
    void respond(const NotificationResponse &response);

Q_SIGNALS:
    /** A response has been dealt with (the platform's completion). */
    void responseCompleted(const QString &notificationIdentifier);

private:
    DesktopNotifier &m_notifier;
    const ActionablePushNotificationHandler &m_actionable;
    std::function<void(const QVariantMap &)> m_routeAsTap;
    std::function<bool(const NotificationResponse &)> m_offeredFirst;
};

} // namespace kv
