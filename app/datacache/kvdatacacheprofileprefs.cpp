// The profile's show/hide preferences as the older profile service keeps them, and the write of one.

#include "datacache/kvdatacache.h"
#include "datacache/kvdatacache_p.h"
#include "services/kvuserprofileservice.h"

#include <QCoro/QCoroTask>

namespace kv {

QCoro::Task<KVDataCacheLoadResult> KVDataCache::userProfileLoadPreferences(QString user)
{
    auto load = envelopeLoad(
        DataCacheKey::profilePreferences, {},
        [user](const KVWebServiceContext &context) {
            return KVUserProfileService(context).getProfileShowHidePreferences(user);
        },
        [](const QByteArray &data) -> CacheChange {
            auto parser = std::make_shared<older::ProfilePreferencesParser>();
            parser->parse(data);
            return [parser = std::shared_ptr<const older::ProfilePreferencesParser>(std::move(parser))](
                       Results &r) { r.profilePreferences = parser; };
        },
        false);
    const KVDataCacheLoadResult result = co_await std::move(load);
    co_return result;
}

QCoro::Task<KVDataCacheLoadResult> KVDataCache::userProfileLoadPreferencesWithRefresh(
    KVDataCacheRefreshPolicy policy, QString user)
{
    const QPointer<KVDataCache> self(this);
    auto gated = loadWithRefresh(
        policy, DataCacheKey::profilePreferences, std::nullopt,
        [self, user]() { return self ? self->userProfileLoadPreferences(user) : dataCacheCancelledLoad(); },
        Gate::evenOffline);
    const KVDataCacheLoadResult result = co_await std::move(gated);
    co_return result;
}

std::shared_ptr<const older::ProfilePreferencesParser> KVDataCache::profilePreferences() const
{
    const QMutexLocker lock(&m_mutex);
    return m_results->profilePreferences;
}

QCoro::Task<bool> KVDataCache::userProfileSetPreference(std::int64_t preferenceId, bool value, QString user)
{
    auto write = envelopeWrite(
        [user, preferenceId, value](const KVWebServiceContext &context) {
            return KVUserProfileService(context).setProfileShowHidePreference(user, preferenceId, value);
        },
        [preferenceId, value](Results &r) {
            if (!r.profilePreferences)
                return;
            // Readers hold the earlier parser: the change goes into a copy.
            auto changed = std::make_shared<older::ProfilePreferencesParser>(*r.profilePreferences);
            for (older::ProfilePreference &preference : changed->preferences) {
                if (preference.id == preferenceId) {
                    preference.isShow = value;
                    break;
                }
            }
            r.profilePreferences = std::move(changed);
        },
        "userProfileSetPreference");
    const bool taken = co_await std::move(write);
    co_return taken;
}

} // namespace kv
