// The user's notification switches as the older login service keeps them, and the writes that change them.

#include "datacache/kvdatacache.h"
#include "datacache/kvdatacache_p.h"
#include "mobilecore/async/threadhop.h"
#include "services/kvauthservice.h"

#include <QCoro/QCoroTask>

namespace kv {

const DataCacheAreaSource<std::vector<older::LoginPreference>> loginPreferencesSource{DataCacheKey::loginPreferences,
    [](const KVWebServiceContext &context) { return KVAuthService(context).pushPreferences(); },
    [](QByteArrayView data) {
        older::PrefsParser parser;
        parser.parse(data);
        // The move is explicit because prefs is a member of a local object, which a plain return
        // would copy.
        return std::move(parser.prefs);
    },
    KVDataCache::Gate::evenOffline, false, true, true};

QCoro::Task<KVDataCacheLoadResult> KVDataCache::authLoadPreferences()
{
    // Hopping to the main thread before the guard is made lets the load and any alert after it
    // start from there.
    co_await toMainThread();
    const QPointer<KVDataCache> self(this);
    auto load = m_results->loginPreferences.load(*this);
    const KVDataCacheLoadResult result = co_await std::move(load);
    // Guards the use of m_common below, since the cache may have gone away during the load.
    checkCacheAlive(self);
    // A failed transfer is told; the server's refusal has been shown by the load itself.
    if (result.failed())
        m_common.alertTransferError(result.error);
    co_return result;
}

QCoro::Task<KVDataCacheLoadResult> KVDataCache::authLoadPreferencesWithRefresh(KVDataCacheRefreshPolicy policy)
{
    // Passing authLoadPreferences as the loader keeps its alert for a failed transfer; the area's
    // plain load would skip that step.
    return m_results->loginPreferences.loadWithRefresh(
        *this, policy, std::nullopt, [](KVDataCache &cache) { return cache.authLoadPreferences(); });
}

std::optional<std::vector<older::LoginPreference>> KVDataCache::authPreferences() const
{
    return m_results->loginPreferences.value(*this);
}

// Sends the whole map in one call and, once it is accepted, copies the new values into the held
// switches, so the screen agrees with the server without a reload.
QCoro::Task<bool> KVDataCache::authUpdatePushPreferences(QMap<QString, bool> preferences)
{
    auto write = envelopeWrite(
        [preferences](
            const KVWebServiceContext &context) { return KVAuthService(context).updatePushPreferences(preferences); },
        [preferences](Results &r) {
            auto &stored = r.loginPreferences.stored();
            if (!stored)
                return;
            // Only switches already held are updated. With A and B held and a map of B and C, B
            // takes its new value, A keeps its own, and C is not added.
            for (older::LoginPreference &held : *stored) {
                const auto found = preferences.constFind(held.key);
                if (found != preferences.constEnd())
                    held.enabled = *found;
            }
        },
        "authUpdatePushPreferences");
    const bool taken = co_await std::move(write);
    co_return taken;
}

// Changes a single switch, and the answer is judged by status where the push switches use the
// envelope. A refusal leaves the held value as it was.
QCoro::Task<bool> KVDataCache::authUpdateEmailPreference(QString key, bool value)
{
    auto write = statusWrite(
        [key, value](
            const KVWebServiceContext &context) { return KVAuthService(context).updateEmailPreference(key, value); },
        [key, value](Results &r) {
            auto &stored = r.loginPreferences.stored();
            if (!stored)
                return;
            // There is no stop at the first match, so entries sharing the key stay in step; a key
            // that is not held changes nothing.
            for (older::LoginPreference &held : *stored)
                if (held.key == key)
                    held.enabled = value;
        });
    const bool taken = co_await std::move(write);
    co_return taken;
}

} // namespace kv
