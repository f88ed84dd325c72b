#include "usernotifications/desktopnotifier.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

Q_LOGGING_CATEGORY(lcNotifier, "kv.notifications")

const QString notificationsInterface = u"org.freedesktop.Notifications"_s;
// Closed by the user (the notification protocol's reason 2); expiry and the app's own close are not answers.
constexpr uint closedByUser = 2;

} // namespace

DesktopNotifier::DesktopNotifier(QDBusConnection bus, QString appName, QObject *parent)
    : DesktopNotifier([bus] { return bus; }, std::move(appName), parent)
{
    (void)this->bus();
}

DesktopNotifier::DesktopNotifier(std::function<QDBusConnection()> bus, QString appName, QObject *parent)
    : QObject(parent), m_busSource(std::move(bus)), m_appName(std::move(appName))
{
}

DesktopNotifier::~DesktopNotifier() = default;

QDBusConnection &DesktopNotifier::bus()
{
    if (m_bus)
        return *m_bus;
    m_bus = m_busSource();
    if (m_bus->isConnected()) {
        // The service's unique name is not known in advance: hear the signals from whoever owns the path.
        m_bus->connect(QString(), QString::fromLatin1(objectPath), notificationsInterface, u"ActionInvoked"_s, this,
            SLOT(onActionInvoked(uint, QString)));
        m_bus->connect(QString(), QString::fromLatin1(objectPath), notificationsInterface, u"NotificationClosed"_s,
            this, SLOT(onNotificationClosed(uint, uint)));
    }
    return *m_bus;
}

bool DesktopNotifier::isAvailable()
{
    QDBusConnection &connection = bus();
    if (!connection.isConnected() || !connection.interface())
        return false;
    const QString name = QString::fromLatin1(serviceName);
    if (connection.interface()->isServiceRegistered(name).value())
        return true;
    const QDBusReply<QStringList> activatable = connection.interface()->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(name);
}

void DesktopNotifier::setCategories(const QList<NotificationCategory> &categories)
{
    m_categories.clear();
    for (const NotificationCategory &c : categories)
        if (!category(c.identifier))
            m_categories.append(c);
}

const NotificationCategory *DesktopNotifier::category(const QString &identifier) const
{
    for (const NotificationCategory &c : m_categories)
        if (c.identifier == identifier)
            return &c;
    return nullptr;
}

bool DesktopNotifier::show(const UserNotification &notification)
{
    if (!isAvailable()) {
        qCInfo(lcNotifier, "no notification service: a notification is not shown");
        return false;
    }
    QStringList actions{QString::fromLatin1(NotificationResponse::defaultActionIdentifier), QString()};
    bool customDismiss = false;
    if (const NotificationCategory *c = category(notification.categoryIdentifier)) {
        for (const NotificationAction &action : c->actions)
            actions << action.identifier << action.title;
        customDismiss = c->customDismissAction;
    }
    const uint replaces = m_idByIdentifier.value(notification.identifier, 0);
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(serviceName), QString::fromLatin1(objectPath), notificationsInterface, u"Notify"_s);
    call << m_appName << replaces << QString() << notification.title << notification.body << actions << QVariantMap()
         << qint32(-1);
    auto *watcher = new QDBusPendingCallWatcher(bus().asyncCall(call), this);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, this,
        [this, notification, customDismiss](QDBusPendingCallWatcher *finished) {
            finished->deleteLater();
            const QDBusPendingReply<uint> reply = *finished;
            if (reply.isError()) {
                qCWarning(lcNotifier, "the notification service refused a notification: %s",
                    qUtf8Printable(reply.error().name()));
                return;
            }
            const uint id = reply.value();
            if (const uint earlier = m_idByIdentifier.value(notification.identifier, 0); earlier && earlier != id)
                m_shown.remove(earlier);
            m_idByIdentifier.insert(notification.identifier, id);
            m_shown.insert(id, Shown{notification, customDismiss, false});
        });
    return true;
}

void DesktopNotifier::schedule(const UserNotification &notification, std::chrono::milliseconds delay)
{
    delete m_waiting.take(notification.identifier);
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    m_waiting.insert(notification.identifier, timer);
    QObject::connect(timer, &QTimer::timeout, this, [this, notification, timer] {
        if (m_waiting.value(notification.identifier) == timer)
            m_waiting.remove(notification.identifier);
        timer->deleteLater();
        show(notification);
    });
    timer->start(delay);
}

void DesktopNotifier::onActionInvoked(uint id, const QString &actionKey)
{
    const auto it = m_shown.find(id);
    // Another app's notification, or one already answered: the service reports every click to every listener.
    if (it == m_shown.end() || it->answered)
        return;
    it->answered = true;
    Q_EMIT responded(
        {actionKey, it->notification.identifier, it->notification.categoryIdentifier, it->notification.userInfo});
}

void DesktopNotifier::onNotificationClosed(uint id, uint reason)
{
    const auto it = m_shown.find(id);
    if (it == m_shown.end())
        return;
    const Shown shown = *it;
    m_shown.erase(it);
    if (m_idByIdentifier.value(shown.notification.identifier) == id)
        m_idByIdentifier.remove(shown.notification.identifier);
    if (reason == closedByUser && shown.customDismissAction && !shown.answered)
        Q_EMIT responded({QString::fromLatin1(NotificationResponse::dismissActionIdentifier),
            shown.notification.identifier, shown.notification.categoryIdentifier, shown.notification.userInfo});
}

} // namespace kv
