/*
 * Loads what the approvals inbox shows and sends the user's decisions to the server. loadData()
 * starts six coroutines side by side, some of which end early with an empty result when a
 * permission or the survey setting is missing, and gathers their outcomes into one ApprovalsData.
 * The paid time-off load works the same way with two calls. The coroutines are free functions that
 * take the shared Private by value, so a load keeps the clients it uses alive even if the service
 * object goes first. Decisions skip these coroutines and return the network provider's task
 * directly.
 */
#include "approvalsservice.h"

#include "dto/account/clientinfodto.h"
#include "dto/calendar/storecalendar.h"
#include "foundation/calendar.h"
#include "mobilecore/async/settle.h"
#include "mobilecore/cache/cacheableerror.h"
#include "mobilecore/cachelayers/clientcachelayerprotocol.h"
#include "mobilecore/cachelayers/timeoffcachelayer.h"
#include "mobilecore/cachelayers/wellnesssurveycachelayer.h"
#include "mobilecore/network/networkservice.h"
#include "mobilecore/network/targets/approvaltarget.h"
#include "mobilecore/network/targets/availabilitytarget.h"
#include "mobilecore/network/targets/timeofftarget.h"
#include "mobilecore/network/targets/userprofiletarget.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/authorizationprotocol.h"

#include "dto/account/kvperm.h"

#include <QCoro/QCoroTask>

namespace kv {

// Member order matters: session is moved into authCache first, and the network services and cache
// layers declared after it read the member, not the emptied parameter. Declaring authCache below
// them would hand them a pointer that is not yet constructed.
struct ApprovalsService::Private {
    Private(std::shared_ptr<AuthorizationProtocol> a, std::shared_ptr<AuthCacheLayer> session,
        std::shared_ptr<ClientCacheLayerProtocol> clients, const NetworkEnvironment &network)
        : auth(std::move(a))
        , authCache(std::move(session))
        , clientsCache(std::move(clients))
        , availabilityService(network, authCache)
        , approvalService(network, authCache)
        , timeOffService(network, authCache)
        , profileService(network, authCache)
        , wellnessSurveyCache(std::make_shared<WellnessSurveyCacheLayer>(network, authCache))
        , timeOffCacheLayer(std::make_shared<TimeOffCacheLayer>(network, authCache))
    {
    }

