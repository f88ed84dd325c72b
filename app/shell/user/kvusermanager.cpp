#include "shell/user/kvusermanager.h"

#include "shell/launch/appnotifications.h"
#include "shell/user/kvusersettings.h"

#include "mobilecore/util/defaultsstore.h"
#include "mobilecore/util/notificationcenter.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

void run(const std::function<void()> &step)
{
    if (step)
        step();
}

} // namespace

KVUserManager::KVUserManager(
    Services services, DefaultsStore &standardDefaults, NotificationCenter &notifications, QObject *parent)
    : QObject(parent), m_services(std::move(services)), m_defaults(standardDefaults)
{
    Q_ASSERT(m_services.makeUserSettings);
    notifications.observe(
        AppNotifications::clearAuthData(), this, [this](const Notification &) { flushCachedUserSettings(); });
}

KVUserManager::~KVUserManager() = default;

std::shared_ptr<KVUserSettings> KVUserManager::userSettings()
{
    if (!m_userSettings)
        m_userSettings = m_services.makeUserSettings();
    return m_userSettings;
}

void KVUserManager::logoutWithCompletion(Completion completion)
{
    if (!m_services.serverLogout) {
        finishLogoutWithCompletion(std::move(completion));
        return;
    }
    QPointer<KVUserManager> self(this);
    m_services.serverLogout([self, completion = std::move(completion)]() mutable {
        if (self)
            self->finishLogoutWithCompletion(std::move(completion));
    });
}

void KVUserManager::ssoLogoutWithCompletion(Completion completion)
{
    finishLogoutWithCompletion(std::move(completion));
}

void KVUserManager::finishLogoutWithCompletion(Completion completion)
{
    QPointer<KVUserManager> self(this);
    flushCachedUserSettings([self, completion = std::move(completion)] {
        if (!self)
            return;
        run(self->m_services.stopMessagingSDK);
        run(self->m_services.resetAnalytics);
        run(self->m_services.reloadWidgetTimelines);
        if (completion)
            completion();
    });
}

bool KVUserManager::isSSOUser() const
{
    const QVariant v = m_defaults.value(u"IsSSOUser"_s);
    return v.toBool() || v.toString() == u"true";
}

void KVUserManager::flushCachedUserSettings(Completion done)
{
    if (isSSOUser() && m_services.hasPermission181 && m_services.hasPermission181())
        run(m_services.deleteAllCookies);
    run(m_services.unloadAutoPickups);
    userSettings()->setPassword(std::nullopt);
    run(m_services.removeShiftLocationReminders);
    userSettings()->removeDefaultStoreForSSOUser();
    run(m_services.unregisterForRemoteNotifications);
    run(m_services.purgeOfflineRequestCache);
    run(m_services.purgeAllCachedData);
    m_userSettings.reset();
    run(m_services.resetShiftRatingsAutoCheck);
    if (!m_services.purgeAuthData) {
        if (done)
            done();
        return;
    }
    ++m_flushes;
    QPointer<KVUserManager> self(this);
    m_services.purgeAuthData([self, done = std::move(done)] {
        if (self && --self->m_flushes == 0)
            Q_EMIT self->flushFinished();
        if (done)
            done();
    });
}

} // namespace kv
