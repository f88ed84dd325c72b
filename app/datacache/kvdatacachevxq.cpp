// The weekly availability's writes and the effective-date availability of the module data cache: the
// employee's entries with their approving managers, and the entries waiting for a manager.

#include "datacache/kvdatacache.h"
#include "datacache/kvdatacache_p.h"
#include "mobilecore/async/cancellationerror.h"
#include "mobilecore/async/settle.h"
#include "mobilecore/async/threadhop.h"
#include "models/kvmappedmodel.h"
#include "services/kvavailabilityservice.h"
#include "services/kvvxqavailabilityservice.h"

#include <QCoro/QCoroTask>

#include <stdexcept>

namespace kv {

namespace {

/** The two lists of the effective-date area: one date, each fresh only for itself. */
const QString vxqEntriesKey = QStringLiteral("availability");
// The key given to loadWithRefresh and the one given to finishLoad must be the same for a list.
// vxqEntriesKey is also the member name looked up in the entries answer, so changing its text
// changes the parsing; this one serves as a key alone.
const QString vxqApprovalsKey = QStringLiteral("approvals");

} // namespace

// A weekly change or cancellation the server refuses, by status as much as in transfer, is told to the user.
QCoro::Task<bool> KVDataCache::availabilityUpdate(older::AvailabilityDTO availability)
{
    // The lambda keeps its own copy of the availability and makes the service only when
    // statusWrite hands it a context.
    auto write = statusWrite(
        [availability](const KVWebServiceContext &context) {
            return KVAvailabilityService(context).updateAvailability(availability);
        },
        nullptr, true);
    const bool taken = co_await std::move(write);
    co_return taken;
}

QCoro::Task<bool> KVDataCache::availabilityCancel(older::AvailabilityDTO availability)
{
    // Takes the same path as availabilityUpdate with another service call; the trailing arguments
    // have to stay equal for a refusal to be handled alike in both.
    auto write = statusWrite(
        [availability](const KVWebServiceContext &context) {
            return KVAvailabilityService(context).cancelAvailability(availability);
        },
        nullptr, true);
    const bool taken = co_await std::move(write);
    co_return taken;
}

std::optional<older::AvailabilityApprovalManagerDTO> KVDataCache::approvalManagerWithId(std::int64_t managerId) const
{
    // Held through the whole search, because managers is a reference into m_results; the match is
    // copied out while the lock still stands. An unloaded list and an unknown id both give
    // nullopt, and of two managers with one id the first wins.
    const QMutexLocker lock(&m_mutex);
    const auto &managers = m_results->approvalManagers.stored();
    if (!managers)
        return std::nullopt;
    for (const auto &manager : *managers)
        if (manager.managerId == managerId)
            return manager;
    return std::nullopt;
}

// The two lists share one bit and one date; each is fresh only for its own key.
const DataCacheAreaSource<older::VXQAvailabilityDTO> vxqAvailabilitySource{DataCacheKey::vxqAvailability};
const DataCacheAreaSource<std::vector<older::VXQAvailabilityEntryDTO>> vxqApprovalsSource{
    DataCacheKey::vxqAvailability};

// Makes two calls in turn, managers then entries, and joins both answers into one object that is
// mapped as a whole. A failed managers call leaves an empty list, while a failed entries call
// fails the load.
QCoro::Task<KVDataCacheLoadResult> KVDataCache::vxqAvailabilityLoad()
{
    co_await toMainThread();
    // The cache can be destroyed during a network wait; the guard is checked after the waits,
    // before members are used again.
    const QPointer<KVDataCache> self(this);
    if (!m_deps.webClients)
        throw std::logic_error("the data cache was made without the session-manager clients");
    const auto client = KVVXQAvailabilityService::sharedClient(*m_deps.webClients);

    // Without the managers the entries still show, only without names to approve them.
    older::JSONValue managers = older::JSONArray{};
    // Keeps the empty array for a missing body, unreadable JSON or an answer that is not an array,
    // so the joined object carries an array under "managers" in each case.
    try {
        auto call = KVVXQAvailabilityService::managersList(client);
        const std::optional<QByteArray> body = co_await std::move(call);
        if (body) {
            older::JSONValue read = older::JSONValue::fromJSON(*body);
            if (read.isArray())
                managers = std::move(read);
        }
    } catch (const CancellationError &) {
        // Has to stand before the catch-all, which would otherwise swallow the cancellation and
        // let the load go on to the entries call.
        throw;
    } catch (...) {
    }
    // Stands outside the try block, so the catch-all cannot swallow what it throws.
    checkCacheAlive(self);

    std::optional<older::VXQAvailabilityDTO> loaded;
    const auto answer = co_await settledUnlessCancelled(KVVXQAvailabilityService::availabilityList(client));
    // The value is dereferenced only when the call brought no error. Failures while reading or
    // mapping the body are gathered into the same error as a failed call.
    const std::exception_ptr error = answer.error ? answer.error : failureOf([&] {
        const std::optional<QByteArray> &body = *answer.value;
        // A missing body counts as no entries, unlike in vxqAvailabilityApprovalsLoad, where it is
        // a failure.
        older::JSONValue entries = body ? older::JSONValue::fromJSON(*body) : older::JSONValue(older::JSONArray{});
        // The calendar answers its entries wrapped in an object; a bare list reads the same.
        if (const older::JSONValue *wrapped = entries.member(vxqEntriesKey))
            entries = older::JSONValue(*wrapped);
        // With no managers read and an answer of {"availability": [e]}, the mapper gets
        // {"managers": [], "availability": [e]}. The object is turned back into bytes because
        // initWithJSONData reads JSON data.
        older::JSONObject both;
        both.insert(QStringLiteral("managers"), std::move(managers));
        both.insert(QStringLiteral("availability"), std::move(entries));
        loaded = older::VXQAvailabilityDTO::initWithJSONData(older::JSONValue(std::move(both)).toJSON());
    });
    checkCacheAlive(self);
    // A failed load hands over the error and no store step, so this method leaves the entries held
    // before as they are.
    if (!loaded)
        co_return finishLoad(DataCacheKey::vxqAvailability, vxqEntriesKey, error, nullptr);
    co_return finishLoad(DataCacheKey::vxqAvailability, vxqEntriesKey, nullptr,
        [&](Results &r) { r.vxqAvailability.stored() = std::move(loaded); });
}

QCoro::Task<KVDataCacheLoadResult> KVDataCache::vxqAvailabilityLoadWithRefresh(KVDataCacheRefreshPolicy policy)
{
    // The lambda captures nothing and gets the cache as its argument, so it holds no reference to
    // this call's locals.
    return m_results->vxqAvailability.loadWithRefresh(
        *this, policy, vxqEntriesKey, [](KVDataCache &cache) { return cache.vxqAvailabilityLoad(); });
}

QCoro::Task<KVDataCacheLoadResult> KVDataCache::vxqAvailabilityApprovalsLoad()
{
    co_await toMainThread();
    const QPointer<KVDataCache> self(this);
    if (!m_deps.webClients)
        throw std::logic_error("the data cache was made without the session-manager clients");
    const auto client = KVVXQAvailabilityService::sharedClient(*m_deps.webClients);
    std::optional<std::vector<older::VXQAvailabilityEntryDTO>> loaded;
    const auto answer = co_await settledUnlessCancelled(KVVXQAvailabilityService::availabilityApprovalsList(client));
    const std::exception_ptr error = answer.error ? answer.error : failureOf([&] {
        const std::optional<QByteArray> &body = *answer.value;
        // A missing or empty body is a badBody failure here, so it cannot pass for a manager with
        // nothing left to approve. The body is mapped directly, without looking for a wrapper
        // object.
        if (!body || body->isEmpty())
            throw KVDataCacheError(KVDataCacheError::Kind::badBody, QStringLiteral("The answer is empty."));
        loaded = older::KVMappedModel::modelsOfClass<older::VXQAvailabilityEntryDTO>(*body);
    });
    checkCacheAlive(self);
    if (!loaded)
        co_return finishLoad(DataCacheKey::vxqAvailability, vxqApprovalsKey, error, nullptr);
    co_return finishLoad(DataCacheKey::vxqAvailability, vxqApprovalsKey, nullptr,
        [&](Results &r) { r.vxqApprovals.stored() = std::move(loaded); });
}

QCoro::Task<KVDataCacheLoadResult> KVDataCache::vxqAvailabilityApprovalsLoadWithRefresh(KVDataCacheRefreshPolicy policy)
{
    return m_results->vxqApprovals.loadWithRefresh(
        *this, policy, vxqApprovalsKey, [](KVDataCache &cache) { return cache.vxqAvailabilityApprovalsLoad(); });
}

std::optional<older::VXQAvailabilityDTO> KVDataCache::vxqAvailability() const
{
    return m_results->vxqAvailability.value(*this);
}

std::optional<std::vector<older::VXQAvailabilityEntryDTO>> KVDataCache::vxqApprovals() const
{
    return m_results->vxqApprovals.value(*this);
}

} // namespace kv
