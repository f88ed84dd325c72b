/*
 * Carries out the steps of a logout, each on the graph's object that holds the data concerned. The
 * order of the steps is the caller's: none of them here calls another, and each reads its slot
 * when it starts. Steps that take time return a task to be awaited, while the rest are done when
 * they return. The user's settings are also made here, over a session object that reads the same
 * slots.
 */
#include "main/wiring/appusermanagerenvironment.h"
#include "main/wiring/appusersettingssession.h"

#include "shell/devicelinks/devicelinks.h"
#include "shell/launch/kvappdelegate.h"
#include "shell/launch/shellservices.h"
#include "shell/registry/registry.h"
#include "shell/shelllog.h"
#include "shell/user/kvusersettings.h"
#include "shell/user/serverlogout.h"
#include "calendarsync/shifteventstorage.h"
#include "shiftlocation/shiftlocationmanager.h"

#include "authorization/kvauthorization.h"
#include "datacache/kvdatacache.h"
#include "datacache/kvdatamanager.h"
#include "uicore/photos/photocache.h"

#include "dto/account/authenticateddto.h"
#include "dto/account/kvperm.h"
#include "mobilecore/network/networkenvironment.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/keychaingatewayprotocol.h"

#include <QCoro/QCoroTask>

namespace kv {

namespace {

// Outside the coroutine: the logging macro's local type would be a field of its frame.
void logSessionPurgeFailure(const char *detail)
{
    qCWarning(lcShell, "purging the session failed: %s", detail);
}

} // namespace

AppUserManagerEnvironment::AppUserManagerEnvironment(Objects objects) : m_objects(std::move(objects))
{
    Q_ASSERT(m_objects.keychain);
}

std::shared_ptr<KVUserSettings> AppUserManagerEnvironment::makeUserSettings()
{
    // The settings get the slots and not their present contents, so settings made before the
    // session exists see it once it is there.
    return std::make_shared<KVUserSettings>(m_objects.keychain, m_objects.standardDefaults,
        std::make_shared<AppUserSettingsSession>(m_objects.session, m_objects.authorization));
}

void AppUserManagerEnvironment::endSession()
{
    if (m_objects.session)
        m_objects.session->endSession();
}

QCoro::Task<void> AppUserManagerEnvironment::serverLogout()
{
    // The token is read during this call, before the returned task is awaited, so the step has to
    // be started while the session still has its token.
    return sendServerLogout(m_objects.network, sessionAccessToken(m_objects.session.get()));
}

bool AppUserManagerEnvironment::hasInactivityLogoutPermission()
{
    const std::shared_ptr<AuthCacheLayer> &session = m_objects.session;
    // No session counts as not having the permission.
    return session && session->hasEmployee(KV_PERM::inactivityLogout);
}

void AppUserManagerEnvironment::deleteAllCookies()
{
    // The qualification is needed: inside the class the plain name finds this method, which takes
    // no arguments, and hides the free function.
    kv::deleteAllCookies(m_objects.network);
}

void AppUserManagerEnvironment::removeShiftLocationReminders()
{
    m_objects.deviceLinks.shiftLocation().forgetForLogout();
}

std::optional<older::UserProfileDTO> AppUserManagerEnvironment::cachedUserProfile()
{
    const auto &cache = m_objects.dataCache;
    return cache ? cache->userProfileUserProfile() : std::nullopt;
}

void AppUserManagerEnvironment::purgeOfflineRequestCache()
{
    if (const auto &manager = m_objects.dataManager)
        manager->purgeOfflineRequestCache();
}

QCoro::Task<void> AppUserManagerEnvironment::forgetCalendar()
{
    // Done first and whatever the registry holds, so the device links forget the calendar even
    // when the early return below is taken.
    m_objects.deviceLinks.forgetCalendarForLogout();
    // A local shared_ptr in the coroutine's frame keeps the storage alive until its removal has
    // finished.
    std::shared_ptr<ShiftEventStorageProtocol> remembered;
    if (const auto &registry = m_objects.registry)
        remembered = registry->resolveOptional<ShiftEventStorageProtocol>();
    if (!remembered)
        co_return;
    // From here on nothing is read from m_objects, so the wait relies only on the locals in the
    // frame.
    auto removing = remembered->remove();
    co_await std::move(removing);
}

void AppUserManagerEnvironment::purgeAllCachedData()
{
    // The cache and the photos are emptied independently: a missing data cache doesn't keep the
    // photos from being removed.
    if (const auto &cache = m_objects.dataCache)
        cache->purgeCachedData(DataCacheKey::all);
    // People's photos are the user's data too: the next user of the device must not see them, nor find
    // them on disk after a restart, so the cache is made to be emptied even when this run showed none.
    if (const auto &registry = m_objects.registry)
        registry->resolve<PhotoCache>()->removeAll();
}

void AppUserManagerEnvironment::resetShiftRatingsAutoCheck()
{
    m_objects.shell.resetShiftRatingsAutoCheck();
}

QCoro::Task<void> AppUserManagerEnvironment::purgeAuthData()
{
    // The facade is passed by value, so the purge keeps its own share of it even if the graph's
    // slot is emptied while the purge is waiting.
    return purgeSession(m_objects.authorization);
}

// A failure is logged: the logout goes on.
QCoro::Task<void> AppUserManagerEnvironment::purgeSession(std::shared_ptr<KVAuthorization> facade)
{
    if (!facade)
        co_return;
    // The call and the wait are both inside the try, so an exception from either is logged and the
    // task still ends normally.
    try {
        auto purge = facade->purgeAuthData();
        co_await std::move(purge);
    } catch (const std::exception &e) {
        logSessionPurgeFailure(e.what());
    }
}

// The logout reaches these through the app delegate, as the login reached their counterparts.
void AppUserManagerEnvironment::stopMessagingSDK()
{
    if (KVAppDelegate *delegate = appDelegate())
        delegate->stopMessagingSDK();
}

void AppUserManagerEnvironment::resetAnalytics()
{
    if (KVAppDelegate *delegate = appDelegate())
        delegate->resetAnalytics();
}

void AppUserManagerEnvironment::reloadWidgetTimelines()
{
    if (KVAppDelegate *delegate = appDelegate())
        delegate->reloadWidgetTimelines();
}

KVAppDelegate *AppUserManagerEnvironment::appDelegate() const
{
    // Null until the graph has made the delegate, hence the check in each of the callers above.
    return m_objects.appDelegate.get();
}

} // namespace kv
