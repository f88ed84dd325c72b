// The single calls of the effective-date availability: one employee's entries, approve, deny, create,
// delete and cancel, and the store's cut-off date.

#include "datacache/kvdatacache.h"
#include "datacache/kvdatacache_p.h"
#include "foundation/kvdatetimeformatter.h"
#include "mobilecore/async/threadhop.h"
#include "models/kvmappedmodel.h"
#include "services/kvvxqavailabilityservice.h"

#include <QCoro/QCoroTask>

#include <stdexcept>

namespace kv {

namespace {

/** Entries from a list answer: a bare list, or one wrapped under "availability" as the calendar sends it. */
std::vector<older::VXQAvailabilityEntryDTO> vxqCallEntries(const std::optional<QByteArray> &body)
{
    // Only an absent or zero-length body is refused here; an empty JSON list has content and goes
    // on to the mapper.
    if (!body || body->isEmpty())
        throw KVDataCacheError(KVDataCacheError::Kind::badBody, QStringLiteral("The answer is empty."));
    older::JSONValue entries = older::JSONValue::fromJSON(*body);
    // Both [a, b] and {"availability": [a, b]} end as the same two entries. The member lies inside
    // entries, so it is copied before entries is overwritten.
    if (const older::JSONValue *wrapped = entries.member(QStringLiteral("availability")))
        entries = older::JSONValue(*wrapped);
    return older::KVMappedModel::modelsOfClass<older::VXQAvailabilityEntryDTO>(entries);
}

// Checks the host at each call, so a cache made without one can exist and fails only when one of
// these methods is awaited.
KVVXQAvailabilityService::Client vxqCallClient(KVWebClientHost *host)
{
    if (!host)
        throw std::logic_error("the data cache was made without the session-manager clients");
    return KVVXQAvailabilityService::sharedClient(*host);
}

} // namespace

// Hands the answer straight to the caller and stores nothing in the cache. No member is used after
// the network wait, which is why no QPointer guard is needed, here or in the methods below; adding
// such a use would call for one.
QCoro::Task<std::vector<older::VXQAvailabilityEntryDTO>> KVDataCache::vxqAvailabilityForEmployeeId(QString employeeId)
{
    co_await toMainThread();
    auto call = KVVXQAvailabilityService::availabilityForEmployee(vxqCallClient(m_deps.webClients), employeeId);
    const std::optional<QByteArray> body = co_await std::move(call);
    co_return vxqCallEntries(body);
}

QCoro::Task<std::optional<older::VXQAvailabilityEntryDTO>> KVDataCache::vxqApproveAvailabilityId(QString entryId)
{
    co_await toMainThread();
    auto call = KVVXQAvailabilityService::approveAvailability(vxqCallClient(m_deps.webClients), entryId);
    const std::optional<QByteArray> body = co_await std::move(call);
    std::optional<older::VXQAvailabilityEntryDTO> approved;
    // The network wait lies before this block, so a failed approval still reaches the caller as an
    // exception. Only a mapping failure is absorbed, and it gives nullopt just as a missing body
    // does.
    try {
        if (body)
            approved = older::KVMappedModel::modelOfClass<older::VXQAvailabilityEntryDTO>(*body);
    } catch (const older::MappingError &) {
        // The approval went through; only its answer cannot be shown.
    }
    co_return approved;
}

// There is no result to read: the caller learns of a failure only through the exception from the
// awaited call.
QCoro::Task<void> KVDataCache::vxqDenyAvailabilityId(QString entryId, QString reason)
{
    co_await toMainThread();
    auto call = KVVXQAvailabilityService::denyAvailability(vxqCallClient(m_deps.webClients), entryId, reason);
    co_await std::move(call);
}

QCoro::Task<std::vector<older::VXQAvailabilityEntryDTO>> KVDataCache::vxqCreateAvailability(older::JSONValue parameters)
{
    co_await toMainThread();
    auto call = KVVXQAvailabilityService::createAvailability(vxqCallClient(m_deps.webClients), parameters);
    const std::optional<QByteArray> body = co_await std::move(call);
    // The created entries are read from the answer, so an empty one ends in badBody and not in an
    // empty vector.
    co_return vxqCallEntries(body);
}

QCoro::Task<void> KVDataCache::vxqDeleteEffectiveDate(older::VXQAvailabilityEntryDTO entry)
{
    co_await toMainThread();
    // Deleting goes by the entry's groupToken, while vxqCancelEffectiveDate goes by its entryId;
    // the two are not interchangeable.
    auto call = KVVXQAvailabilityService::deleteEntry(vxqCallClient(m_deps.webClients), entry.groupToken);
    co_await std::move(call);
}

QCoro::Task<void> KVDataCache::vxqCancelEffectiveDate(older::VXQAvailabilityEntryDTO entry)
{
    co_await toMainThread();
    auto call = KVVXQAvailabilityService::cancelEntry(vxqCallClient(m_deps.webClients), entry.entryId);
    co_await std::move(call);
}

QCoro::Task<std::optional<Instant>> KVDataCache::vxqAvailabilityCutOffDate()
{
    co_await toMainThread();
    auto call = KVVXQAvailabilityService::availabilityCutOff(vxqCallClient(m_deps.webClients));
    const std::optional<QString> text = co_await std::move(call);
    // Missing or blank text means no cut-off date. Text that neither formatter reads also ends as
    // nullopt, so the caller cannot tell these cases apart.
    if (!text || text->trimmed().isEmpty())
        co_return std::nullopt;
    const QString trimmed = text->trimmed();
    std::optional<Instant> date = KVDateTimeFormatter::initISO8601DateTimezoneFormatter().dateFromString(trimmed);
    // The calendar also answers a bare day.
    if (!date)
        date = KVDateTimeFormatter::initISO8601DateFormatter().dateFromString(trimmed);
    co_return date;
}

} // namespace kv
