/*
 * Turns a list of shifts into the ones that pass a set of limits, and keeps those limits as JSON
 * under one key of a defaults store. The data source reads and writes the model and swallows
 * coding errors, so a caller sees either a model or none. The filter itself holds the zone name
 * and the configured jobs and schedules; it takes the model per call and changes nothing, so one
 * instance can serve several models. Shifts carry job and schedule names while the model carries
 * ids, so names are looked up in the configuration first.
 */
#include "availableshiftsfilter.h"

#include "models/shift.h"

#include "dto/calendar/storecalendar.h"
#include "dto/schedule/jobdto.h"
#include "dto/schedule/scheduledto.h"
#include "foundation/timezone.h"
#include "mobilecore/util/defaultsstore.h"
#include "mobilecore/util/userdefaults.h"

#include <algorithm>

namespace kv {

namespace {

// Minutes into the store's day of an instant, on the store's wall clock; seconds do not count.
std::optional<int> availableShiftsFilterMinute(const std::optional<Instant> &at, const Calendar &store)
{
    // No instant gives no minute, and the filter then skips the time test that needed it.
    // Otherwise 9:05 in the store gives 9 * 60 + 5 = 545.
    if (!at)
        return std::nullopt;
    return store.component(CalendarComponent::hour, *at) * 60 + store.component(CalendarComponent::minute, *at);
}

// The id of the first configured entry of that name; none without a name or a match.
template <class Entry, class Id>
std::optional<std::int64_t> availableShiftsFilterIdOf(
    const std::vector<std::shared_ptr<const Entry>> &entries, const std::optional<QString> &name, Id id)
{
    if (!name)
        return std::nullopt;
    // Null entries are passed over. The match is exact, case included, and when two entries share
    // a name the earlier one's id stands for both.
    for (const auto &entry : entries)
        if (entry && entry->name == *name)
            return (*entry).*id;
    return std::nullopt;
}

QString availableShiftsFilterKey()
{
    return UserDefaults::keyName(UserDefaults::Keys::availableShiftsFilter);
}

bool availableShiftsFilterHolds(const std::vector<std::int64_t> &ids, std::optional<std::int64_t> id)
{
    // A missing id never counts as held, so a shift whose name is not configured fails a filter
    // that lists ids.
    return id && std::ranges::find(ids, *id) != ids.end();
}

} // namespace

bool AvailableShiftsFilterModel::isEmpty() const
{
    return !isPreApproved && !requiresApproval && startFromOffset == 0 && endByOffset == 0 && jobIds.empty()
        && scheduleIds.empty() && locationNames.empty();
}

const json::Fields<AvailableShiftsFilterModel> &AvailableShiftsFilterModel::jsonFields()
{
    using M = AvailableShiftsFilterModel;
    // Built on the first call and shared afterwards. The names are the stored format: renaming one
    // breaks the match with filters already saved.
    static const json::Fields<M> fields("AvailableShiftsFilterModel",
        {
            json::required("isPreApproved", &M::isPreApproved),
            json::required("requiresApproval", &M::requiresApproval),
            json::required("startFromOffset", &M::startFromOffset),
            json::required("endByOffset", &M::endByOffset),
            json::required("jobIds", &M::jobIds),
            json::required("scheduleIds", &M::scheduleIds),
            json::required("locationNames", &M::locationNames),
        });
    return fields;
}

AvailableShiftsFilterDataSourceProtocol::~AvailableShiftsFilterDataSourceProtocol() = default;

AvailableShiftsFilterDataSource::AvailableShiftsFilterDataSource(DefaultsStore &store) : m_store(&store)
{
}

std::optional<AvailableShiftsFilterModel> AvailableShiftsFilterDataSource::getFilterModel() const
{
    const QVariant stored = m_store->value(availableShiftsFilterKey());
    // An invalid variant means the key is absent, which is kept apart from a stored filter that is
    // empty.
    if (!stored.isValid())
        return std::nullopt;
    try {
        return json::decode<AvailableShiftsFilterModel>(stored.toByteArray());
    } catch (const std::exception &) {
        // Unreadable bytes count as no saved filter; they stay until the next save or purge.
        return std::nullopt;
    }
}

void AvailableShiftsFilterDataSource::save(const AvailableShiftsFilterModel &filterModel)
{
    try {
        m_store->setValue(availableShiftsFilterKey(), json::encode(filterModel));
    } catch (const std::exception &) {
        // The previous filter stays.
    }
}

void AvailableShiftsFilterDataSource::purgeAll()
{
    m_store->remove(availableShiftsFilterKey());
}

AvailableShiftsFilter::AvailableShiftsFilter(const QString &storeZoneName,
    std::vector<std::shared_ptr<const JobDTO>> jobs, std::vector<std::shared_ptr<const ScheduleDTO>> schedules)
    : m_zoneName(storeZoneName), m_jobs(std::move(jobs)), m_schedules(std::move(schedules))
{
}

std::vector<std::shared_ptr<older::Shift>> AvailableShiftsFilter::filter(
    const std::vector<std::shared_ptr<older::Shift>> &availableShifts, const AvailableShiftsFilterModel &model) const
{
    const Calendar store = clientCalendar(m_zoneName);
    // Taken from the calendar rather than from the name again, so the shift's dates and the
    // minutes read from them use one zone.
    const TimeZone shiftZone = store.timeZone();
    std::vector<std::shared_ptr<older::Shift>> out;
    for (const auto &shift : availableShifts) {
        if (!shift)
            continue;
        const bool preApproved = shift->offered || shift->isBulk;
        // The type matters when exactly one flag is set; with both or neither set, this test and
        // the next let both kinds through.
        if (model.isPreApproved && !model.requiresApproval && !preApproved)
            continue;
        if (model.requiresApproval && !model.isPreApproved && preApproved)
            continue;
        const auto start = availableShiftsFilterMinute(shift->startDateClient(shiftZone), store);
        const auto end = availableShiftsFilterMinute(shift->endDateClient(shiftZone), store);
        // The limit itself passes: an offset of 9 gives 540, so a 9:00 start stays and 8:59 goes.
        if (start && *start < model.startFromOffset * 60)
            continue;
        // An offset of 2 gives (24 - 2) * 60 = 1320: an end at 22:00 stays, 22:01 goes. Offset 0
        // gives 1440, which no minute of a day reaches.
        if (end && *end > (24 - model.endByOffset) * 60)
            continue;
        // An empty list sets no limit; it does not mean that nothing is chosen.
        if (!model.jobIds.empty()
            && !availableShiftsFilterHolds(
                model.jobIds, availableShiftsFilterIdOf(m_jobs, shift->jobJob, &JobDTO::jobID)))
            continue;
        if (!model.scheduleIds.empty()
            && !availableShiftsFilterHolds(model.scheduleIds,
                availableShiftsFilterIdOf(m_schedules, shift->scheduleJob, &ScheduleDTO::scheduleID)))
            continue;
        // A shift without a location fails once locations are chosen, while one with an empty text
        // goes by the name "None" and can be chosen under it.
        if (!model.locationNames.empty()) {
            if (!shift->loc)
                continue;
            const QString name = shift->loc->isEmpty() ? QStringLiteral("None") : *shift->loc;
            if (std::ranges::find(model.locationNames, name) == model.locationNames.end())
                continue;
        }
        // The result shares the shift objects with the input; they are not copied.
        out.push_back(shift);
    }
    return out;
}

} // namespace kv
