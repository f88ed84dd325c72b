/*
 * Loads the older inbox's data, holds it for the panes and passes the manager's decisions to the
 * data cache. The free coroutines take the shared dependencies by value, so a suspended load keeps
 * them alive whatever becomes of the object that started it; the helper's methods only hand their
 * tasks on. NTOApprovalsModel::loadData runs a load through a temporary helper, then fills the
 * model's lists partly from the task's result and partly from what the cache holds afterwards.
 * Decisions leave those lists as they are, so a new load has to follow before the model shows
 * their effect.
 */
#include "ntoapprovalsmodel.h"

#include "datacache/kvdatacache.h"
#include "dto/account/kvperm.h"
#include "dto/account/clientinfodto.h"
#include "dto/calendar/storecalendar.h"
#include "foundation/calendar.h"
#include "mobilecore/async/cancellationerror.h"
#include "mobilecore/async/settle.h"
#include "mobilecore/cachelayers/wellnesssurveycachelayerprotocol.h"
#include "mobilecore/network/kverr.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "services/olderroadfailure.h"

#include <QCoro/QCoroTask>

#include <algorithm>
#include <stdexcept>

namespace kv {

namespace {

using NTODeps = std::shared_ptr<const NTOApprovalsDependencies>;

// The cache is held by a QPointer and can go away while a coroutine waits, so each step fetches it
// anew through here instead of keeping a reference across a co_await. A cache that is gone ends
// the work as a cancellation.
KVDataCache &ntoCache(const NTODeps &d)
{
    if (!d->cache)
        throw CancellationError();
    return *d->cache;
}

/** A data-cache load that failed: its own error, or the generic one when it gave none. */
void ntoThrowIfFailed(const KVDataCacheLoadResult &result)
{
    if (!result.failed())
        return;
    // Rethrowing a null exception_ptr is undefined, so a failure that carries no error gets one of
    // its own below.
    if (result.error)
        std::rethrow_exception(result.error);
    throw errorWith(KVErr::code0);
}

// Takes both the client's and the employee's permission. Lacking either is no failure: the task
// ends with none before the cache is asked, and the other three loads still count.
QCoro::Task<std::optional<std::vector<older::VXQAvailabilityEntryDTO>>> ntoPendingEntries(
    NTODeps d, KVDataCacheRefreshPolicy policy)
{
    if (!d->auth->hasClientPermission(KV_PERM::pendingAvailabilityForStore)
        || !d->auth->hasEmployeePermission(KV_PERM::pendingAvailability))
        co_return std::nullopt;
    auto load = ntoCache(d).vxqAvailabilityApprovalsLoadWithRefresh(policy);
    const KVDataCacheLoadResult result = co_await std::move(load);
    ntoThrowIfFailed(result);
    // The load's result tells only how it went; the entries are read from the cache, fetched again
    // because it may have gone during the wait.
    co_return ntoCache(d).vxqApprovals();
}

// Without the permission the inbox gets an empty list, so a manager who may only see
// effective-date entries still gets a load that succeeds.
QCoro::Task<std::vector<older::UserRequestSet>> ntoRequestSets(NTODeps d, KVDataCacheRefreshPolicy policy)
{
    if (!d->auth->hasEmployeePermission(KV_PERM::approvalLists))
        co_return std::vector<older::UserRequestSet>{};
    auto load = ntoCache(d).approvalsLoadDataWithRefresh(policy);
    const KVDataCacheLoadResult result = co_await std::move(load);
    ntoThrowIfFailed(result);
    const auto approvals = ntoCache(d).approvals();
    // No approvals held after a load that did not fail counts as no requests.
    co_return approvals ? approvals->requestSets : std::vector<older::UserRequestSet>{};
}

// Also false when a layer, the client info or its settings are missing. Both wellness loads ask
// this first and then use d->wellness without a check of their own.
bool ntoRunsWellnessSurvey(const NTODeps &d)
{
    if (!d->authCache || !d->wellness)
        return false;
    const auto info = d->authCache->clientInfo();
    return info && info->settings && info->settings->showCovid19Survey();
}

QCoro::Task<std::map<QString, WellnessAssessmentDTOPtr>> ntoWellness(NTODeps d)
{
    if (!ntoRunsWellnessSurvey(d))
        co_return std::map<QString, WellnessAssessmentDTOPtr>{};
    // From the start of yesterday at the store until now.
    const Instant now = d->now ? d->now() : Instant::now();
    const Calendar calendar = clientCalendar(d->auth->clientTimeZoneName());
    // At 15:30 on a Wednesday at the store this is Tuesday 15:30, and the range starts on Tuesday
    // at 00:00. If the calendar gives no such day, now stands in and the range starts today.
    const Instant yesterday = calendar.adding(CalendarComponent::day, -1, now).value_or(now);
    auto load = d->wellness->loadWellnessAssessment(RefreshPolicy::useCache, calendar.startOfDay(yesterday), now);
    std::map<QString, WellnessAssessmentDTOPtr> assessments = co_await std::move(load);
    co_return assessments;
}

QCoro::Task<std::optional<std::vector<std::int64_t>>> ntoNoConsent(NTODeps d)
{
    if (!ntoRunsWellnessSurvey(d))
        co_return std::nullopt;
    // The overload without dates answers with a list of ids, not with the map of assessments that
    // ntoWellness() gets.
    auto load = d->wellness->loadWellnessAssessment(RefreshPolicy::useCache);
    std::vector<std::int64_t> ids = co_await std::move(load);
    co_return std::optional<std::vector<std::int64_t>>(std::move(ids));
}

// Being a coroutine, it reports a refused policy through its task, not from the call itself.
QCoro::Task<NTOApprovalsInboxLoad> ntoLoadData(NTODeps d, int policy)
{
    // The data cache knows only these two; any other would never answer.
    if (policy != int(KVDataCacheRefreshPolicy::always) && policy != int(KVDataCacheRefreshPolicy::ifExpired))
        throw std::invalid_argument("The approvals load takes refresh policy 1 or 2.");
    const auto cachePolicy = KVDataCacheRefreshPolicy(policy);
    // All four tasks are made before the first co_await, so that they run side by side; awaiting
    // each as it is made would run them one after another.
    auto pending = settled(ntoPendingEntries(d, cachePolicy));
    auto requests = settled(ntoRequestSets(d, cachePolicy));
    auto wellness = settled(ntoWellness(d));
    auto noConsent = settled(ntoNoConsent(d));
    auto pendingOutcome = co_await std::move(pending);
    auto requestsOutcome = co_await std::move(requests);
    auto wellnessOutcome = co_await std::move(wellness);
    auto noConsentOutcome = co_await std::move(noConsent);
    NTOApprovalsInboxLoad load;
    // The order of the take() calls decides which failure the caller sees: if the entries and the
    // wellness load both failed, it is that of the entries.
    load.pendingEntries = pendingOutcome.take();
    load.requestSets = requestsOutcome.take();
    load.wellnessAssessments = wellnessOutcome.take();
    load.noConsent = noConsentOutcome.take();
    co_return load;
}

QCoro::Task<void> ntoDeny(NTODeps d, QString entryId, std::optional<QString> reason)
{
    auto call = fromOlderRoad(ntoCache(d).vxqDenyAvailabilityId(std::move(entryId), reason.value_or(QString())));
    co_await std::move(call);
}

QCoro::Task<std::vector<older::VXQAvailabilityEntryDTO>> ntoEmployeeEntries(NTODeps d, std::int64_t employeeId)
{
    auto call = fromOlderRoad(ntoCache(d).vxqAvailabilityForEmployeeId(QString::number(employeeId)));
    std::vector<older::VXQAvailabilityEntryDTO> entries = co_await std::move(call);
    co_return entries;
}

} // namespace

NTOApprovalsModelHelper::NTOApprovalsModelHelper(std::shared_ptr<const NTOApprovalsDependencies> dependencies)
    : d(std::move(dependencies))
{
}

// Not a coroutine: the free function holds its own copy of the dependencies, so the helper may be
// a temporary that dies while the load runs, as in NTOApprovalsModel::loadData.
QCoro::Task<NTOApprovalsInboxLoad> NTOApprovalsModelHelper::loadData(int policy) const
{
    return ntoLoadData(d, policy);
}

// Single and batch approvals both go through VXQApprovalBatch, whereas a denial calls the data
// cache directly.
QCoro::Task<std::optional<older::VXQAvailabilityEntryDTO>> NTOApprovalsModelHelper::approve(QString entryId) const
{
    return VXQApprovalBatch(d->cache).approve(std::move(entryId));
}

QCoro::Task<void> NTOApprovalsModelHelper::deny(QString entryId, std::optional<QString> reason) const
{
    return ntoDeny(d, std::move(entryId), std::move(reason));
}

QCoro::Task<std::vector<NTOBatchApprovalResult>> NTOApprovalsModelHelper::batchApprove(
    std::vector<older::VXQAvailabilityEntryDTO> entries) const
{
    return VXQApprovalBatch(d->cache).batchApprove(std::move(entries));
}

QCoro::Task<std::vector<older::VXQAvailabilityEntryDTO>> NTOApprovalsModelHelper::loadAvailabilityList(
    std::int64_t employeeId) const
{
    return ntoEmployeeEntries(d, employeeId);
}

NTOApprovalsModel::NTOApprovalsModel(std::shared_ptr<const NTOApprovalsDependencies> dependencies)
    : d(std::move(dependencies))
{
}

QCoro::Task<void> NTOApprovalsModel::loadData(std::weak_ptr<NTOApprovalsModel> model, int policy)
{
    const auto self = lockOrCancel(model);
    // Counted before the first wait. When loads 4 and 5 overlap, load 4 finds 5 here on resuming
    // and leaves the lists alone, even if it ends last; it then ends without an error.
    const int generation = ++self->m_generation;
    auto load = NTOApprovalsModelHelper(self->d).loadData(policy);
    // A failed load throws here, before any list is touched, which is what keeps the earlier lists
    // whole.
    NTOApprovalsInboxLoad loaded = co_await std::move(load);
    const auto owner = lockOrCancel(model);
    // A later load overtook this one: its lists are the newer ones.
    if (owner->m_generation != generation)
        co_return;
    std::vector<older::UserRequestSet> requests = std::move(loaded.requestSets);
    // Oldest request first; one without a time stamp sorts as the default Instant, and equal
    // stamps keep the order in which they came. The unapproved list is filtered from this one and
    // so has the same order.
    std::stable_sort(requests.begin(), requests.end(),
        [](const auto &a, const auto &b) { return a.timeStamp.value_or(Instant()) < b.timeStamp.value_or(Instant()); });
    owner->m_requests = std::move(requests);
    owner->m_unapproved = unApprovedRequestsForList(owner->m_requests);
    // These four lists are not part of the load's result and come from the cache. If it holds no
    // approvals, they stay as the load before left them.
    const auto approvals = owner->d->cache ? owner->d->cache->approvals() : nullptr;
    if (approvals) {
        owner->m_types = approvals->timeOffTypeInfo;
        owner->m_employees = approvals->employees;
        owner->m_shifts = approvals->shifts;
        owner->m_jobs = approvals->jobs;
    }
    // None and an empty list become the same here, while m_noConsent keeps the difference.
    owner->m_pending = loaded.pendingEntries.value_or(std::vector<older::VXQAvailabilityEntryDTO>{});
    owner->m_wellness = std::move(loaded.wellnessAssessments);
    owner->m_noConsent = std::move(loaded.noConsent);
}

std::optional<Instant> NTOApprovalsModel::dataLoadDate() const
{
    return d->cache ? d->cache->lastRefresh(DataCacheKey::approvals) : std::nullopt;
}

std::exception_ptr NTOApprovalsModel::dataLoadError() const
{
    return d->cache ? d->cache->lastRefreshError(DataCacheKey::approvals) : nullptr;
}

bool NTOApprovalsModel::isDataStale() const
{
    // Approvals that never loaded, or a cache that is gone, count as stale.
    const auto date = dataLoadDate();
    if (!date)
        return true;
    const Instant now = d->now ? d->now() : Instant::now();
    // 300 seconds after the load the data is still fresh, at 301 it is stale.
    return now.secondsSince(*date) > double(staleAfterSeconds);
}

std::vector<older::UserRequestSet> NTOApprovalsModel::unApprovedRequestsForList(
    const std::vector<older::UserRequestSet> &list)
{
    std::vector<older::UserRequestSet> pending;
    // A set without a status equals no text and is left out.
    std::copy_if(list.begin(), list.end(), std::back_inserter(pending),
        [](const older::UserRequestSet &set) { return set.currentStatus == QStringLiteral("PendingApproval"); });
    return pending;
}

// Points into m_employees, so the pointer holds only until the next load replaces that list. With
// a repeated id the first entry wins.
const older::ApprovalsEmployeeModel *NTOApprovalsModel::employee(std::optional<std::int64_t> employeeId) const
{
    if (!employeeId)
        return nullptr;
    const auto found = std::find_if(m_employees.begin(), m_employees.end(),
        [&](const older::ApprovalsEmployeeModel &e) { return e.employeeId == *employeeId; });
    return found == m_employees.end() ? nullptr : &*found;
}

QStringList NTOApprovalsModel::jobsStringsForRequest(const older::UserRequestSet &request) const
{
    QStringList names;
    // The names follow the order of the employee's job ids, not that of the job list.
    for (const std::int64_t id : jobsIdsForRequest(request)) {
        const auto job = std::find_if(
            m_jobs.begin(), m_jobs.end(), [id](const older::ApprovalsNamedModel &j) { return j.id == id; });
        if (job != m_jobs.end())
            names << job->name;
    }
    return names;
}

std::vector<std::int64_t> NTOApprovalsModel::jobsIdsForRequest(const older::UserRequestSet &request) const
{
    const auto *found = employee(request.employeeId);
    return found ? found->jobIds : std::vector<std::int64_t>{};
}

QString NTOApprovalsModel::employeeName(std::optional<std::int64_t> employeeId) const
{
    const auto *found = employee(employeeId);
    return found ? found->name : QString();
}

// Not a coroutine, so a cache that is gone throws from the call itself and not through the task.
// The same holds for the two approvals below.
QCoro::Task<void> NTOApprovalsModel::denyRequest(older::UserRequestSet request, QString reason) const
{
    return fromOlderRoad(ntoCache(d).approvalsDenyRequestId(request.requestId.value_or(0), std::move(reason)));
}

QCoro::Task<void> NTOApprovalsModel::approveUnpaidRequest(older::UserRequestSet request) const
{
    return fromOlderRoad(ntoCache(d).approvalsApproveUnpaidRequestId(request.requestId.value_or(0)));
}

QCoro::Task<void> NTOApprovalsModel::approvePaidRequest(
    std::int64_t requestId, QString reason, older::JSONObject adjustments, bool integratedEmployee) const
{
    return fromOlderRoad(
        ntoCache(d).approvePaidRequest(requestId, std::move(reason), std::move(adjustments), integratedEmployee));
}

} // namespace kv
