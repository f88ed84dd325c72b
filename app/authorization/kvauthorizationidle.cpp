/*
 * Requests a logout for users under the inactivity rule once they have been idle for the
 * configured timeout. In the foreground a one-shot timer measures the idle time. On leaving the
 * foreground, the time already used is kept as a date in m_backgroundIdleDate and the timer goes;
 * on return that date decides between a logout request and a fresh timer.
 */
#include "authorization/kvauthorization.h"

#include "authorization/authorizationenvironment.h"
#include "authorization/authorizationnotifications.h"
#include "dto/account/clientsettingsdto.h"
#include "dto/account/kvperm.h"
#include "mobilecore/session/authcachelayer.h"

namespace kv {

bool KVAuthorization::shouldReactOnAppIdle() const
{
    return clientId() != noId && hasEmployeePermission(KV_PERM::inactivityLogout);
}

std::int64_t KVAuthorization::mobileInactiveTimeout() const
{
    if (const auto current = settings()) {
        if (const auto minutes = current->mobileInactiveTimeoutOverrideMinutes())
            return minutes->intValue();
    }
    return 15;
}

QTimer *KVAuthorization::kvAppIdleTimer() const
{
    return m_idleTimer;
}

void KVAuthorization::kvApplicationActive()
{
    if (!shouldReactOnAppIdle())
        return;
    // The earlier timer must go first: as a child of this object it would live on and still fire.
    stopKvAppIdleTimer();
    m_idleTimer = new QTimer(this);
    m_idleTimer->setSingleShot(true);
    // A negative override counts as zero; the default of 15 minutes gives 900000 ms.
    m_idleTimer->setInterval(std::chrono::milliseconds(std::max<std::int64_t>(0, mobileInactiveTimeout()) * 60 * 1000));
    connect(m_idleTimer, &QTimer::timeout, this, &KVAuthorization::kvApplicationDidTimeOut);
    m_idleTimer->start();
}

void KVAuthorization::kvApplicationDidTimeOut()
{
    if (!shouldReactOnAppIdle())
        return;
    if (hasClientPermission(KV_PERM::bluetoothThermometers))
        m_environment->disconnectThermometers();
    post(AuthorizationNotifications::logoutRequest);
    stopKvAppIdleTimer();
    showTimeOutAlertIfNeeded();
}

void KVAuthorization::stopKvAppIdleTimer()
{
    if (!m_idleTimer)
        return;
    m_idleTimer->stop();
    // This can run inside the timer's own timeout signal, so deleting the sender has to wait for
    // the event loop.
    m_idleTimer->deleteLater();
    m_idleTimer = nullptr;
}

double KVAuthorization::idleTimeElapsed() const
{
    if (!m_idleTimer || !m_idleTimer->isActive())
        return 0;
    const double remaining = m_idleTimer->remainingTime() / 1000.0;
    if (remaining <= 0)
        return 0;
    return double(mobileInactiveTimeout()) * 60 - remaining;
}

void KVAuthorization::showTimeOutAlertIfNeeded()
{
    const auto current = settings();
    if (current && current->showAlertOnMobileTimeout())
        post(AuthorizationNotifications::showAlertOnMobileTimeout);
}

void KVAuthorization::applicationWillResignActive()
{
    // Back-dates the start of idleness: with 15 minutes allowed and 600 s left, the date lies 300
    // s back, so 11 more minutes away exceed the limit.
    m_backgroundIdleDate = Instant::now().addingSeconds(-idleTimeElapsed());
    stopKvAppIdleTimer();
}

void KVAuthorization::applicationWillEnterForeground()
{
    const bool timedOut = m_backgroundIdleDate
        && m_backgroundIdleDate->addingSeconds(double(mobileInactiveTimeout()) * 60) < Instant::now();
    if (shouldReactOnAppIdle() && timedOut) {
        post(AuthorizationNotifications::logoutRequest);
        showTimeOutAlertIfNeeded();
        return;
    }
    kvApplicationActive();
}

} // namespace kv
