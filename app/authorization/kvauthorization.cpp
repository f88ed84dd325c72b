/*
 * Gives the older screens and the app shell one object to ask about the session. Reads go to the
 * session cache on each call, and the facade mainly adds fallbacks for a missing profile or id. As
 * the session's delegate it also receives events back: a failed token refresh becomes two
 * notifications, while background tasks and analytics go on to the environment. create() has to be
 * used to build it, because the session is given its delegates only there. A few accessors share
 * one recursive lock.
 */
#include "authorization/kvauthorization.h"

#include "authorization/authorizationenvironment.h"
#include "authorization/authorizationnotifications.h"
#include "dto/account/authenticateddto.h"
#include "dto/account/clientinfodto.h"
#include "dto/account/kvperm.h"
#include "dto/util/stringhelpers.h"
#include "foundation/sharedinstance.h"
#include "mobilecore/async/threadhop.h"
#include "mobilecore/cache/cacheableerror.h"
#include "mobilecore/network/domainerror.h"
#include "mobilecore/cachelayers/clientcachelayerprotocol.h"
#include "mobilecore/cachelayers/employeecachelayerprotocol.h"
#include "mobilecore/network/kvbasicerror.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/keychaingatewayprotocol.h"
#include "mobilecore/util/notificationcenter.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QLocale>
#include <QMutexLocker>
#include <QTime>

