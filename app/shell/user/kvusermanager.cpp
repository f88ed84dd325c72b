#include "shell/user/kvusermanager.h"

#include "shell/launch/appnotifications.h"
#include "shell/user/kvusersettings.h"
#include "shell/user/usermanagerenvironment.h"
#include "shell/shelllog.h"

#include "mobilecore/async/asyncevent.h"
#include "mobilecore/async/completion.h"
#include "mobilecore/util/defaultsstore.h"
#include "mobilecore/util/notificationcenter.h"
#include "mobilecore/util/userdefaults.h"
#include "foundation/instant.h"

#include <QCoro/QCoroTask>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace kv {

UserManagerEnvironment::~UserManagerEnvironment() = default;

namespace {

void logStepFailure(const char *detail)
{
    qCWarning(lcShell, "a logout step failed: %s", detail);
}

// A logout step that fails is logged; the logout goes on, as it must not leave the user half signed out.
QCoro::Task<void> runStep(
    std::shared_ptr<UserManagerEnvironment> environment, QCoro::Task<void> (UserManagerEnvironment::*step)())
{
    try {
        auto ran = ((*environment).*step)();
        co_await std::move(ran);
    } catch (const std::exception &error) {
        logStepFailure(error.what());
    }
}

// The completion forms call back whatever the outcome; the outcome itself is never an error.
std::function<void(std::exception_ptr)> whenEnded(KVUserManager::Completion completion)
{
    return [completion = std::move(completion)](std::exception_ptr) {
        if (completion)
            completion();
    };
}

} // namespace

KVUserManager::KVUserManager(std::shared_ptr<UserManagerEnvironment> environment, DefaultsStore &standardDefaults,
    NotificationCenter &notifications, QObject *parent)
    : QObject(parent), m_env(std::move(environment)), m_defaults(standardDefaults)
{
    Q_ASSERT(m_env);
    notifications.observe(
        AppNotifications::clearAuthData(), this, [this](const Notification &) { (void)flushCachedUserSettings(); });
}

KVUserManager::~KVUserManager() = default;

std::shared_ptr<KVUserSettings> KVUserManager::userSettings()
{
    if (!m_userSettings)
        m_userSettings = m_env->makeUserSettings();
    return m_userSettings;
}

older::UserProfileDTO KVUserManager::userProfile()
{
    if (std::optional<older::UserProfileDTO> cached = m_env->cachedUserProfile()) {
        m_userProfile = std::make_unique<older::UserProfileDTO>(std::move(*cached));
    } else {
        m_userProfile = std::make_unique<older::UserProfileDTO>();
        m_userProfile->creationDate = Instant::now();
    }
    return *m_userProfile;
}

QCoro::Task<void> KVUserManager::logout()
{
    // The session's end is heard by more than one road at once (a refused replay, a failed renewal): a
    // sign-out asked for while one runs waits for that one, so that the server hears one.
    if (const std::shared_ptr<AsyncEvent> running = m_loggingOut) {
        co_await *running;
        co_return;
    }
    QPointer<KVUserManager> self(this);
    const auto running = std::make_shared<AsyncEvent>();
    m_loggingOut = running;
    // Before the server hears of it: a request it refuses from then on must not renew the session.
    m_env->endSession();
    auto signOut = runStep(m_env, &UserManagerEnvironment::serverLogout);
    co_await std::move(signOut);
    if (self) {
        auto finish = finishEndedSession();
        co_await std::move(finish);
    }
    if (self && self->m_loggingOut == running)
        self->m_loggingOut.reset();
    running->set();
}

QCoro::Task<void> KVUserManager::ssoLogout()
{
    return finishLogout();
}

QCoro::Task<void> KVUserManager::finishLogout()
{
    m_env->endSession();
    return finishEndedSession();
}

QCoro::Task<void> KVUserManager::finishEndedSession()
{
    QPointer<KVUserManager> self(this);
    auto flush = flushCachedUserSettings();
    co_await std::move(flush);
    if (!self)
        co_return;
    m_env->stopMessagingSDK();
    m_env->resetAnalytics();
    m_env->reloadWidgetTimelines();
}

bool KVUserManager::isSSOUser() const
{
    const QVariant v = m_defaults.value(u"IsSSOUser"_s);
    return v.toBool() || v.toString() == u"true";
}

QCoro::Task<void> KVUserManager::flushCachedUserSettings()
{
    if (isSSOUser() && m_env->hasInactivityLogoutPermission())
        m_env->deleteAllCookies();
    m_env->unloadAutoPickups();
    userSettings()->setPassword(std::nullopt);
    m_env->removeShiftLocationReminders();
    userSettings()->removeDefaultStoreForSSOUser();
    // What the defaults keep under a user's name or id is theirs: the next user of the device finds none.
    UserDefaults::removePerUserKeys(m_defaults);
    m_env->unregisterForRemoteNotifications();
    m_env->purgeOfflineRequestCache();
    m_env->purgeAllCachedData();
    m_userSettings.reset();
    m_env->resetShiftRatingsAutoCheck();
    // The app's end waits for flushFinished; this object may be gone by then.
    ++m_flushes;
    const std::shared_ptr<UserManagerEnvironment> environment = m_env;
    QPointer<KVUserManager> self(this);
    // The calendar's items are named by the session's ids: they go while the session is still there.
    auto calendar = runStep(environment, &UserManagerEnvironment::forgetCalendar);
    co_await std::move(calendar);
    // The last step.
    auto purge = runStep(environment, &UserManagerEnvironment::purgeAuthData);
    co_await std::move(purge);
    if (self && --self->m_flushes == 0)
        Q_EMIT self->flushFinished();
}

void KVUserManager::logoutWithCompletion(Completion completion)
{
    completeWhenDone(logout(), whenEnded(std::move(completion)));
}

void KVUserManager::ssoLogoutWithCompletion(Completion completion)
{
    completeWhenDone(ssoLogout(), whenEnded(std::move(completion)));
}

void KVUserManager::finishLogoutWithCompletion(Completion completion)
{
    completeWhenDone(finishLogout(), whenEnded(std::move(completion)));
}

} // namespace kv
