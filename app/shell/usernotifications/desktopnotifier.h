#pragma once

#include "usernotifications/usernotification.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QHash>
#include <QObject>

#include <chrono>
#include <functional>
#include <optional>

namespace kv {

/**
 * Shows notifications through the desktop's freedesktop notification service and reports the buttons the
 * user presses. Without the service (no session bus, no notification daemon) nothing is shown and nothing
 * fails: the app goes on without notifications.
 *
 * Any process on the bus can send the service's signals: a press counts only when it comes from the
 * service that gave this process the notification's id. The body is escaped for a service that reads
 * markup in it, so it shows as written.
 */
class DesktopNotifier final : public QObject, protected QDBusContext {
    Q_OBJECT

public:
    static constexpr auto serviceName = "org.freedesktop.Notifications";
    static constexpr auto objectPath = "/org/freedesktop/Notifications";

    /** `appName` is what the desktop shows as the sender. */
    explicit DesktopNotifier(QDBusConnection bus, QString appName, QObject *parent = nullptr);
    /**
     * The same over the bus `bus` gives, asked for when a notification is first shown or the service
     * first asked about: connecting to the session bus starts a thread of its own, which a start that
     * shows nothing need not pay for.
     */
    DesktopNotifier(std::function<QDBusConnection()> bus, QString appName, QObject *parent = nullptr);
    ~DesktopNotifier() override;

    /** The bus is connected and a notification service is there. */
    [[nodiscard]] bool isAvailable();

    /**
     * The categories whose buttons notifications may carry; replaces any earlier set. A category named twice
     * is kept once (the first).
     */
    void setCategories(const QList<NotificationCategory> &categories);
    [[nodiscard]] const QList<NotificationCategory> &categories() const { return m_categories; }

    /** Shows the notification now; false when the service is not there. */
    bool show(const UserNotification &notification);
    /** Shows it after `delay`; a later request under the same identifier replaces a waiting one. */
    void schedule(const UserNotification &notification, std::chrono::milliseconds delay);

Q_SIGNALS:
    /** The user pressed a button, opened the notification or (where asked for) dismissed it. */
    void responded(const kv::NotificationResponse &response);

private Q_SLOTS:
    void onActionInvoked(uint id, const QString &actionKey);
    void onNotificationClosed(uint id, uint reason);

private:
    struct Shown {
        UserNotification notification;
        /** The unique bus name of the service that gave the id: only its signals are heard. */
        QString server;
        bool customDismissAction = false;
        bool answered = false;
    };

    /** Sends the notification once the service has said whether it reads markup in the body. */
    void notify(const UserNotification &notification, bool bodyMarkup);
    /** The shown notification `id` when the signal being handled comes from the service that showed it. */
    [[nodiscard]] Shown *shownBySender(uint id);

    [[nodiscard]] const NotificationCategory *category(const QString &identifier) const;
    /** The bus, looked up and listened to on the first call. */
    [[nodiscard]] QDBusConnection &bus();

    std::function<QDBusConnection()> m_busSource;
    std::optional<QDBusConnection> m_bus;
    QString m_appName;
    QList<NotificationCategory> m_categories;
    QHash<uint, Shown> m_shown;
    QHash<QString, uint> m_idByIdentifier;
    QHash<QString, QObject *> m_waiting;
};

} // namespace kv