    std::shared_ptr<AuthorizationProtocol> auth;
    std::shared_ptr<AuthCacheLayer> authCache;
    std::shared_ptr<ClientCacheLayerProtocol> clientsCache;
    NetworkService<AvailabilityTarget> availabilityService;
    NetworkService<ApprovalTarget> approvalService;
    NetworkService<TimeOffTarget> timeOffService;
    NetworkService<UserProfileTarget> profileService;
    std::shared_ptr<WellnessSurveyCacheLayerProtocol> wellnessSurveyCache;
    std::shared_ptr<TimeOffCacheLayerProtocol> timeOffCacheLayer;
};

namespace {

using ApprovalsPrivate = std::shared_ptr<ApprovalsService::Private>;

// Switch for both wellness loads. A missing cache, client info or settings object counts as off,
// so survey data is requested only once the client's settings say so.
bool approvalsWellnessSwitch(const std::shared_ptr<AuthCacheLayer> &authCache)
{
    if (!authCache)
        return false;
    const auto info = authCache->clientInfo();
    return info && info->settings && info->settings->showCovid19Survey();
}

// The rights are read before the first suspension, so a user lacking either one gets an already
// finished task with an empty list.
QCoro::Task<std::vector<AvailabilityEntryDTO>> loadApprovalsPendingAvailability(ApprovalsPrivate d)
{
    // Both rights are needed; without them nothing is sent.
    if (!d->auth->hasClientPermission(KV_PERM::pendingAvailabilityForStore)
        || !d->auth->hasEmployeePermission(KV_PERM::pendingAvailability))
        co_return std::vector<AvailabilityEntryDTO>{};
    auto load = d->availabilityService.provider().asyncRequest<std::vector<AvailabilityEntryDTO>>(
        AvailabilityTarget::pendingApprovals(QString::number(d->auth->userId())));
    std::vector<AvailabilityEntryDTO> entries = co_await std::move(load);
    co_return entries;
}

// No right is checked on this path: the request goes out with each inbox load, and its failure
// fails the inbox.
QCoro::Task<RequestsForApprovalDTO> loadApprovalsRequests(ApprovalsPrivate d)
{
    auto load
        = d->approvalService.provider().asyncRequest<RequestsForApprovalDTO>(ApprovalTarget::requestsForApproval());
    RequestsForApprovalDTO requests = co_await std::move(load);
    co_return requests;
}

// Without the right the result is a default-constructed DTO, which counts as success, so the rest
// of the inbox still loads.
QCoro::Task<TimeOffApprovalsDTO> loadApprovalsTimeOff(ApprovalsPrivate d)
{
    if (!d->auth->hasEmployeePermission(KV_PERM::approvalLists))
        co_return TimeOffApprovalsDTO{};
    auto load = d->timeOffService.provider().asyncRequest<TimeOffApprovalsDTO>(TimeOffTarget::approvalsList());
    TimeOffApprovalsDTO approvals = co_await std::move(load);
    co_return approvals;
}

QCoro::Task<std::map<QString, WellnessAssessmentDTOPtr>> loadApprovalsWellness(ApprovalsPrivate d)
{
    if (!approvalsWellnessSwitch(d->authCache))
        co_return std::map<QString, WellnessAssessmentDTOPtr>{};
    // From the start of yesterday at the store, whatever the device's zone, until now.
    const Instant now = Instant::now();
    const Calendar calendar = clientCalendar(d->auth->clientTimeZoneName());
    // With the store at 09:30 on 10 March, this gives 09:30 on 9 March, and startOfDay() below
    // turns it into 00:00 on 9 March. If the calendar cannot subtract the day, value_or(now) makes
    // the range begin at the start of today instead.
    const Instant yesterday = calendar.adding(CalendarComponent::day, -1, now).value_or(now);
    auto load
        = d->wellnessSurveyCache->loadWellnessAssessment(RefreshPolicy::useCache, calendar.startOfDay(yesterday), now);
    std::map<QString, WellnessAssessmentDTOPtr> assessments = co_await std::move(load);
    co_return assessments;
}

// nullopt means the survey is off, which differs from an empty list, where the survey is on and no
// id came back.
QCoro::Task<std::optional<std::vector<std::int64_t>>> loadApprovalsNoConsent(ApprovalsPrivate d)
{
    if (!approvalsWellnessSwitch(d->authCache))
        co_return std::nullopt;
    // Called without dates, this overload yields ids rather than assessments by key.
    auto load = d->wellnessSurveyCache->loadWellnessAssessment(RefreshPolicy::useCache);
    std::vector<std::int64_t> ids = co_await std::move(load);
    co_return std::optional<std::vector<std::int64_t>>(std::move(ids));
}

QCoro::Task<std::vector<std::shared_ptr<const EmployeeDTO>>> loadApprovalsEmployees(ApprovalsPrivate d)
{
    auto load = d->clientsCache->loadScheduleEmployees(RefreshPolicy::useCache);
    std::vector<std::shared_ptr<const EmployeeDTO>> employees = co_await std::move(load);
    co_return employees;
}

QCoro::Task<ApprovalsData> loadApprovalsInbox(ApprovalsPrivate d)
{
    // All six are under way before the first is awaited. Every one has ended before a failure counts,
    // and the earliest failing load in this order is the one reported: the inbox is whole or not shown.
    auto pending = settled(loadApprovalsPendingAvailability(d));
    auto requests = settled(loadApprovalsRequests(d));
    auto timeOff = settled(loadApprovalsTimeOff(d));
    auto wellness = settled(loadApprovalsWellness(d));
    auto noConsent = settled(loadApprovalsNoConsent(d));
    auto employees = settled(loadApprovalsEmployees(d));
    // The loads already run, so awaiting them one after another costs only the time of the
    // slowest: loads of 1 s and 3 s take about 3 s, not 4 s.
    auto pendingOutcome = co_await std::move(pending);
    auto requestsOutcome = co_await std::move(requests);
    auto timeOffOutcome = co_await std::move(timeOff);
    auto wellnessOutcome = co_await std::move(wellness);
    auto noConsentOutcome = co_await std::move(noConsent);
    auto employeesOutcome = co_await std::move(employees);
    ApprovalsData data;
    // take() yields the value or throws that load's failure, so the order of these lines decides
    // which error is reported. If requests and employees both fail, the requests error leaves from
    // the second take() and data is discarded.
    data.pendingApprovals = pendingOutcome.take();
    data.requestsForApproval = requestsOutcome.take();
    data.timeOffApprovals = timeOffOutcome.take();
    data.wellnessAssessment = wellnessOutcome.take();
    data.wellnessSurveyNoConsentGiven = noConsentOutcome.take();
    data.employees = employeesOutcome.take();
    co_return data;
}

/** A paid time-off load: no content is an empty list. */
template <class T> QCoro::Task<std::vector<T>> approvalsEmptyWhenNoContent(QCoro::Task<std::vector<T>> task)
{
    // The await stays inside the try because a failed load throws where the coroutine resumes.
    // Exceptions other than CacheableError pass through untouched.
    try {
        auto pending = std::move(task);
        std::vector<T> values = co_await std::move(pending);
        co_return values;
    } catch (const CacheableError &error) {
        if (error.kind() != CacheableError::noContent)
            throw;
    }
    // Reached only after a noContent error.
    co_return std::vector<T>{};
}

QCoro::Task<ApprovalsPaidTimeOffData> loadApprovalsPaidTimeOff(ApprovalsPrivate d, std::int64_t employeeId)
{
    // Each task is wrapped before it is settled, so an employee without balances ends as a success
    // with an empty list. If balances have no content but types fail for another reason, the types
    // error is thrown and no data comes back.
    auto balances = approvalsEmptyWhenNoContent(d->timeOffCacheLayer->ptoBalance(RefreshPolicy::reload, employeeId));
    auto types = approvalsEmptyWhenNoContent(d->timeOffCacheLayer->ptoReasonTypes(RefreshPolicy::reload, employeeId));
    // The types are awaited either way, so no load outlives the call; the first failure counts.
    auto loadedBalances = co_await settled(std::move(balances));
    auto loadedTypes = co_await settled(std::move(types));
    ApprovalsPaidTimeOffData data;
    data.ptoBalances = loadedBalances.take();
    data.ptoTypes = loadedTypes.take();
    co_return data;
}

} // namespace

ApprovalsServiceProtocol::~ApprovalsServiceProtocol() = default;

ApprovalsService::ApprovalsService(std::shared_ptr<AuthorizationProtocol> auth,
    std::shared_ptr<AuthCacheLayer> authCache, std::shared_ptr<ClientCacheLayerProtocol> clientsCache,
    const NetworkEnvironment &network)
    : d(std::make_shared<Private>(std::move(auth), std::move(authCache), std::move(clientsCache), network))
{
}

ApprovalsService::~ApprovalsService() = default;

QCoro::Task<ApprovalsData> ApprovalsService::loadData()
{
    return loadApprovalsInbox(d);
}

QCoro::Task<ApprovalsPaidTimeOffData> ApprovalsService::loadPaidTimeOffData(std::int64_t employeeId)
{
    return loadApprovalsPaidTimeOff(d, employeeId);
}

// Photo decisions are GETs that change state: sent once per tap, never repeated by the app.
QCoro::Task<void> ApprovalsService::approveImage(std::int64_t imagePrefId)
{
    return d->profileService.provider().postAsyncRequest(UserProfileTarget::approveImage(imagePrefId));
}

QCoro::Task<void> ApprovalsService::denyImage(std::int64_t imagePrefId)
{
    return d->profileService.provider().postAsyncRequest(UserProfileTarget::denyImage(imagePrefId));
}

QCoro::Task<void> ApprovalsService::approveUnpaidTimeOff(std::int64_t id)
{
    return d->timeOffService.provider().postAsyncRequest(TimeOffTarget::approveUnpaidTimeOff(id));
}

QCoro::Task<void> ApprovalsService::approvePaidTimeOff(
    std::int64_t id, QString reason, AdjustmentsTimeOffContainer adjustmentTimeOffs)
{
    return d->timeOffService.provider().postAsyncRequest(
        TimeOffTarget::approvePaidTimeOff(id, std::move(reason), std::move(adjustmentTimeOffs)));
}

// Denial has a single call: no parameter tells paid from unpaid, and the id goes to the
// denyPaidTimeOff target either way.
QCoro::Task<void> ApprovalsService::denyTimeOff(std::int64_t id, QString reason)
{
    return d->timeOffService.provider().postAsyncRequest(TimeOffTarget::denyPaidTimeOff(id, std::move(reason)));
}

} // namespace kv
