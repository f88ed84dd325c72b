/*
 * Keeps the employee's dated availability entries for the screen and talks to the data cache about
 * them. A load refreshes the cache, then turns its entries into display form, with ranges inverted
 * to unavailable times, and stores them as a saved list and a working copy. Edits go to the
 * working copy and are dropped when edit mode ends; sending inverts the ranges back. Entries are
 * matched by a key given out here, not by position or server id. The coroutines take the cache as
 * a weak pointer and check it before each call.
 */
#include "vxqavailabilitymodel.h"

#include "datacache/kvdatacache.h"
#include "dto/account/kvperm.h"
#include "foundation/clock.h"
#include "mobilecore/async/cancellationerror.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "models/kvmappedmodel.h"

#include <QCoro/QCoroTask>

#include <algorithm>
#include <stdexcept>

namespace kv {

namespace {

constexpr qint64 vxqModelStaleSeconds = 300;

// Filled by position, so the order must match the fields of ThresholdValues; all six share a type,
// and a swap would compile unnoticed.
availability::ThresholdValues vxqModelThreshold(const ScheduleThresholdDTO &threshold)
{
    return {threshold.daysInWeekMin, threshold.daysInWeekMax, threshold.hoursInWeekMin, threshold.hoursInWeekMax,
        threshold.hoursInDayMax, threshold.hoursBetweenShiftMin};
}

older::JSONObject vxqModelThresholdJSON(const availability::ThresholdValues &values)
{
    older::JSONObject object;
    // A missing value leaves its key out of the object instead of writing a null.
    const auto put = [&object](const char16_t *key, const std::optional<double> &value) {
        if (value)
            object.insert(QString::fromUtf16(key), older::JSONValue(*value));
    };
    put(u"daysInWeekMin", values.daysInWeekMin);
    put(u"daysInWeekMax", values.daysInWeekMax);
    put(u"hoursInWeekMin", values.hoursInWeekMin);
    put(u"hoursInWeekMax", values.hoursInWeekMax);
    put(u"hoursInDayMax", values.hoursInDayMax);
    put(u"hoursBetweenShiftMin", values.hoursBetweenShiftMin);
    return object;
}

// Turns a destroyed cache into a cancellation. Call it anew after each wait, since the cache may
// go while a coroutine is suspended.
KVDataCache &vxqModelCache(const QPointer<KVDataCache> &cache)
{
    if (!cache)
        throw CancellationError();
    return *cache;
}

} // namespace

QDate AvailabilityEntry::effectiveDay() const
{
    // An entry without a date yields an invalid QDate, which callers must test before comparing.
    if (!dto.effectiveDate)
        return {};
    return QDate(int(dto.effectiveDate->year), int(dto.effectiveDate->month), int(dto.effectiveDate->day));
}

VXQAvailabilityModel::VXQAvailabilityModel(
    QPointer<KVDataCache> cache, std::shared_ptr<AuthorizationProtocol> auth, ProfileCreated profileCreated)
    : m_cache(std::move(cache)), m_auth(std::move(auth)), m_profileCreated(std::move(profileCreated))
{
}

VXQAvailabilityModel::~VXQAvailabilityModel() = default;

// The model is passed weakly and locked anew after the waits, so a running load does not keep it
// alive.
QCoro::Task<void> VXQAvailabilityModel::load(std::weak_ptr<VXQAvailabilityModel> model, KVDataCacheRefreshPolicy policy)
{
    QPointer<KVDataCache> cache = lockOrCancel(model)->m_cache;
    const bool cutOffAllowed = lockOrCancel(model)->m_auth->hasClientPermission(KV_PERM::effectiveDateAvailability);
    auto loading = vxqModelCache(cache).vxqAvailabilityLoadWithRefresh(policy);
    const KVDataCacheLoadResult loaded = co_await std::move(loading);
    std::exception_ptr error = loaded.failed() ? loaded.error : nullptr;
    // Below, a null error means success, so a failure that came without an exception needs one
    // made for it.
    if (loaded.failed() && !error)
        error = std::make_exception_ptr(std::runtime_error("The availability could not be loaded."));
    std::optional<QDateTime> cutOff;
    // The cut-off is asked for only after a good load and only with the permission; otherwise it
    // stays empty.
    if (!error && cutOffAllowed) {
        try {
            auto asking = vxqModelCache(cache).vxqAvailabilityCutOffDate();
            const std::optional<Instant> date = co_await std::move(asking);
            if (date) {
                cutOff = QDateTime::fromMSecsSinceEpoch(qint64(date->secondsSince1970 * 1000.0), QTimeZone::utc());
                // A bare day (read as midnight UTC) is that day from its start in the server's calendar.
                if (cutOff->time() == QTime(0, 0))
                    cutOff = QDateTime(cutOff->date(), QTime(0, 0), availability::serverTimeZone());
            }
        } catch (const CancellationError &) {
            // A cancellation leaves at once and the model stays untouched; other failures are
            // kept, so that the entries are still processed first.
            throw;
        } catch (...) {
            error = std::current_exception();
        }
    }
    const auto self = lockOrCancel(model);
    // Runs after a failure too, so the lists show whatever the cache still holds. The error is
    // rethrown only once lists and cut-off are updated, and a failed load clears the cut-off.
    self->processData();
    self->m_cutOff = error ? std::nullopt : cutOff;
    if (error)
        std::rethrow_exception(error);
}

void VXQAvailabilityModel::processData()
{
    if (!m_cache)
        return;
    const auto held = m_cache->vxqAvailability();
    // Nothing held is handled like an empty list and leads to the placeholder.
    if (!held)
        return processEntries({}, {});
    processEntries(held->entries.value_or(std::vector<older::VXQAvailabilityEntryDTO>{}), held->managers);
}

void VXQAvailabilityModel::processEntries(
    const std::vector<older::VXQAvailabilityEntryDTO> &entries, std::vector<older::KVVXQApprovalManagerDTO> managers)
{
    std::vector<older::VXQAvailabilityEntryDTO> kept;
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(kept),
        [](const auto &e) { return e.approvalStatus != older::VXQAvailabilityEntryDTO::leftOutStatus; });
    // Tested after the filter: a list holding only left-out entries gets the placeholder as well.
    if (kept.empty()) {
        // Nothing in force yet: one placeholder, every day available.
        auto placeholder = older::VXQAvailabilityEntryDTO::initFakeWithRanges({});
        placeholder.employeeId = m_auth ? std::optional<std::int64_t>(m_auth->userId()) : std::nullopt;
        placeholder.clientId = m_auth ? std::optional<std::int64_t>(m_auth->clientId()) : std::nullopt;
        // Dated from the day the profile was made, as the device reads that moment.
        if (const std::optional<Instant> created = m_profileCreated ? m_profileCreated() : std::nullopt) {
            const QDate day
                = QDateTime::fromMSecsSinceEpoch(qint64(created->secondsSince1970 * 1000.0), deviceQTimeZone()).date();
            placeholder.effectiveDate = SimpleDate::initFromDate(day.month(), day.day(), day.year());
        }
        // Goes through displayed like a real entry, so it has a key; its empty ranges mean
        // available on every weekday.
        m_saved = {displayed(placeholder)};
        m_working = m_saved;
        return;
    }
    // Arriving entries end a running edit: both lists are replaced below, and anything not yet
    // sent is lost.
    m_editMode = false;
    std::stable_sort(kept.begin(), kept.end(), [](const auto &a, const auto &b) { return a.compare(b) < 0; });
    std::stable_sort(managers.begin(), managers.end(),
        [](const auto &a, const auto &b) { return a.fullName().compare(b.fullName(), Qt::CaseInsensitive) < 0; });
    m_managers = std::move(managers);
    m_saved.clear();
    for (auto &entry : kept)
        m_saved.push_back(displayed(entry));
    m_working = m_saved;
}

