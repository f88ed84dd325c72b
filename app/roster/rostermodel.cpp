/*
 * Answers the roster screens' immediate questions from two sources: m_data, a read-only snapshot
 * that publish replaces as a whole, and m_core, which holds the session, caches and store
 * formatters. The queries read whichever snapshot is current, so an answer can change once
 * dataChanged has been emitted. Filtering, sectioning, ages and break plans are worked out by free
 * functions in kv; the methods here gather their inputs and settle what happens when one is
 * missing.
 */
#include "roster/rostermodel.h"

#include "dto/account/kvperm.h"
#include "dto/calendar/storedates.h"
#include "dto/schedule/jobdto.h"
#include "dto/schedule/shiftsfilterdto.h"
#include "roster/daypartmatching.h"
#include "roster/employeeassignment.h"
#include "roster/rosterfilter.h"
#include "roster/rostermodel_p.h"
#include "roster/rostersections.h"
#include "roster/schedulepostingrules.h"

#include <algorithm>

namespace kv {

namespace {

// The store zone when the model has no session: the server's own.
const QString sessionlessZone = QStringLiteral("America/Chicago");

// Called once, while the core is built. A session that ends later does not change the zone, and
// the formatters and calendar stay in step with it.
QString zoneOf(const std::weak_ptr<AuthCacheLayer> &authCache)
{
    const auto session = authCache.lock();
    return session ? session->clientTimeZoneName() : sessionlessZone;
}

} // namespace

// m_data starts as an empty snapshot, not null, and publish refuses null, so the other methods
// dereference it unchecked.
RosterModel::RosterModel(std::weak_ptr<AuthCacheLayer> authCache, std::shared_ptr<AuthorizationProtocol> auth,
    const NetworkEnvironment &network, QObject *parent)
    : QObject(parent)
    , m_core(std::make_shared<RosterModelCore>(authCache, std::move(auth), network, zoneOf(authCache)))
    , m_data(std::make_shared<const RosterData>())
    , m_emptyVM(EmptyListViewModel::roster())
{
}

RosterModel::~RosterModel() = default;

const QString &RosterModel::clientTimeZoneName() const
{
    return m_core->clientTimeZoneName;
}

void RosterModel::setSelectedDate(std::optional<Instant> date)
{
    m_selectedDate = date;
    // The text is the store's day, not the UTC one: 03:00 UTC on 2 March 2024 gives "2024-03-01"
    // in America/Chicago.
    m_selectedDateString = date ? std::optional(m_core->dateFmt.string(*date)) : std::nullopt;
}

EWACacheLayer &RosterModel::ewaCache() const
{
    return *m_core->ewaCache;
}

ShiftsCacheLayer &RosterModel::shiftsCache() const
{
    return *m_core->shiftsCache;
}

std::optional<std::vector<ScheduleDTOPtr>> RosterModel::availableSchedules() const
{
    // The kv:: is required here and in the other methods named like their helper: an unqualified
    // name would find the member itself.
    return kv::availableSchedules(m_data->config.get(), m_data->scheduleWeekStatus);
}

bool RosterModel::isFilterApplied() const
{
    const auto filter = m_core->shiftsCache->shiftsFilter().storedValue();
    return filter && !filter->isDefault();
}

std::pair<QString, QString> RosterModel::dateQuery(std::optional<Instant> startDate, int endDateDaysOffset) const
{
    const RosterModelCore &core = *m_core;
    Instant start = startDate.value_or(Instant::now());
    auto end = core.cal.adding(CalendarComponent::day, endDateDaysOffset, start);
    // When the days cannot be added to the given start, both ends restart from now, so the pair
    // never mixes the two origins. If that fails too, the range shrinks to the one day.
    if (!end) {
        start = Instant::now();
        end = core.cal.adding(CalendarComponent::day, endDateDaysOffset, start);
    }
    return {core.dateFmt.string(start), core.dateFmt.string(end.value_or(start))};
}

bool RosterModel::isJobScheduleMappingAllowed() const
{
    return m_core->facadeGrantsClient(KV_PERM::jobScheduleMapping);
}

std::optional<std::int64_t> RosterModel::noticePeriod() const
{
    // Without a live session the answer is none at once. A session that merely lacks the
    // permission still reaches noticePeriodDays, with false.
    if (!m_core->authCache.lock() || !m_data->specialPay)
        return std::nullopt;
    return m_data->specialPay->noticePeriodDays(m_core->sessionGrantsClient(KV_PERM::postedScheduleNoticePeriod));
}

std::optional<std::map<std::int64_t, std::vector<JobDTOPtr>>> RosterModel::scheduleJobMapping() const
{
    if (!m_data->config)
        return std::nullopt;
    // Jobs A, B and C with default schedules 2, 1 and 2 give {1: [B], 2: [A, C]}. A configuration
    // without jobs gives an empty map, which differs from the none returned without a
    // configuration.
    std::map<std::int64_t, std::vector<JobDTOPtr>> mapping;
    for (const JobDTOPtr &job : m_data->config->jobs)
        if (job)
            mapping[job->defaultScheduleID].push_back(job);
    return mapping;
}

std::vector<DayPartDTOPtr> RosterModel::dayPartsDataSource() const
{
    std::vector<DayPartDTOPtr> out;
    if (!m_data->config)
        return out;
    for (const DayPartDTOPtr &dayPart : m_data->config->dayParts) {
        if (!dayPart)
            continue;
        // Tests the day part against the whole day's rows, not the filtered ones. Every row must
        // carry a shiftDTO.
        const auto used = std::any_of(m_data->rosterShifts.begin(), m_data->rosterShifts.end(),
            [&dayPart](const RosterShiftViewModel &row) { return row.shiftDTO->dayPartID == dayPart->dayPartID; });
        if (used)
            out.push_back(dayPart);
    }
    // Pairs compare the hour first, so 9:45 sorts before 10:15 although 45 is the larger minute.
    std::stable_sort(out.begin(), out.end(), [](const DayPartDTOPtr &a, const DayPartDTOPtr &b) {
        return std::pair(a->startTimeHour, a->startTimeMinute) < std::pair(b->startTimeHour, b->startTimeMinute);
    });
    return out;
}

// Passes on the start of the work week holding `date`, not `date` itself, so one week has one
// reference day. Without a facade that start is none, and the helper decides what follows.
std::optional<int> RosterModel::ageAtWorkWeekStart(const EmployeeDTO &employee, Instant date) const
{
    const auto weekStart = m_core->auth ? m_core->auth->workWeekStart(date) : std::nullopt;
    return kv::ageAtWorkWeekStart(
        employee.birthDate, weekStart, m_core->clientTimeZoneName, KVDateTimeFormatter::serverTimeZone());
}

bool RosterModel::isMinor(const EmployeeDTO &employee, Instant date) const
{
    return isMinorAt(ageAtWorkWeekStart(employee, date));
}

// Reads the filter stored at the time of the call, so a changed filter takes effect without a new
// load.
std::vector<RosterShiftViewModel> RosterModel::filtered(std::vector<RosterShiftViewModel> rows) const
{
    return kv::filtered(std::move(rows), m_core->shiftsCache->shiftsFilter().storedValue());
}

// The configuration comes from the caller, as the snapshot's may be null, but the day notes still
// come from the snapshot; pass a configuration that belongs to the same picture.
std::vector<RosterListItem> RosterModel::createDataSource(
    std::vector<RosterShiftViewModel> rows, const ScheduleConfigDTO &config) const
{
    return kv::createDataSource(RosterRows(std::move(rows)), config, m_data->dayNotes, m_emptyVM);
}

std::optional<std::vector<RosterShiftViewModel>> RosterModel::defaultShiftVM(const EmployeeDTO &employee) const
{
    const RosterModelCore &core = *m_core;
    const RosterData &data = *m_data;
    // These checks guard the front() calls and the dereferences of config and employees below.
    if (!employee.assignedJobs || employee.assignedJobs->empty() || !employee.assignedSchedules
        || employee.assignedSchedules->empty() || !m_selectedDate || !data.config || !data.employees)
        return std::nullopt;
    const Instant selected = *m_selectedDate;
    // This end serves only to pick the day part. The span still starts at the unrounded selected
    // instant, and the shift's duration is 60 whatever the rounding does.
    const auto periodEnd = core.cal.adding(
        CalendarComponent::minute, 60, rounded(selected, CalendarComponent::minute, 0, core.clientTimeZoneName));
    if (!periodEnd)
        return std::nullopt;
    const DayPartDTOPtr dayPart
        = dayPartFor(data.config->dayParts, TimeSpan{selected, *periodEnd}, core.clientTimeZoneName);
    if (!dayPart)
        return std::nullopt;

    auto shift = std::make_shared<ShiftDTO>();
    shift->operationId = OperationStatusId::created;
    shift->shiftID = 0;
    shift->ownerID = employee.id;
    // Date and time are stored as separate store-zone texts; a selection at 14:05:30 gives
    // startTime "14:05".
    shift->startDate = core.dateFmt.string(selected);
    shift->startTime = core.timeFormatter.string(selected);
    shift->duration = 60;
    shift->jobID = employee.assignedJobs->front()->jobID;
    // roleID takes the id of a schedule, not of a job.
    shift->roleID = employee.assignedSchedules->front()->scheduleID;
    shift->locationID = -1;
    shift->house = employee.id == 0; // the house pseudo-employee of unassigned shifts
    shift->dayPartID = dayPart->dayPartID;
    shift->clientID = core.auth ? core.auth->clientId() : 0;

    std::optional<std::vector<ScheduleStatusDTO>> statuses;
    if (data.scheduleWeekStatus)
        statuses = data.scheduleWeekStatus->statuses;
    // Either permission is enough to show the end time.
    const bool showsEndTime
        = core.facadeGrantsEmployee(KV_PERM::showShiftEndTimes) || core.facadeGrantsEmployee(KV_PERM::rosterAccess);
    return RosterShiftViewModel::instance(
        RosterShiftViewModel::Context{*data.config, *data.employees, statuses, data.preConsentData,
            m_selectedDateString, core.clientTimeZoneName, showsEndTime},
        {shift});
}

void RosterModel::injectMealAndBreakPlanning()
{
    const RosterData &data = *m_data;
    // MealBreakInputs takes the employees by pointer, so a missing list becomes this lasting empty
    // one instead of null.
    static const std::vector<EmployeeDTOPtr> noEmployees;
    kv::injectMealAndBreakPlanning(data.rosterShifts,
        MealBreakInputs{data.mbpRuleSet.get(), data.employees ? &*data.employees : &noEmployees, &data.shiftBreaks,
            m_core->clientTimeZoneName});
}

// With m_loadGeneration at 5, a load that carries 4 is dropped without a signal.
void RosterModel::publish(std::shared_ptr<const RosterData> data, std::uint64_t generation)
{
    // A load started after this one owns the picture now.
    if (generation != m_loadGeneration || !data)
        return;
    // The swap must precede the signal, or listeners would read the old picture. Holders of an
    // earlier snapshot() keep theirs unchanged.
    m_data = std::move(data);
    Q_EMIT dataChanged();
}

// Clears only the remembered ids; m_temporaryIds keeps its state.
void RosterModel::forgetTemporaryIds()
{
    m_justCreatedShiftsIDs.clear();
}

} // namespace kv
