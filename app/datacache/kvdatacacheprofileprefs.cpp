// The profile's show/hide preferences as the older profile service keeps them, and the write of one.

#include "datacache/kvdatacache.h"
#include "datacache/kvdatacache_p.h"
#include "services/kvuserprofileservice.h"

#include <QCoro/QCoroTask>

namespace kv {

// The call names the user, so the load passes it; the area holds one user's switches, unkeyed.
const DataCacheAreaSource<std::shared_ptr<const older::ProfilePreferencesParser>> profilePreferencesSource{
    DataCacheKey::profilePreferences, nullptr,
    [](QByteArrayView data) -> std::shared_ptr<const older::ProfilePreferencesParser> {
        auto parser = std::make_shared<older::ProfilePreferencesParser>();
        parser->parse(data);
        return parser;
    },
    KVDataCache::Gate::evenOffline, false, true, false};

// Returns the area's own task. The request lambda runs after this function has returned, so it
// holds its own copy of the user.
QCoro::Task<KVDataCacheLoadResult> KVDataCache::userProfileLoadPreferences(QString user)
{
    return m_results->profilePreferences.load(*this,
        [user](const KVWebServiceContext &context) {
            return KVUserProfileService(context).getProfileShowHidePreferences(user);
        },
        {});
}

QCoro::Task<KVDataCacheLoadResult> KVDataCache::userProfileLoadPreferencesWithRefresh(
    KVDataCacheRefreshPolicy policy, QString user)
{
    return m_results->profilePreferences.loadWithRefresh(
        *this, policy, std::nullopt, [user](KVDataCache &cache) { return cache.userProfileLoadPreferences(user); });
}

std::shared_ptr<const older::ProfilePreferencesParser> KVDataCache::profilePreferences() const
{
    // Nothing held comes back as a null pointer, so callers test the pointer before they read it.
    return m_results->profilePreferences.value(*this).value_or(nullptr);
}

// Two lambdas make up the write: the first asks the service, the second carries the same switch
// over to the preferences in memory.
QCoro::Task<bool> KVDataCache::userProfileSetPreference(std::int64_t preferenceId, bool value, QString user)
{
    auto write = envelopeWrite(
        [user, preferenceId, value](const KVWebServiceContext &context) {
            return KVUserProfileService(context).setProfileShowHidePreference(user, preferenceId, value);
        },
        [preferenceId, value](Results &r) {
            auto &held = r.profilePreferences.stored();
            // Both layers can be empty, the optional and the pointer inside it. In either case
            // there is no switch in memory to change.
            if (!held || !*held)
                return;
            // Readers hold the earlier parser: the change goes into a copy.
            auto changed = std::make_shared<older::ProfilePreferencesParser>(**held);
            // The first entry with the id is the one changed: of the ids 3, 7 and 9, a write for 7
            // flips the second and stops. An unknown id leaves the copy equal to the original.
            for (older::ProfilePreference &preference : changed->preferences) {
                if (preference.id == preferenceId) {
                    preference.isShow = value;
                    break;
                }
            }
            // The pointer is replaced after the copy is complete, so the held parser is never one
            // that is half changed.
            held = std::move(changed);
        },
        "userProfileSetPreference");
    const bool taken = co_await std::move(write);
    co_return taken;
}

} // namespace kv
