// The user's notification switches as the older login service keeps them, and the writes that change them.

#include "datacache/kvdatacache.h"
#include "datacache/kvdatacache_p.h"
#include "services/kvauthservice.h"

#include <QCoro/QCoroTask>

namespace kv {

QCoro::Task<KVDataCacheLoadResult> KVDataCache::authLoadPreferences()
{
    auto load = envelopeLoad(
        DataCacheKey::loginPreferences, {},
        [](const KVWebServiceContext &context) { return KVAuthService(context).pushPreferences(); },
        [](const QByteArray &data) -> CacheChange {
            older::PrefsParser parser;
            parser.parse(data);
            return [prefs = std::move(parser.prefs)](Results &r) { r.loginPreferences = prefs; };
        },
        true);
    const KVDataCacheLoadResult result = co_await std::move(load);
    co_return result;
}

QCoro::Task<KVDataCacheLoadResult> KVDataCache::authLoadPreferencesWithRefresh(KVDataCacheRefreshPolicy policy)
{
    const QPointer<KVDataCache> self(this);
    auto gated = loadWithRefresh(
        policy, DataCacheKey::loginPreferences, std::nullopt,
        [self]() { return self ? self->authLoadPreferences() : dataCacheCancelledLoad(); }, Gate::evenOffline);
    const KVDataCacheLoadResult result = co_await std::move(gated);
    co_return result;
}

std::optional<std::vector<older::LoginPreference>> KVDataCache::authPreferences() const
{
    const QMutexLocker lock(&m_mutex);
    return m_results->loginPreferences;
}

QCoro::Task<bool> KVDataCache::authUpdatePushPreferences(QMap<QString, bool> preferences)
{
    auto write = envelopeWrite(
        [preferences](
            const KVWebServiceContext &context) { return KVAuthService(context).updatePushPreferences(preferences); },
        [preferences](Results &r) {
            if (!r.loginPreferences)
                return;
            for (older::LoginPreference &held : *r.loginPreferences) {
                const auto found = preferences.constFind(held.key);
                if (found != preferences.constEnd())
                    held.enabled = *found;
            }
        },
        "authUpdatePushPreferences");
    const bool taken = co_await std::move(write);
    co_return taken;
}

QCoro::Task<bool> KVDataCache::authUpdateEmailPreference(QString key, bool value)
{
    auto write = statusWrite(
        [key, value](
            const KVWebServiceContext &context) { return KVAuthService(context).updateEmailPreference(key, value); },
        [key, value](Results &r) {
            if (!r.loginPreferences)
                return;
            for (older::LoginPreference &held : *r.loginPreferences)
                if (held.key == key)
                    held.enabled = value;
        });
    const bool taken = co_await std::move(write);
    co_return taken;
}

} // namespace kv