namespace kv {

AuthorizationEnvironment::~AuthorizationEnvironment() = default;

namespace {

// The view carries its own length and need not end in a null character, so the size is passed on
// explicitly.
QString text(std::u16string_view s)
{
    return QString::fromUtf16(s.data(), qsizetype(s.size()));
}

// The single holder behind the three static instance methods. As a function-local static it is
// built on first use, which avoids depending on the initialisation order of other globals.
SharedInstance<KVAuthorization> &sharedFacade()
{
    static SharedInstance<KVAuthorization> facade("KVAuthorization::sharedInstance");
    return facade;
}

} // namespace

KVAuthorization::KVAuthorization(std::shared_ptr<AuthCacheLayer> authCache,
    std::shared_ptr<AuthorizationEnvironment> environment, NotificationCenter *center)
    : m_authCache(std::move(authCache)), m_environment(std::move(environment)), m_center(center)
{
    // The handler captures a bare `this`, so the connection is kept for the destructor to cut. Any
    // logout request, including one posted by this facade, stops the idle timer.
    m_logoutObserver = m_center->observe(
        text(AuthorizationNotifications::logoutRequest), this, [this](const Notification &) { stopKvAppIdleTimer(); });
}

// The delegates are set here and not in the constructor, because they need the shared pointer,
// which does not exist until construction has finished. All three arguments are checked first,
// since the constructor already uses the notification centre.
std::shared_ptr<KVAuthorization> KVAuthorization::create(std::shared_ptr<AuthCacheLayer> authCache,
    std::shared_ptr<AuthorizationEnvironment> environment, NotificationCenter *center)
{
    if (!authCache || !environment || !center)
        throw std::invalid_argument(
            "the session facade needs its session, its environment and the notification centre");
    // The constructor is private, which std::make_shared could not reach, hence the plain new.
    std::shared_ptr<KVAuthorization> facade(new KVAuthorization(std::move(authCache), std::move(environment), center));
    facade->m_authCache->setDelegate(facade);
    facade->m_authCache->setLogDelegate(facade);
    return facade;
}

KVAuthorization::~KVAuthorization()
{
    // Cut the observer before the rest is torn down, so that no logout request can call into a
    // half-destroyed facade.
    QObject::disconnect(m_logoutObserver);
    stopKvAppIdleTimer();
}

std::shared_ptr<KVAuthorization> KVAuthorization::sharedInstance()
{
    return sharedFacade().get();
}

void KVAuthorization::setSharedInstance(std::shared_ptr<KVAuthorization> facade)
{
    sharedFacade().set(std::move(facade));
}

void KVAuthorization::clearSharedInstance(const KVAuthorization *facade)
{
    sharedFacade().clear(facade);
}

// Dereferences the guarded pointer, so the notification centre must still exist when this is
// called; post() below checks for that instead.
NotificationCenter &KVAuthorization::notificationCenter() const
{
    return *m_center;
}

// The logout request and the mobile time-out alert go out without a sender, the others with this
// facade as sender. An observer that filters by sender has to allow for that. Names are compared
// by their characters, not by address. Once the notification centre is gone, the call does
// nothing.
void KVAuthorization::post(std::u16string_view name, const QVariantMap &userInfo)
{
    if (m_center)
        m_center->post(text(name),
            name == AuthorizationNotifications::logoutRequest
                    || name == AuthorizationNotifications::showAlertOnMobileTimeout
                ? nullptr
                : this,
            userInfo);
}

std::optional<std::pair<QString, int>> KVAuthorization::domainAndCode(const std::exception_ptr &error)
{
    // Rethrowing a null exception pointer is undefined behaviour, so it has to be caught here.
    if (!error)
        return std::nullopt;
    try {
        // An exception_ptr cannot be inspected directly; rethrowing it lets the handlers pick out
        // the concrete type. Types not listed end in nullopt.
        std::rethrow_exception(error);
    } catch (const KVBasicError &e) {
        return std::pair{QString::fromLatin1(kvErrorDomain), e.errorCode()};
    } catch (const DomainError &e) {
        return std::pair{e.domain(), e.code()};
    } catch (const CacheableError &e) {
        return std::pair{QString::fromUtf16(CacheableError::domain), e.code()};
    } catch (...) {
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- read-through members

std::optional<ClientInfoDTO> KVAuthorization::clientInfo() const
{
    return m_authCache->clientInfo();
}

bool KVAuthorization::hasASCAccess() const
{
    return m_authCache->hasASCAccess();
}

// Shares the lock with setClientPod, so a read and a write of the pod through this facade do not
// overlap.
std::optional<QString> KVAuthorization::clientPod() const
{
    const QMutexLocker lock(&m_lock);
    return m_authCache->clientPod();
}

void KVAuthorization::setClientPod(std::optional<QString> pod)
{
    const QMutexLocker lock(&m_lock);
    m_authCache->setClientPod(std::move(pod));
}

// With no store signed in this gives noId, the largest 64-bit value, not 0. Compare with noId
// before using the result as an id.
std::int64_t KVAuthorization::clientId() const
{
    const QMutexLocker lock(&m_lock);
    return m_authCache->clientID().value_or(noId);
}

std::int64_t KVAuthorization::userId() const
{
    const QMutexLocker lock(&m_lock);
    return m_authCache->userID().value_or(noId);
}

// Reads the optional directly instead of calling clientId(), because noId would otherwise be
// printed as a real-looking 19-digit number. Without a store the text is empty.
QString KVAuthorization::clientIdString() const
{
    const auto id = m_authCache->clientID();
    return id ? QString::number(*id) : QString();
}

QString KVAuthorization::userIdString() const
{
    const auto id = m_authCache->userID();
    return id ? QString::number(*id) : QString();
}

std::optional<QString> KVAuthorization::businessDayStartHour() const
{
    const auto info = clientInfo();
    return info ? std::optional(info->businessDayStart) : std::nullopt;
}

// Takes the hour of an "HH:mm" text and drops the minutes: "06:30" gives 6. A missing profile or a
// text that does not parse gives 0, which is also the answer for a day that starts at midnight.
int KVAuthorization::businessHour() const
{
    const auto start = businessDayStartHour();
    if (!start)
        return 0;
    const QTime time = QTime::fromString(*start, QStringLiteral("HH:mm"));
    return time.isValid() ? time.hour() : 0;
}

void KVAuthorization::setBusinessHour(int)
{
}

// A profile value of 0 counts as not set, just like a missing profile, and both give 15. Callers
// that divide by the interval therefore do not meet a zero.
std::int64_t KVAuthorization::scheduleMinuteInterval() const
{
    const auto info = clientInfo();
    if (!info || info->scheduleMinuteInterval == 0)
        return 15;
    return info->scheduleMinuteInterval;
}

// An empty address in the profile counts as none, so a returned value has text in it. This reads
// the profile's employee record, whereas userEmail() asks the session.
std::optional<QString> KVAuthorization::email() const
{
    const QMutexLocker lock(&m_lock);
    const auto info = clientInfo();
    if (!info || !info->employeeInfo || info->employeeInfo->userEmail.isEmpty())
        return std::nullopt;
    return info->employeeInfo->userEmail;
}

std::optional<QString> KVAuthorization::userEmail() const
{
    return m_authCache->userEmail();
}

QString KVAuthorization::clientName() const
{
    return m_authCache->clientName();
}

QString KVAuthorization::clientTimeZoneName() const
{
    return m_authCache->clientTimeZoneName();
}

QString KVAuthorization::pushLocal() const
{
    return m_authCache->pushLocale();
}

bool KVAuthorization::shouldShowStartUpForm() const
{
    const auto info = clientInfo();
    return info && info->shouldShowStartUpForm;
}

bool KVAuthorization::isBorrowed() const
{
    return m_authCache->isBorrowed();
}

QString KVAuthorization::clientAdress() const
{
    const auto info = clientInfo();
    return info ? info->clientAddress : QString();
}

std::optional<std::map<StoreId, QString>> KVAuthorization::additinalClients() const
{
    return m_authCache->additionalClients();
}

// Here the text is the key and the store id the value, the reverse of additinalClients(); a map
// holds one id for each text.
std::optional<std::map<QString, StoreId>> KVAuthorization::additinalClientsIds() const
{
    return m_authCache->additionalClientsIdToName();
}

// 0 stands in for a missing profile and cannot be told apart from a stored 0.
std::int64_t KVAuthorization::weekStart() const
{
    const auto info = clientInfo();
    return info ? info->weekStart : 0;
}

std::optional<QString> KVAuthorization::currencyCode() const
{
    const auto info = clientInfo();
    return info ? std::optional(info->currencyCode) : std::nullopt;
}

// The key is specific to store and user: store 12 and user 34 give "consentRequired1234". It is
// built from the current ids, so it changes after a store switch, and with nobody signed in only
// the prefix is left.
QString KVAuthorization::consentRequiredKey() const
{
    return QStringLiteral("consentRequired") + clientIdString() + userIdString();
}

QString KVAuthorization::userFirstName() const
{
    return m_authCache->userFirstName();
}

QString KVAuthorization::userLastName() const
{
    return m_authCache->userLastName();
}

QString KVAuthorization::userFullName() const
{
    return m_authCache->userFullName();
}

QString KVAuthorization::getLoginUserFullName() const
{
    return userFullName();
}

// front() must not be called on an empty string, hence the two checks. "Ann" and "Lee" give "AL",
// "Ann" alone gives "A", and no names give an empty text.
QString KVAuthorization::getLoginUserInitials() const
{
    const QString first = userFirstName();
    const QString last = userLastName();
    QString initials;
    if (!first.isEmpty())
        initials += first.front();
    if (!last.isEmpty())
        initials += last.front();
    return initials;
}

std::optional<ClientSettingsDTO> KVAuthorization::settings() const
{
    return m_authCache->settings();
}

std::optional<std::vector<std::int64_t>> KVAuthorization::clientPermissions() const
{
    return m_authCache->clientCacheLayer()->permissionsCache().storedValue();
}

std::optional<std::vector<std::int64_t>> KVAuthorization::employeePermissions() const
{
    return m_authCache->employeePermissions();
}

// Empty both without a profile and with a profile that sets no texts;
// Authorization::replacingStrings() then supplies the default wording.
std::optional<ReplaceStringsDTO> KVAuthorization::replacingStrings() const
{
    const auto info = clientInfo();
    if (!info || !info->replaceStrings)
        return std::nullopt;
    return *info->replaceStrings;
}

std::int64_t KVAuthorization::preloadCount() const
{
    return m_authCache->employeeCacheLayer()->preloadsCount();
}

bool KVAuthorization::hasClientPermission(KV_PERM permission) const
{
    return m_authCache->hasClient(permission);
}

bool KVAuthorization::hasEmployeePermission(KV_PERM permission) const
{
    return m_authCache->hasEmployee(permission);
}

// Both the store and the employee must have the permission; the employee is not asked about when
// the store lacks it.
bool KVAuthorization::hasClientAndUserPermission(KV_PERM permission) const
{
    return hasClientPermission(permission) && hasEmployeePermission(permission);
}

bool KVAuthorization::parseBoolSetting(const std::optional<QString> &value)
{
    // The kv:: qualifier is needed: inside the class the plain name finds this member, and the
    // string would convert to an optional, so the function would call itself without end. An unset
    // value gives false.
    return value && kv::parseBoolSetting(*value);
}

// ---------------------------------------------------------------- delegates

void KVAuthorization::didFailedRefreshAuthTokenWithErr(std::exception_ptr)
{
    // The session is already purged; the login screen performs the logout on this notification, and says
    // why when it shows: the user did not sign out.
    post(AuthorizationNotifications::showAlertOnSessionEnded);
    // The alert notice has already gone out; the logout request follows half a second later, from
    // the facade's own thread, whichever thread reported the failure. The facade may be destroyed
    // during that wait, so the callbacks hold a guarded pointer and do nothing once it is null.
    QPointer<KVAuthorization> self(this);
    toThreadOf(this).post([self] {
        QTimer::singleShot(500, self.data(), [self] {
            if (self)
                self->post(AuthorizationNotifications::logoutRequest);
        });
    });
}

BackgroundTaskId KVAuthorization::shouldStartBackgroundTaskWithName(const QString &name, BackgroundTaskId)
{
    return m_environment->beginBackgroundTask(name);
}

// Returns the invalid id whether or not a task was ended. A caller that stores the answer over its
// old id can call again without ending the same task twice.
BackgroundTaskId KVAuthorization::shouldFinishBackroundTaskWithBackgroundId(BackgroundTaskId backgroundId)
{
    if (backgroundId != invalidBackgroundTask)
        m_environment->endBackgroundTask(backgroundId);
    return invalidBackgroundTask;
}

void KVAuthorization::didSuccessLoginWithUsername(
    const QString &username, const QString &password, std::optional<double>)
{
    // Users who are subject to the inactivity logout do not get their credentials saved for Touch
    // ID.
    if (hasEmployeePermission(KV_PERM::inactivityLogout))
        return;
    const auto keychain = m_authCache->keychainGateway();
    // Removes the entry under this user name before the new password is written, so the old one
    // does not linger beside it.
    keychain->deleteTouchId(username);
    keychain->saveTouchId(username, password);
}

void KVAuthorization::logCustomEventWithName(
    const QString &name, const std::optional<QMap<QString, QString>> &attributes)
{
    // An event without attributes is not passed on, whereas one with an empty map is; pass an
    // empty map to log a bare name.
    if (attributes)
        m_environment->logAnalyticsEvent(name, *attributes);
}

void KVAuthorization::logLoginWithMethod(const QString &, bool, const std::optional<QMap<QString, QString>> &)
{
}

} // namespace kv
