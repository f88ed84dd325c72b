/*
 * Sends notifications over D-Bus and turns the service's signals into responded(). show() asks for
 * the service's capabilities, the answer leads to notify(), and the reply to that call brings the
 * id under which m_shown keeps the notification; both signal slots start from that id. schedule()
 * puts a timer in front of the same path. These two calls are asynchronous and need a running
 * event loop, while the availability check waits for its answers.
 */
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

// Takes up the given connection at once, so the signals are subscribed during construction. The
// body needs "this->" because the parameter hides the method of the same name.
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
    // The source is asked once. A connection that turns out not to be connected is kept too, with
    // no signals subscribed.
    if (m_bus)
        return *m_bus;
    m_bus = m_busSource();
    if (m_bus->isConnected()) {
        // Heard from the service's owner only; each id is then matched to the owner that gave it.
        const QString service = QString::fromLatin1(serviceName);
        // These slots are found by their text signature at run time, so a renamed slot or changed
        // parameter would still compile but no longer be called.
        m_bus->connect(service, QString::fromLatin1(objectPath), notificationsInterface, u"ActionInvoked"_s, this,
            SLOT(onActionInvoked(uint, QString)));
        m_bus->connect(service, QString::fromLatin1(objectPath), notificationsInterface, u"NotificationClosed"_s, this,
            SLOT(onNotificationClosed(uint, uint)));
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
    // A service that is not running yet still counts if the bus can start it on the first call.
    const QDBusReply<QStringList> activatable = connection.interface()->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(name);
}

void DesktopNotifier::setCategories(const QList<NotificationCategory> &categories)
{
    // category() searches the list while it is being filled, so old entries must go first;
    // otherwise they would block new definitions with the same identifier.
    m_categories.clear();
    for (const NotificationCategory &c : categories)
        if (!category(c.identifier))
            m_categories.append(c);
}

// The pointer leads into m_categories and holds only until setCategories() changes the list.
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
    // Asked each time: the service may have been replaced by another since the last notification.
    const QDBusMessage capabilities = QDBusMessage::createMethodCall(QString::fromLatin1(serviceName),
        QString::fromLatin1(objectPath), notificationsInterface, u"GetCapabilities"_s);
    // The notification is captured by value because the caller's reference may be gone when the
    // answer comes. With this object as parent and context, the callback does not run after its
    // destruction.
    auto *watcher = new QDBusPendingCallWatcher(bus().asyncCall(capabilities), this);
    QObject::connect(
        watcher, &QDBusPendingCallWatcher::finished, this, [this, notification](QDBusPendingCallWatcher *finished) {
            finished->deleteLater();
            const QDBusPendingReply<QStringList> reply = *finished;
            // A service that does not answer is taken to show the body as plain text, as the protocol's
            // minimum is.
            notify(notification, !reply.isError() && reply.value().contains(u"body-markup"_s));
        });
    // True means the request is on its way; a later refusal is only logged.
    return true;
}

void DesktopNotifier::notify(const UserNotification &notification, bool bodyMarkup)
{
    // The protocol takes a flat list of key and label pairs. One category button adds two entries,
    // for example "accept" and "Accept", after the default pair.
    QStringList actions{QString::fromLatin1(NotificationResponse::defaultActionIdentifier), QString()};
    bool customDismiss = false;
    if (const NotificationCategory *c = category(notification.categoryIdentifier)) {
        for (const NotificationAction &action : c->actions)
            actions << action.identifier << action.title;
        customDismiss = c->customDismissAction;
    }
    // 0 asks for a new notification, while a known id asks the service to replace that one.
    const uint replaces = m_idByIdentifier.value(notification.identifier, 0);
    // A notification of a phone's kind may have only a body, under the app's name; a desktop's summary is its
    // heading and never empty, so such a body is the summary there (plain text by the protocol).
    const bool untitled = notification.title.trimmed().isEmpty();
    const QString summary = untitled ? notification.body : notification.title;
    // With markup support, a body "A < B" is sent with its "<" as an entity; a plain-text service
    // gets it unchanged.
    const QString body = untitled ? QString() : bodyMarkup ? notification.body.toHtmlEscaped() : notification.body;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(serviceName), QString::fromLatin1(objectPath), notificationsInterface, u"Notify"_s);
    // The order and types must match the Notify signature, hence the explicit qint32. The empty
    // string is the icon, and -1 leaves the expiry to the service.
    call << m_appName << replaces << QString() << summary << body << actions << QVariantMap() << qint32(-1);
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
            // If the service answered 9 where 7 was known, the record of 7 is dropped and its
            // later signals are ignored. With an equal id, the insert below overwrites the record
            // and clears its answered flag.
            if (const uint earlier = m_idByIdentifier.value(notification.identifier, 0); earlier && earlier != id)
                m_shown.remove(earlier);
            m_idByIdentifier.insert(notification.identifier, id);
            m_shown.insert(id, Shown{notification, reply.reply().service(), customDismiss, false});
        });
}

void DesktopNotifier::schedule(const UserNotification &notification, std::chrono::milliseconds delay)
{
    // Deleting the waiting timer cancels it; take() gives null when there is none, which delete
    // accepts.
    delete m_waiting.take(notification.identifier);
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    m_waiting.insert(notification.identifier, timer);
    QObject::connect(timer, &QTimer::timeout, this, [this, notification, timer] {
        if (m_waiting.value(notification.identifier) == timer)
            m_waiting.remove(notification.identifier);
        // This runs inside the timer's own signal, so the deletion is left to the event loop.
        timer->deleteLater();
        show(notification);
    });
    timer->start(delay);
}

DesktopNotifier::Shown *DesktopNotifier::shownBySender(uint id)
{
    const auto it = m_shown.find(id);
    // Another app's notification: the service reports every click to every listener.
    if (it == m_shown.end())
        return nullptr;
    // Any other process may send the same signal with a guessed id.
    const QString sender = calledFromDBus() ? message().service() : QString();
    // A direct call, outside D-Bus delivery, has no sender and is refused as well.
    if (sender.isEmpty() || sender != it->server) {
        qCWarning(lcNotifier, "a notification signal not sent by the notification service was ignored");
        return nullptr;
    }
    // Points into m_shown, so it must not be used after the hash changes.
    return &*it;
}

void DesktopNotifier::onActionInvoked(uint id, const QString &actionKey)
{
    Shown *shown = shownBySender(id);
    // The service may report a click twice.
    if (!shown || shown->answered)
        return;
    // Set and copied before emitting, since a receiver could run an event loop in which m_shown
    // changes. The flag also keeps a following close from being reported as a dismissal.
    shown->answered = true;
    const UserNotification notification = shown->notification;
    Q_EMIT responded({actionKey, notification.identifier, notification.categoryIdentifier, notification.userInfo});
}

void DesktopNotifier::onNotificationClosed(uint id, uint reason)
{
    const Shown *found = shownBySender(id);
    if (!found)
        return;
    // Copied because the removal below destroys the record.
    const Shown shown = *found;
    m_shown.remove(id);
    // The identifier may already belong to a newer id, and that entry has to stay.
    if (m_idByIdentifier.value(shown.notification.identifier) == id)
        m_idByIdentifier.remove(shown.notification.identifier);
    if (reason == closedByUser && shown.customDismissAction && !shown.answered)
        Q_EMIT responded({QString::fromLatin1(NotificationResponse::dismissActionIdentifier),
            shown.notification.identifier, shown.notification.categoryIdentifier, shown.notification.userInfo});
}

} // namespace kv
