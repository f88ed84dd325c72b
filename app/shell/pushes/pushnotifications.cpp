/*
 * Turns a push payload into a desktop notification and carries the user's answer back out. An
 * answer passes along a chain, first the client set by setOfferedFirst, then the actionable
 * handlers, then the tap route, and stops at the first that takes it. The paths share one
 * completion, which a handler may run later.
 */
#include "shell/pushes/pushnotifications.h"

#include "shell/pushes/actionablepushnotificationhandler.h"
#include "usernotifications/desktopnotifier.h"

#include <QPointer>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace kv {

PushNotifications::PushNotifications(DesktopNotifier &notifier, const ActionablePushNotificationHandler &actionable,
    std::function<void(const QVariantMap &)> routeAsTap, QObject *parent)
    : QObject(parent), m_notifier(notifier), m_actionable(actionable), m_routeAsTap(std::move(routeAsTap))
{
    QObject::connect(&m_notifier, &DesktopNotifier::responded, this, &PushNotifications::respond);
}

PushNotifications::~PushNotifications() = default;

std::optional<UserNotification> PushNotifications::notificationFor(const QVariantMap &payload)
{
    const QVariantMap aps = payload.value(u"aps"_s).toMap();
    const QVariant alert = aps.value(u"alert"_s);
    UserNotification notification;
    // The alert is either plain text, which becomes the body with no title, or a map with a title
    // and a body. A missing alert converts to an empty map and so ends at the empty check below.
    if (alert.typeId() == QMetaType::QString) {
        notification.body = alert.toString();
    } else {
        const QVariantMap parts = alert.toMap();
        notification.title = parts.value(u"title"_s).toString();
        notification.body = parts.value(u"body"_s).toString();
    }
    if (notification.title.isEmpty() && notification.body.isEmpty())
        return std::nullopt;
    notification.categoryIdentifier = aps.value(u"category"_s).toString();
    notification.userInfo = payload;
    notification.identifier = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return notification;
}

bool PushNotifications::present(const QVariantMap &payload)
{
    const auto notification = notificationFor(payload);
    return notification && m_notifier.show(*notification);
}

void PushNotifications::respond(const NotificationResponse &response)
{
    QPointer<PushNotifications> self(this);
    const QString identifier = response.notificationIdentifier;
    // A handler may finish after this object is gone; the weak pointer then drops the signal.
    const auto completion = [self, identifier] {
        if (self)
            Q_EMIT self->responseCompleted(identifier);
    };
    // This client is given no completion, so it is run here.
    if (m_offeredFirst && m_offeredFirst(response)) {
        completion();
        return;
    }
    if (m_actionable.handle(response, completion))
        return;
    // Not taken: a dismissal ends here, anything else opens what the push points at.
    if (response.actionIdentifier != QLatin1String(NotificationResponse::dismissActionIdentifier) && m_routeAsTap)
        m_routeAsTap(response.userInfo);
    completion();
}

} // namespace kv