AvailabilityEntry VXQAvailabilityModel::displayed(older::VXQAvailabilityEntryDTO dto)
{
    AvailabilityEntry entry;
    // Cached ranges are available times and the screen shows unavailable ones. This must happen
    // exactly once per entry, as a second inversion would restore the original.
    dto.ranges = availability::invertedRanges(dto.ranges);
    if (dto.threshold)
        entry.threshold = vxqModelThreshold(*dto.threshold);
    entry.dto = std::move(dto);
    // Keys keep counting across reloads, so a key remembered from before a reload matches no entry
    // afterwards.
    entry.key = m_nextKey++;
    return entry;
}

void VXQAvailabilityModel::setEditMode(bool editMode)
{
    m_editMode = editMode;
    // Leaving edit mode discards added, changed and removed entries by copying the saved list over
    // them.
    if (!editMode)
        m_working = m_saved;
}

const std::vector<AvailabilityEntry> &VXQAvailabilityModel::availabilityList() const
{
    // Returns a reference to one of two members, so fetch it again after the mode changes or
    // entries are reloaded.
    return m_editMode ? m_working : m_saved;
}

std::vector<QDate> VXQAvailabilityModel::effectiveDates() const
{
    std::vector<QDate> dates;
    // Reads the working list in either mode. Undated entries add an invalid date, so positions
    // still match that list.
    for (const AvailabilityEntry &entry : m_working)
        dates.push_back(entry.effectiveDay());
    return dates;
}

