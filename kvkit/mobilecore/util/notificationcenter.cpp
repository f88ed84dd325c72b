/*
 * Sends every notification through one Qt signal, and each observer's connection picks out the
 * name it wants. A post either emits at once or is queued to the centre's thread, depending on
 * where it is made. The app-wide centre sits in a shared slot that refers to it without owning it.
 */
#include "mobilecore/util/notificationcenter.h"

#include "foundation/sharedinstance.h"
#include "mobilecore/async/threadhop.h"
#include "mobilecore/util/notificationconstants.h"

#include <QCoreApplication>
#include <QThread>

namespace kv {

namespace {
SharedInstance<NotificationCenter> &sharedCenter()
{
    static SharedInstance<NotificationCenter> center("NotificationCenter::defaultCenter");
    return center;
}
} // namespace

NotificationCenter &NotificationCenter::defaultCenter()
{
    return *sharedCenter().get();
}

void NotificationCenter::setDefaultCenter(NotificationCenter *center)
{
    sharedCenter().set(unownedShared(center));
}

void NotificationCenter::clearDefaultCenter(const NotificationCenter *center)
{
    sharedCenter().clear(center);
}

NotificationCenter::NotificationCenter(QObject *parent) : QObject(parent)
{
}

NotificationCenter::~NotificationCenter()
{
    // The slot does not keep the centre alive, so it has to let go before the object is gone.
    clearDefaultCenter(this);
}

void NotificationCenter::post(const QString &name, QObject *object, const QVariantMap &userInfo)
{
    Notification notification{name, object, userInfo};
    // Without an application object the centre's own thread stands in for the main thread.
    QThread *mainThread = QCoreApplication::instance() ? QCoreApplication::instance()->thread() : thread();
    if (QThread::currentThread() == mainThread && thread() == mainThread) {
        Q_EMIT notified(notification);
        return;
    }
    // The closure owns its copy of the notification, as the caller's arguments may be gone when it
    // runs. The posting object is held by QPointer and reads as null if it was destroyed in the
    // meantime.
    toThreadOf(this).post([this, notification = std::move(notification)] { Q_EMIT notified(notification); });
}

void NotificationCenter::post(NotificationConstants name, QObject *object, const QVariantMap &userInfo)
{
    post(rawValue(name), object, userInfo);
}

QMetaObject::Connection NotificationCenter::observe(
    const QString &name, const QObject *context, std::function<void(const Notification &)> handler)
{
    // Passing `context` lets Qt drop the connection when that object is destroyed.
    return connect(this, &NotificationCenter::notified, context,
        [name, handler = std::move(handler)](const Notification &notification) {
            if (notification.name == name)
                handler(notification);
        });
}

QMetaObject::Connection NotificationCenter::observe(
    NotificationConstants name, const QObject *context, std::function<void(const Notification &)> handler)
{
    return observe(rawValue(name), context, std::move(handler));
}

} // namespace kv
