/*
 * Answers requests for the store's profile, staff, jobs, schedule setup, break rules and pay
 * template from timed caches or from the server. A load method picks a cache and a ClientTarget,
 * and the engine's loadAsync decides between them by the refresh policy; most go there through
 * Private::load. bootstrapAuthInfo goes round the engine: it sends its request whatever the caches
 * hold and fills three of them itself. The state sits in a shared Private, which a running
 * coroutine can hold weakly and a completion can keep alive. Purging goes through the work queue,
 * so that it cannot mix with pending file writes.
 */
#include "mobilecore/cachelayers/clientcachelayer.h"

#include "dto/account/clientinfodto.h"
#include "dto/account/employeeinfodto.h"
#include "dto/rules/breakruleemployeemapping.h"
#include "dto/rules/breakruleset.h"
#include "dto/schedule/employeedto.h"
#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/specialpaytemplatedto.h"
#include "dto/schedule/userjobdto.h"
#include "dto/schedule/userjobeffectivedatesdto.h"
#include "mobilecore/async/completion.h"
#include "mobilecore/cache/cacheable.h"
#include "mobilecore/cachelayers/cachelayerpurge.h"
#include "mobilecore/cachelayers/perrequestcache.h"
#include "mobilecore/network/kvbasicerror.h"
#include "mobilecore/network/networkservice.h"
#include "mobilecore/session/shareddata.h"
#include "mobilecore/async/serialqueue.h"

#include <QCoro/QCoroTask>

#include <algorithm>

namespace kv {

using namespace Qt::StringLiterals;

namespace {

using Employees = std::vector<std::shared_ptr<const EmployeeDTO>>;
using EffectiveDates = std::vector<std::shared_ptr<const UserJobEffectiveDatesDTO>>;
using SpecialPayTemplatePtr = std::shared_ptr<const SpecialPayTemplateDTO>;

constexpr std::int64_t tarnleyProductPermissions[] = {1102, 1103, 1126, 1128};

// A store that is not Tarnley fails at once, whatever its permissions. Otherwise one listed number
// is enough, held either by the store or by its employee: client permissions {5, 1103} pass even
// without employeeInfo, while {5, 1104} pass only if employeeInfo is there and its own permissions
// hold a listed number.
bool grantsTarnleyProduct(const ClientInfoDTO &info)
{
    if (!info.isTarnley())
        return false;
    const auto holds = [](const std::vector<std::int64_t> &permissions) {
        return std::ranges::any_of(permissions, [](std::int64_t p) {
            return std::ranges::find(tarnleyProductPermissions, p) != std::end(tarnleyProductPermissions);
        });
    };
    return holds(info.clientPermissions) || (info.employeeInfo && holds(info.employeeInfo->employeePermissions));
}

} // namespace

// The layer's loads go through the cache-or-fetch engine; the work queue is declared after the caches so
// that it is destroyed first, after the writes still pending on it.
struct ClientCacheLayer::Private final : Cacheable<NetworkService<ClientTarget>> {
    Private(const NetworkEnvironment &environment, std::weak_ptr<AuthSession> authCache, AppType edition)
        : network(environment, std::move(authCache)), edition(edition)
    {
    }

    const NetworkService<ClientTarget> &service() const override { return network; }
    SerialQueue &workQ() override { return queue; }
    void purgeAll() override
    {
        // The writes still queued would only bring files back: dropped, and one in progress finishes first.
        queue.cancelPendingAndRun([this] {
            // Deleting the folder at the end removes files only. These calls are still needed,
            // because they also drop the copies held in memory, which would otherwise go on
            // answering after a logout.
            purgeQuietly(clientInfo);
            purgeQuietly(settings);
            purgeQuietly(permissions);
            purgeQuietly(scheduleConfig);
            purgeQuietly(scheduleEmployees);
            purgeQuietly(userJobs);
            individualUserJobs.purge();
            effectiveDates.purge();
            purgeQuietly(breakRuleSet);
            purgeQuietly(breakRuleMappings);
            purgeQuietly(specialPayTemplate);
            // The logout purge: also the files of layers this process never made, and of earlier users.
            clearStorageQuietly(StorageType::cache);
        });
    }

    // Wraps the request in a lambda, so that sending it is left to loadAsync. The target is
    // captured by value because the parameter ends with this call, while the returned task may
    // still need it.
    template <class T> QCoro::Task<T> load(RefreshPolicy policy, LocalCache<T> &cache, ClientTarget target)
    {
        return loadAsync<T>(policy, cache, [this, target] { return network.provider().asyncRequest(target); });
    }