bool VXQAvailabilityModel::shouldShowDeleteButton(const AvailabilityEntry &entry) const
{
    const bool inSaved
        = std::any_of(m_saved.begin(), m_saved.end(), [&](const AvailabilityEntry &e) { return e.key == entry.key; });
    const bool first = !m_saved.empty() && m_saved.front().key == entry.key;
    // While editing, or for a pending entry, only one missing from the saved list can be deleted;
    // otherwise any saved one but the first. With A and B saved, neither pending, and C just
    // added, editing offers C and viewing offers B.
    if (m_editMode || entry.isPending())
        return !inSaved && !first;
    return inSaved && !first;
}

availability::ThresholdValues VXQAvailabilityModel::defaultThreshold(QDate day) const
{
    availability::ThresholdValues threshold;
    for (const AvailabilityEntry &entry : availabilityList()) {
        if (entry.dto.approvalStatus != older::VXQAvailabilityEntryDTO::approvedStatus || entry.dto.isFake)
            continue;
        // A later match overwrites an earlier one, so the result depends on the list order. With
        // approved entries of 1 March and 1 May in that order, 15 April gets the March thresholds.
        // No match leaves all limits empty.
        if (entry.effectiveDay().isValid() && entry.effectiveDay() <= day && entry.threshold)
            threshold = *entry.threshold;
    }
    return threshold;
}

std::optional<QDateTime> VXQAvailabilityModel::dataLoadDate() const
{
    if (!m_cache)
        return std::nullopt;
    const auto at = m_cache->lastRefresh(DataCacheKey::vxqAvailability);
    if (!at)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(qint64(at->secondsSince1970 * 1000.0), QTimeZone::utc());
}

bool VXQAvailabilityModel::isDataStale(const QDateTime &now) const
{
    const auto loaded = dataLoadDate();
    // Never loaded counts as stale. The limit itself is still fresh: 300 seconds pass, 301 do not.
    return !loaded || loaded->secsTo(now) > vxqModelStaleSeconds;
}

