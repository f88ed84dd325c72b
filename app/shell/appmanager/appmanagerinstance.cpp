/*
 * Makes the shared app manager on first demand and forgets it when the cleaned-data notification
 * arrives. One mutex guards the pointer for both.
 */
#include "shell/appmanager/appmanagerinstance.h"

#include "shell/appmanager/kvappmanager.h"
#include "shell/launch/appnotifications.h"
#include "mobilecore/util/notificationcenter.h"

#include <QMutexLocker>

namespace kv {

AppManagerInstance::AppManagerInstance(Factory factory, NotificationCenter &notifications, QObject *parent)
    : QObject(parent), m_factory(std::move(factory))
{
    notifications.observe(AppNotifications::appDidCleanCachedData(), this, [this](const Notification &) { reset(); });
}

AppManagerInstance::~AppManagerInstance() = default;

std::shared_ptr<KVAppManager> AppManagerInstance::current()
{
    // The lock is held while the factory runs, so two threads cannot make two managers. The
    // factory must therefore not call current() or reset(): the mutex is not recursive.
    const QMutexLocker lock(&m_mutex);
    if (!m_current)
        m_current = m_factory();
    return m_current;
}

void AppManagerInstance::reset()
{
    const QMutexLocker lock(&m_mutex);
    m_current.reset();
}

} // namespace kv