    NetworkService<ClientTarget> network;
    const AppType edition;
    LocalCache<ClientInfoDTO> clientInfo{StorageType::cache, u"ClientCacheLayer-ClientInfo"_s, 7200};
    // bootstrapAuthInfo fills this and the permissions from the profile, but they run on their own
    // clock: 300 seconds after such a save they have lapsed, while the profile, at 7200, is still
    // valid. No load method of this class refreshes either of them.
    LocalCache<ClientSettingsDTO> settings{StorageType::cache, u"ClientCacheLayer-Settings"_s, 300};
    LocalCache<std::vector<std::int64_t>> permissions{StorageType::cache, u"ClientCacheLayer-Permissions"_s, 300};
    LocalCache<ScheduleConfigPtr> scheduleConfig{StorageType::cache, u"ClientCacheLayer-ScheduleConfig"_s, 300};
    LocalCache<Employees> scheduleEmployees{StorageType::cache, u"ClientCacheLayer-ScheduleEmployees"_s, 300};
    LocalCache<std::vector<UserJobDTO>> userJobs{StorageType::cache, u"ClientCacheLayer-UserJobs"_s, 300};
    // Keyed by the request: one employee's jobs, one period's job dates.
    PerRequestCache<std::vector<UserJobDTO>> individualUserJobs{
        StorageType::cache, u"ClientCacheLayer-IndividualUserJobs"_s, 300};
    PerRequestCache<EffectiveDates> effectiveDates{
        StorageType::cache, u"ClientCacheLayer-EmployeeJobsEffectiveDates"_s, 300};
    LocalCache<BreakRuleSetPtr> breakRuleSet{StorageType::cache, u"ClientCacheLayer-BreakRuleSet"_s, 300};
    LocalCache<BreakRuleMappings> breakRuleMappings{
        StorageType::cache, u"ClientCacheLayer-BreakRuleEmployeeMapping"_s, 300};
    LocalCache<SpecialPayTemplatePtr> specialPayTemplate{
        StorageType::cache, u"ClientCacheLayer-SpecialPayTemplate"_s, 300};
    SerialQueue queue{u"ClientCacheLayer.work.q"_s};
};

ClientCacheLayer::ClientCacheLayer(
    const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache, AppType edition)
    : d(std::make_shared<Private>(network, std::move(authCache), edition))
{
}

ClientCacheLayer::~ClientCacheLayer() = default;

QCoro::Task<void> ClientCacheLayer::bootstrapAuthInfo()
{
    // Taken before the await, because the layer may be destroyed while the request runs. After the
    // answer the state is reached only through this weak pointer, never through `this` or `d`.
    const std::weak_ptr<Private> owner = d;
    auto request = d->network.provider().asyncRequest<ClientInfoDTO>(ClientTarget::info());
    const ClientInfoDTO info = co_await std::move(request);
    // The strong pointer is held across all the saves below, so the caches cannot disappear
    // between two of them.
    const auto p = lockOrCancel(owner);
    // Kept in memory at once, so the session's queries answer from the new profile.
    p->clientInfo.save(info);
    // A profile without settings leaves the settings cache as it was. The permissions are
    // overwritten in either case, also with an empty list.
    if (info.settings)
        p->settings.save(*info.settings);
    p->permissions.save(info.clientPermissions);
}

LocalCache<ClientInfoDTO> &ClientCacheLayer::clientInfoCache()
{
    return d->clientInfo;
}

LocalCache<ClientSettingsDTO> &ClientCacheLayer::settingsCache()
{
    return d->settings;
}

LocalCache<std::vector<std::int64_t>> &ClientCacheLayer::permissionsCache()
{
    return d->permissions;
}

LocalCache<ClientCacheLayer::ScheduleConfigPtr> &ClientCacheLayer::scheduleConfigCache()
{
    return d->scheduleConfig;
}

LocalCache<std::vector<UserJobDTO>> &ClientCacheLayer::individualUserJobsCache(std::int64_t employeeId)
{
    // Must build the same key as loadUserJobs(employeeId, policy); with a different one, callers
    // would look at a cache that the load never fills.
    return d->individualUserJobs.at(requestKey(employeeId));
}

const NetworkService<ClientTarget> &ClientCacheLayer::service() const
{
    return d->network;
}

QCoro::Task<ClientInfoDTO> ClientCacheLayer::clientInfo()
{
    // Read before the await: the layer may be gone when the answer comes.
    const bool tarnley = d->edition == AppType::tarnley;
    // The policy is fixed to useCache, so a profile that bootstrapAuthInfo saved less than 7200
    // seconds ago can answer without a new request.
    auto load = d->load<ClientInfoDTO>(RefreshPolicy::useCache, d->clientInfo, ClientTarget::info());
    ClientInfoDTO info = co_await std::move(load);
    // Checked after the load, so the rule covers a cached profile as well as a fresh one.
    // loadClientInfo does not make this check and hands out the profile in both editions.
    if (tarnley && !grantsTarnleyProduct(info))
        throw KVBasicError::missingProductType();
    co_return info;
}

void ClientCacheLayer::loadClientInfo(RefreshPolicy policy, ClientInfoCompletion completion)
{
    auto load = d->load<ClientInfoDTO>(policy, d->clientInfo, ClientTarget::info());
    // The completion holds the layer's state: a layer destroyed meanwhile still answers.
    completeWhenDone(std::move(load),
        [completion = std::move(completion), keep = d](std::optional<ClientInfoDTO> info, std::exception_ptr error) {
            // Without a completion the load still runs and its result is dropped here; calling an
            // empty std::function would throw std::bad_function_call.
            if (completion)
                completion(std::move(info), error);
        });
}

QCoro::Task<ClientCacheLayer::ScheduleConfigPtr> ClientCacheLayer::loadScheduleConfig(RefreshPolicy policy)
{
    // Not a coroutine itself: the engine's task is passed on as it is, so `d` is read during the
    // call and not after a suspension. The loads below work the same way.
    return d->load<ScheduleConfigPtr>(policy, d->scheduleConfig, ClientTarget::scheduleConfig());
}

QCoro::Task<Employees> ClientCacheLayer::loadScheduleEmployees(RefreshPolicy policy)
{
    return d->load<Employees>(policy, d->scheduleEmployees, ClientTarget::employees(true));
}

QCoro::Task<std::vector<UserJobDTO>> ClientCacheLayer::loadUserJobs(RefreshPolicy policy)
{
    // No employee id asks for the whole store. The overload below keeps one employee's jobs in a
    // separate cache, so neither load refreshes what the other one holds.
    return d->load<std::vector<UserJobDTO>>(policy, d->userJobs, ClientTarget::jobs(std::nullopt));
}

QCoro::Task<std::vector<UserJobDTO>> ClientCacheLayer::loadUserJobs(std::int64_t employeeId, RefreshPolicy policy)
{
    return d->load<std::vector<UserJobDTO>>(
        policy, d->individualUserJobs.at(requestKey(employeeId)), ClientTarget::jobs(employeeId));
}

QCoro::Task<EffectiveDates> ClientCacheLayer::loadUserJobsEffectiveDates(
    RefreshPolicy policy, QString startDate, QString endDate)
{
    // The key needs both texts, so it must be made before the return statement moves them into the
    // target.
    LocalCache<EffectiveDates> &cache = d->effectiveDates.at(requestKey(QStringList{startDate, endDate}));
    return d->load<EffectiveDates>(
        policy, cache, ClientTarget::jobEffectiveDates(std::move(startDate), std::move(endDate)));
}

QCoro::Task<ClientCacheLayer::BreakRuleSetPtr> ClientCacheLayer::loadBreakRuleSet(RefreshPolicy policy)
{
    return d->load<BreakRuleSetPtr>(policy, d->breakRuleSet, ClientTarget::breakRuleSet());
}

QCoro::Task<ClientCacheLayer::BreakRuleMappings> ClientCacheLayer::loadBreakRuleSetEmpMapping(RefreshPolicy policy)
{
    return d->load<BreakRuleMappings>(policy, d->breakRuleMappings, ClientTarget::breakRuleEmployeeMapping());
}

// The file holds the template as this app encodes it, not the server's body.
QCoro::Task<SpecialPayTemplatePtr> ClientCacheLayer::loadSpecialPayTemplate(RefreshPolicy policy)
{
    // Calls loadAsync directly because Private::load has no parameter through which to pass
    // CacheFileContent::record.
    Private *p = d.get();
    return p->loadAsync(
        policy, p->specialPayTemplate,
        [p] { return p->network.provider().asyncRequest(ClientTarget::specialPayTemplate()); },
        CacheFileContent::record);
}

void ClientCacheLayer::purgeAll()
{
    d->purgeAll();
}

SerialQueue &ClientCacheLayer::workQ()
{
    return d->queue;
}

} // namespace kv
