/*
 * Answers questions about the signed-in store and user from cached data, and reloads that data
 * when it is no longer current. Most queries take their own snapshot through clientInfo() and fall
 * back to a default or no value when there is no profile, so two calls in a row may see different
 * profiles. Store names come from the employee layer's cache and login names from the keychain.
 * The refreshes ask isInfoCurrent() first, except the forced ones, and then reload either all
 * layers or the client layer alone.
 */
#include "mobilecore/session/authcachelayer.h"

#include "dto/account/authenticateddto.h"
#include "dto/account/clientinfodto.h"
#include "dto/account/kvperm.h"
#include "foundation/localized.h"
#include "mobilecore/async/completion.h"
#include "mobilecore/cachelayers/clientcachelayerprotocol.h"
#include "mobilecore/cachelayers/employeecachelayerprotocol.h"
#include "mobilecore/session/authcachelayer_p.h"
#include "mobilecore/session/keychaingatewayprotocol.h"
#include "mobilecore/session/sessionlog.h"
#include "reachability/reachabilitybridge.h"

#include <QCoro/QCoroTask>
#include <QMutexLocker>

#include <algorithm>

namespace kv {

namespace {

bool contains(const std::vector<std::int64_t> &list, KV_PERM permission)
{
    return std::find(list.begin(), list.end(), static_cast<std::int64_t>(permission)) != list.end();
}

// Logged from a plain function, not from a coroutine's body (see the unity-build rule in CONTRIBUTING.md).
void logPermissionsRefreshFailure(const char *detail)
{
    qCInfo(lcSession) << "refreshing the permissions failed:" << detail;
}

// The completion forms of the refreshes: at once when the profile is current, else when the reload ends.
void completeRefresh(bool current, QCoro::Task<void> reload, AuthCacheLayer::ErrorCompletion completion)
{
    // The completion runs here synchronously, on the caller's thread and before this function
    // returns. `reload` is then an empty task and must not be awaited.
    if (current) {
        if (completion)
            completion(nullptr);
        return;
    }
    // An empty completion is accepted: the reload still runs to its end and its outcome is
    // dropped. On success the error passed on is null.
    completeWhenDone(std::move(reload), [completion = std::move(completion)](std::exception_ptr error) {
        if (completion)
            completion(error);
    });
}

} // namespace

// ---------------------------------------------------------------- modules

std::set<AppModule> AuthCacheLayer::allowedModules()
{
    {
        // The lock covers only the look at the stored set and is released before the profile is
        // read, so the mutex is not held during the cache look-up.
        const QMutexLocker lock(&d->mutex);
        if (d->allowedModules)
            return *d->allowedModules;
    }
    // Without a profile the empty set is returned but not stored, so the next call looks for a
    // profile again.
    const auto info = clientInfo();
    if (!info)
        return {};
    std::set<AppModule> modules;
    for (const QString &name : info->mobileModules)
        modules.insert(appModuleFromName(name));
    // Experimental modules are listed without their suffix: an entry "abc" is looked up as
    // "abc_V1".
    if (info->settings) {
        for (const QString &entry : info->settings->experimentalModules())
            modules.insert(appModuleFromName(entry + QStringLiteral("_V1")));
        // Must follow both loops, since either of them can be what puts mySchedule into the set.
        if (modules.count(AppModule::mySchedule) && info->settings->isNewMyScheduleUIEnabled())
            modules.insert(AppModule::myScheduleNewUI);
    }
    // From here on the stored set answers, even if the profile changes, until d->allowedModules is
    // reset. Threads that compute it at the same time each store their own result, and the last
    // one stays.
    const QMutexLocker lock(&d->mutex);
    d->allowedModules = modules;
    return modules;
}

bool AuthCacheLayer::isEnabled(AppModule module)
{
    // Settings stay reachable without any profile, so this is decided before the set is built.
    if (module == AppModule::settings)
        return true;
    return allowedModules().count(module) > 0;
}

// ---------------------------------------------------------------- queries

std::optional<ClientInfoDTO> AuthCacheLayer::clientInfo()
{
    // Reads the stored profile without asking isValid(); isInfoCurrent() is where validity counts.
    return clientCacheLayer()->clientInfoCache().storedValue();
}

ReplaceStringsDTO AuthCacheLayer::replacingStrings()
{
    const auto info = clientInfo();
    if (info && info->replaceStrings)
        return *info->replaceStrings;
    // Used both when there is no profile and when the profile brings no strings of its own.
    return ReplaceStringsDTO(localized(QT_TRANSLATE_NOOP("Localizable", "Request Off")),
        localized(QT_TRANSLATE_NOOP("Localizable", "Unpaid Time Off")),
        localized(QT_TRANSLATE_NOOP("Localizable", "Request to Work")));
}

std::optional<std::vector<std::int64_t>> AuthCacheLayer::clientPermissions()
{
    const auto info = clientInfo();
    return info ? std::optional(info->clientPermissions) : std::nullopt;
}

std::optional<std::map<StoreId, QString>> AuthCacheLayer::stores()
{
    // No stored answer gives no value, while a stored answer without usable ids gives an empty
    // map.
    const auto stored = employeeCacheLayer()->storesCache().storedValue();
    if (!stored)
        return std::nullopt;
    // The answer's keys are the stores' ids as text; a key that is no id names no store.
    std::map<StoreId, QString> out;
    for (const auto &[id, name] : *stored) {
        if (const auto store = StoreId::fromText(id))
            out.emplace(*store, name);
    }
    return out;
}

std::optional<std::vector<std::int64_t>> AuthCacheLayer::employeePermissions()
{
    const auto info = clientInfo();
    // No value means no profile or no employee in it; an employee without permissions gives an
    // empty list instead.
    if (!info || !info->employeeInfo)
        return std::nullopt;
    return info->employeeInfo->employeePermissions;
}

std::optional<std::vector<QString>> AuthCacheLayer::mobileModules()
{
    const auto info = clientInfo();
    return info ? std::optional(info->mobileModules) : std::nullopt;
}

std::optional<std::int64_t> AuthCacheLayer::clientID()
{
    const auto info = clientInfo();
    return info ? std::optional(info->clientID) : std::nullopt;
}

std::optional<std::int64_t> AuthCacheLayer::clientId()
{
    return clientID();
}

bool AuthCacheLayer::isBorrowed()
{
    // The store's own permission comes first: without it nobody counts as borrowed, whatever the
    // home store is.
    if (!hasClient(KV_PERM::borrowedEmployees))
        return false;
    const auto info = clientInfo();
    if (!info || !info->employeeInfo)
        return false;
    const std::int64_t home = info->employeeInfo->homeStoreId;
    // A home store of 0 counts as not set. With client 15, home 12 gives true, while home 15 and
    // home 0 both give false.
    return home != 0 && home != info->clientID;
}

std::vector<std::shared_ptr<const BorrowedStoreDTO>> AuthCacheLayer::borrowedStores()
{
    const auto info = clientInfo();
    return info ? info->borrowedStores : std::vector<std::shared_ptr<const BorrowedStoreDTO>>{};
}

QString AuthCacheLayer::clientName()
{
    const auto info = clientInfo();
    return info ? info->clientName : QString();
}

std::optional<std::int64_t> AuthCacheLayer::userID()
{
    const auto info = clientInfo();
    if (!info || !info->employeeInfo)
        return std::nullopt;
    return info->employeeInfo->userID;
}

bool AuthCacheLayer::hasASCAccess()
{
    const auto info = clientInfo();
    return info && info->hasASCAccess;
}

QString AuthCacheLayer::userFirstName()
{
    const auto info = clientInfo();
    return info && info->employeeInfo ? info->employeeInfo->userFirstName : QString();
}

QString AuthCacheLayer::userLastName()
{
    const auto info = clientInfo();
    return info && info->employeeInfo ? info->employeeInfo->userLastName : QString();
}

QString AuthCacheLayer::userFullName()
{
    // The separator is added unconditionally, so without a profile the result is a single space
    // and not an empty string.
    return userFirstName() + QLatin1Char(' ') + userLastName();
}

QString AuthCacheLayer::userEmail()
{
    const auto info = clientInfo();
    return info && info->employeeInfo ? info->employeeInfo->userEmail : QString();
}

QString AuthCacheLayer::userPhone()
{
    const auto info = clientInfo();
    return info && info->employeeInfo ? info->employeeInfo->userPhone : QString();
}

QString AuthCacheLayer::clientTimeZoneName()
{
    const auto info = clientInfo();
    return info ? info->timeZone : QStringLiteral("UTC");
}

QString AuthCacheLayer::pushLocale()
{
    const auto info = clientInfo();
    if (info && info->pushLocale)
        return *info->pushLocale;
    return QStringLiteral("en-eng");
}

bool AuthCacheLayer::consentRequiredEnabled()
{
    const auto info = clientInfo();
    return info && info->consentRequiredEnabled;
}

std::optional<std::map<StoreId, QString>> AuthCacheLayer::additionalClients()
{
    auto all = stores();
    if (!all)
        return std::nullopt;
    // A single store is not worth a choice unless hasASCAccess() holds: one store without that
    // access gives no value, one store with it gives a map of one, and two stores are returned
    // either way.
    if (all->size() >= 2 || hasASCAccess())
        return all;
    return std::nullopt;
}

std::optional<std::map<QString, StoreId>> AuthCacheLayer::additionalClientsIdToName()
{
    const auto clients = additionalClients();
    if (!clients)
        return std::nullopt;
    // Of two stores with one name the first (lowest id) keeps it.
    std::map<QString, StoreId> out;
    for (const auto &[id, name] : *clients)
        out.emplace(name, id);
    return out;
}

bool AuthCacheLayer::hasClient(KV_PERM permission)
{
    const auto info = clientInfo();
    // A missing profile counts as a missing permission, so callers can't tell the two apart here.
    return info && contains(info->clientPermissions, permission);
}

bool AuthCacheLayer::hasEmployee(KV_PERM permission)
{
    const auto info = clientInfo();
    return info && info->employeeInfo && contains(info->employeeInfo->employeePermissions, permission);
}

std::optional<QString> AuthCacheLayer::username() const
{
    // The plain user name wins; the identity-management one is read only when the first is absent.
    if (auto name = d->keychain->getString(KeychainKeys::username))
        return name;
    return d->keychain->getString(KeychainKeys::idmUsername);
}

std::optional<QString> AuthCacheLayer::idmUsername() const
{
    return d->keychain->getString(KeychainKeys::idmUsername);
}

std::optional<QString> AuthCacheLayer::password() const
{
    return d->keychain->getString(KeychainKeys::password);
}

std::optional<ClientSettingsDTO> AuthCacheLayer::settings()
{
    return clientCacheLayer()->settingsCache().storedValue();
}

// ---------------------------------------------------------------- information refresh

bool AuthCacheLayer::isInfoCurrent()
{
    // True only if the session has a token, the network is not known to be down, and the profile
    // cache is both valid and filled. Without a reachability object the network test is skipped.
    const auto record = authenticated();
    if (!record || !record->jwt())
        return false;
    if (d->reachability && !d->reachability->isReachable())
        return false;
    auto &cache = clientCacheLayer()->clientInfoCache();
    if (!cache.isValid() || !cache.sharedValue())
        return false;
    qCInfo(lcSession) << "we have actual info about permissions/settings skip refresh.";
    return true;
}

QCoro::Task<void> AuthCacheLayer::refreshAuthInfo()
{
    if (isInfoCurrent())
        co_return;
    // Reloads all layers through bootstrapLayers(), where the permissions refresh below reloads
    // the client layer alone.
    auto reload = forceRefreshAuthInfo();
    co_await std::move(reload);
}

QCoro::Task<void> AuthCacheLayer::refreshPermissionsInfoOrThrow()
{
    if (isInfoCurrent())
        co_return;
    // Nothing of this object is used after the wait, so no reference is held here; the inner task
    // holds its own.
    auto reload = refreshClientAuthInfo();
    co_await std::move(reload);
}

QCoro::Task<void> AuthCacheLayer::refreshPermissionsInfo()
{
    // Errors derived from std::exception end here in the log, so awaiting this tells nothing about
    // success. Use the throwing form or the completion form where the outcome matters.
    try {
        auto refresh = refreshPermissionsInfoOrThrow();
        co_await std::move(refresh);
    } catch (const std::exception &error) {
        logPermissionsRefreshFailure(error.what());
    }
}

QCoro::Task<void> AuthCacheLayer::forceRefreshAuthInfo()
{
    // Keeps this object alive while the coroutine is suspended. It requires that the object is
    // already owned by a shared_ptr; otherwise shared_from_this() throws.
    const auto self = shared_from_this();
    auto bootstrapped = bootstrapLayers();
    co_await std::move(bootstrapped);
}

QCoro::Task<void> AuthCacheLayer::refreshClientAuthInfo()
{
    const auto self = shared_from_this();
    const auto client = clientCacheLayer();
    auto clientLoad = client->bootstrapAuthInfo();
    co_await std::move(clientLoad);
}

void AuthCacheLayer::refreshAuthInfo(ErrorCompletion completion)
{
    // Asked once and kept, so that both arguments below agree. A QCoro task starts running when
    // its function is called, so forceRefreshAuthInfo() may be called only when a reload is
    // wanted.
    const bool current = isInfoCurrent();
    completeRefresh(current, current ? QCoro::Task<void>() : forceRefreshAuthInfo(), std::move(completion));
}

void AuthCacheLayer::refreshPermissionsInfo(ErrorCompletion completion)
{
    const bool current = isInfoCurrent();
    // Takes the throwing reload directly, so the completion receives the error that the coroutine
    // form would only log.
    completeRefresh(current, current ? QCoro::Task<void>() : refreshClientAuthInfo(), std::move(completion));
}

void AuthCacheLayer::forceRefreshAuthInfo(ErrorCompletion completion)
{
    // Passing false skips the currency check, so the completion waits for a reload even when the
    // profile is current.
    completeRefresh(false, forceRefreshAuthInfo(), std::move(completion));
}

} // namespace kv