int VXQAvailabilityModel::addEntry(QDate day, bool startsUnavailable, bool withThreshold)
{
    AvailabilityEntry entry;
    entry.dto.effectiveDate = SimpleDate::initFromDate(day.month(), day.day(), day.year());
    // Already in display form, so these ranges skip displayed; an empty list means available every
    // day.
    entry.dto.ranges = startsUnavailable ? availability::unavailableWeek() : std::vector<AvailabilityRangeEntryDTO>{};
    entry.dto.employeeId = m_auth ? std::optional<std::int64_t>(m_auth->userId()) : std::nullopt;
    entry.dto.clientId = m_auth ? std::optional<std::int64_t>(m_auth->clientId()) : std::nullopt;
    // Runs before edit mode is switched on, so the first entry added takes its default from the
    // saved list.
    if (withThreshold)
        entry.threshold = defaultThreshold(day);
    entry.key = m_nextKey++;
    // Kept aside because the entry is moved into the list and then sorted to an unknown place; the
    // key finds its index again. Growing and sorting the list also makes pointers from
    // workingEntry unusable.
    const std::uint64_t key = entry.key;
    m_editMode = true;
    m_working.push_back(std::move(entry));
    std::stable_sort(m_working.begin(), m_working.end(),
        [](const AvailabilityEntry &a, const AvailabilityEntry &b) { return a.dto.compare(b.dto) < 0; });
    const auto at = std::find_if(m_working.begin(), m_working.end(), [key](const auto &e) { return e.key == key; });
    return int(at - m_working.begin());
}

AvailabilityEntry *VXQAvailabilityModel::workingEntry(std::uint64_t key)
{
    const auto at = std::find_if(m_working.begin(), m_working.end(), [key](const auto &e) { return e.key == key; });
    // Points into the working list: valid until that list changes, and null for an unknown key.
    return at == m_working.end() ? nullptr : &*at;
}

older::JSONArray VXQAvailabilityModel::batchBody(const std::vector<AvailabilityEntry> &entries)
{
    older::JSONArray objects;
    for (const AvailabilityEntry &entry : entries) {
        older::VXQAvailabilityEntryDTO sent = entry.dto;
        // Back to available times, on a copy, so the displayed entry keeps its unavailable ones.
        sent.ranges = availability::invertedRanges(sent.ranges);
        sent.threshold.reset();
        if (sent.reason)
            sent.reason = sent.reason->trimmed();
        older::JSONObject object = older::KVMappedModel::JSONDictionaryFromModel(sent);
        // Removed even though the field was reset, so an entry without thresholds sends no such
        // key at all.
        object.remove(QStringLiteral("threshold"));
        // A new entry's thresholds are its own: none of an earlier entry's server keys go with them.
        if (entry.threshold)
            object.insert(QStringLiteral("threshold"), older::JSONValue(vxqModelThresholdJSON(*entry.threshold)));
        objects.push_back(older::JSONValue(std::move(object)));
    }
    return older::KVMappedModel::createJSONBodyFromObjects(
        objects, {QStringLiteral("id"), QStringLiteral("availabilityCalendarId"), QStringLiteral("approvalStatus")});
}

QCoro::Task<std::vector<older::VXQAvailabilityEntryDTO>> VXQAvailabilityModel::createAvailability(
    std::vector<AvailabilityEntry> entries) const
{
    // The cache pointer is copied and the entries are taken by value, so nothing of the model is
    // read after the wait.
    QPointer<KVDataCache> cache = m_cache;
    older::JSONValue body(batchBody(entries));
    auto sending = vxqModelCache(cache).vxqCreateAvailability(std::move(body));
    auto created = co_await std::move(sending);
    co_return created;
}

QCoro::Task<void> VXQAvailabilityModel::deleteAvailability(AvailabilityEntry entry)
{
    // In edit mode the entry is only taken off the working list and no request is made; leaving
    // edit mode without sending brings a saved one back.
    if (m_editMode) {
        std::erase_if(m_working, [&](const AvailabilityEntry &e) { return e.key == entry.key; });
        co_return;
    }
    QPointer<KVDataCache> cache = m_cache;
    auto deleting = vxqModelCache(cache).vxqDeleteEffectiveDate(entry.dto);
    // Neither list is changed here, so the deleted entry stays in them until the cache's entries
    // are processed again.
    co_await std::move(deleting);
}

QCoro::Task<void> VXQAvailabilityModel::cancelAvailability(AvailabilityEntry entry) const
{
    QPointer<KVDataCache> cache = m_cache;
    // Goes to the cache in either mode and, like the delete request, leaves both lists as they
    // are.
    auto cancelling = vxqModelCache(cache).vxqCancelEffectiveDate(entry.dto);
    co_await std::move(cancelling);
}

} // namespace kv
