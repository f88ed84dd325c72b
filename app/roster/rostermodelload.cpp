// The four-phase roster load: every sub-load starts at once, the phases' results are awaited in a
// fixed order, assembled in one step and published on the model's thread.

#include "roster/rostermodel.h"

#include "dto/account/clientinfodto.h"
#include "dto/account/employeeinfodto.h"
#include "dto/account/kvperm.h"
#include "dto/calendar/storedates.h"
#include "dto/rules/breakruleemployeemapping.h"
#include "dto/rules/breakruleset.h"
#include "dto/rules/shiftbreakdto.h"
#include "dto/schedule/shiftsfilterdto.h"
#include "roster/rosterassembly.h"
#include "roster/rostermodel_p.h"

#include <QCoro/QCoroTask>
#include <QMetaObject>
#include <QThread>

namespace kv {

// Named, not anonymous: the coroutine frames of the load hold these types.
namespace rosterload {

using Core = std::shared_ptr<const RosterModelCore>;

/** A finished sub-load: its value or its error. */
template <class T> struct LoadOutcome {
    std::optional<T> value;
    std::exception_ptr error;
};

/** Awaits a started sub-load to its end; the error is kept, not thrown. */
template <class T> QCoro::Task<LoadOutcome<T>> settled(QCoro::Task<T> load)
{
    LoadOutcome<T> outcome;
    try {
        T value = co_await std::move(load);
        outcome.value.emplace(std::move(value));
    } catch (...) {
        outcome.error = std::current_exception();
    }
    co_return outcome;
}

/** The value of a settled sub-load; its error when it failed. */
template <class T> T valueOrThrow(LoadOutcome<T> &outcome)
{
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    return std::move(*outcome.value);
}

// ---- foundation

QCoro::Task<ScheduleConfigDTOPtr> loadConfigPart(std::shared_ptr<ClientCacheLayerProtocol> layer, RefreshPolicy policy)
{
    if (!layer)
        co_return ScheduleConfigDTOPtr();
    auto pending = layer->loadScheduleConfig(policy);
    ScheduleConfigDTOPtr config = co_await std::move(pending);
    co_return config;
}

QCoro::Task<std::optional<std::vector<EmployeeDTOPtr>>> loadRosterEmployeesPart(
    std::shared_ptr<ClientCacheLayerProtocol> layer, RefreshPolicy policy)
{
    if (!layer)
        co_return std::nullopt;
    // The inactive employees come straight from the server; the active ones through the cache.
    auto pendingInactive = layer->service().provider().asyncRequest<std::optional<std::vector<EmployeeDTOPtr>>>(
        ClientTarget::employees(false));
    std::optional<std::vector<EmployeeDTOPtr>> inactive = co_await std::move(pendingInactive);
    auto pending = layer->loadScheduleEmployees(policy);
    std::vector<EmployeeDTOPtr> employees = co_await std::move(pending);
    if (inactive)
        employees.insert(employees.end(), inactive->begin(), inactive->end());
    co_return std::optional(std::move(employees));
}

QCoro::Task<std::optional<std::vector<ShiftDTOPtr>>> loadWeekShiftsPart(
    Core core, RefreshPolicy policy, Instant day, std::int64_t employeeId)
{
    const auto weekStart = core->auth ? core->auth->workWeekStart(day) : std::nullopt;
    const auto weekEnd = core->auth ? core->auth->workWeekEnd(day) : std::nullopt;
    const auto range = ShiftsCacheLayer::validatedQueryParamDateTime(weekStart, weekEnd, core->clientTimeZoneName);
    auto pending = core->shiftsCache->loadRosterEmployeeShifts(policy, range.first, range.second, employeeId);
    std::vector<ShiftDTOPtr> shifts = co_await std::move(pending);
    co_return std::optional(std::move(shifts));
}

QCoro::Task<std::optional<std::vector<UserJobDTO>>> loadUserJobsPart(
    std::shared_ptr<ClientCacheLayerProtocol> layer, RefreshPolicy policy)
{
    if (!layer)
        co_return std::nullopt;
    auto pending = layer->loadUserJobs(policy);
    std::vector<UserJobDTO> jobs = co_await std::move(pending);
    co_return std::optional(std::move(jobs));
}

QCoro::Task<std::optional<std::vector<UserJobEffectiveDatesDTOPtr>>> loadJobDatesPart(
    Core core, std::shared_ptr<ClientCacheLayerProtocol> layer, RefreshPolicy policy, QString from, QString to)
{
    const auto session = core->authCache.lock();
    const auto info = session ? session->clientInfo() : std::nullopt;
    if (!info || !info->settings || !info->settings->effectiveDatePrimaryJob())
        co_return std::optional(std::vector<UserJobEffectiveDatesDTOPtr>());
    if (!layer)
        co_return std::nullopt;
    auto pending = layer->loadUserJobsEffectiveDates(policy, from, to);
    std::vector<UserJobEffectiveDatesDTOPtr> dates = co_await std::move(pending);
    co_return std::optional(std::move(dates));
}

QCoro::Task<ScheduleWeekStatusDTO> loadWeekStatusPart(Core core, QString day)
{
    auto pending = core->schedulingService.provider().asyncRequest<ScheduleWeekStatusDTO>(
        SchedulingTarget::schedulesStatus(day));
    ScheduleWeekStatusDTO week = co_await std::move(pending);
    co_return week;
}

QCoro::Task<RosterPhaseResults::Foundation> foundationPhase(
    Core core, RefreshPolicy policy, std::optional<Instant> start, std::pair<QString, QString> jobDates)
{
    const auto clients = core->clientsCache.lock();
    // The week of the day shown, also when no day was given: the week's hours need all of it.
    const Instant day = start.value_or(Instant::now());
    auto config = settled(loadConfigPart(clients, policy));
    auto employees = settled(loadRosterEmployeesPart(clients, policy));
    auto week = settled(loadWeekShiftsPart(core, policy, day, -1));
    auto jobs = settled(loadUserJobsPart(clients, policy));
    auto dates = settled(loadJobDatesPart(core, clients, policy, jobDates.first, jobDates.second));
    auto status = settled(loadWeekStatusPart(core, core->storeDay(start)));

    auto configDone = co_await std::move(config);
    auto employeesDone = co_await std::move(employees);
    auto weekDone = co_await std::move(week);
    auto jobsDone = co_await std::move(jobs);
    auto datesDone = co_await std::move(dates);
    auto statusDone = co_await std::move(status);

    RosterPhaseResults::Foundation out;
    out.scheduleConfig = valueOrThrow(configDone);
    out.rosterEmployees = valueOrThrow(employeesDone);
    out.rosterWeekSchedule = valueOrThrow(weekDone);
    out.userJobs = valueOrThrow(jobsDone);
    out.userJobEffectiveDates = valueOrThrow(datesDone);
    out.weekScheduleStatus = valueOrThrow(statusDone);
    co_return out;
}

// ---- features

QCoro::Task<std::vector<AvailabilityEntryDTO>> loadAvailabilityPart(Core core, QString day)
{
    auto pending = core->availabilityService.provider().asyncRequest<std::vector<AvailabilityEntryDTO>>(
        AvailabilityTarget::availabilityCalendar(day, day));
    std::vector<AvailabilityEntryDTO> entries = co_await std::move(pending);
    co_return entries;
}

QCoro::Task<std::optional<std::vector<ClientDayNotePtr>>> loadDayNotesPart(Core core, QString day)
{
    if (!core->facadeGrantsEmployee(KV_PERM::perm400))
        co_return std::nullopt;
    const std::int64_t store = core->auth->clientId();
    auto pending = core->dayNotesService.provider().asyncRequest<std::optional<std::vector<ClientDayNotePtr>>>(
        DayNotesTarget::dayNotes(store, day, day));
    std::optional<std::vector<ClientDayNotePtr>> notes = co_await std::move(pending);
    co_return notes;
}

QCoro::Task<std::optional<std::vector<WeekHoursReportDTOPtr>>> loadHoursReportPart(
    Core core, RefreshPolicy policy, QString day)
{
    const auto session = core->authCache.lock();
    const auto info = session ? session->clientInfo() : std::nullopt;
    if (!core->facadeGrantsEmployee(KV_PERM::perm400) || !info
        || (info->settings && info->settings->scheduledHoursInMobileRosterReport()))
        co_return std::nullopt;
    auto pending = core->shiftsCache->loadWeekHoursReport(policy, day);
    std::vector<WeekHoursReportDTOPtr> report = co_await std::move(pending);
    co_return std::optional(std::move(report));
}

QCoro::Task<std::optional<std::vector<VoluntaryStandbyListDTO>>> loadStandbyPart(
    Core core, std::shared_ptr<EmployeeCacheLayerProtocol> layer, RefreshPolicy policy)
{
    if (!core->facadeGrantsClient(KV_PERM::perm190) || !layer)
        co_return std::nullopt;
    auto pending = layer->loadVoluntaryStandbyList(policy);
    std::vector<VoluntaryStandbyListDTO> list = co_await std::move(pending);
    co_return std::optional(std::move(list));
}

QCoro::Task<std::vector<ShiftNoteDTOPtr>> loadShiftNotesPart(Core core, RefreshPolicy policy, QString day)
{
    auto pending = core->shiftsCache->loadShiftNotes(policy, day);
    std::vector<ShiftNoteDTOPtr> notes = co_await std::move(pending);
    co_return notes;
}

QCoro::Task<std::vector<std::int64_t>> loadHiddenPeersPart(
    Core core, std::shared_ptr<EmployeeCacheLayerProtocol> layer, RefreshPolicy policy)
{
    if (!layer || !core->sessionGrantsClient(KV_PERM::perm392) || core->sessionGrantsEmployee(KV_PERM::perm400))
        co_return std::vector<std::int64_t>();
    auto pending = layer->loadHiddenPeers(policy);
    std::vector<std::int64_t> peers = co_await std::move(pending);
    co_return peers;
}

QCoro::Task<std::optional<PreConsentDTO>> loadPreConsentPart(Core core)
{
    if (!core->sessionGrantsClient(KV_PERM::perm5011))
        co_return std::nullopt;
    try {
        auto pending = core->preConsentService.provider().asyncRequest<std::optional<PreConsentDTO>>(
            PreConsentTarget::currentDayConsents());
        std::optional<PreConsentDTO> answers = co_await std::move(pending);
        co_return answers;
    } catch (...) {
        co_return std::nullopt; // a roster without pre-consent marks is still a roster
    }
}

QCoro::Task<std::optional<RosterRequiredEmployees>> loadRequiredEmployeesPart(
    Core core, std::shared_ptr<EmployeeCacheLayerProtocol> layer, QString weekStart)
{
    if (!core->authCache.lock())
        co_return std::nullopt;
    using Source = RosterRequiredEmployees::Source;
    std::optional<Source> source;
    if (core->sessionGrantsClient(KV_PERM::perm396))
        source = Source::regularSchedule;
    else if (core->sessionGrantsClient(KV_PERM::perm397))
        source = Source::GFE;
    if (!source)
        co_return std::nullopt;
    RosterRequiredEmployees required{{}, *source};
    if (!layer)
        co_return required;
    try {
        auto pending = *source == Source::regularSchedule ? layer->loadRequireRegularScheduleEmployees(weekStart)
                                                          : layer->loadRequireGFEEmployees(weekStart);
        std::vector<std::int64_t> ids = co_await std::move(pending);
        required.employeeIds = std::move(ids);
    } catch (...) {
        // Without the list nobody is marked; the roster itself stays usable.
    }
    co_return required;
}

QCoro::Task<RosterPhaseResults::Features> featuresPhase(Core core, RefreshPolicy policy, std::optional<Instant> start)
{
    const auto staff = core->employeeCache.lock();
    const QString day = core->storeDay(start);
    auto availability = settled(loadAvailabilityPart(core, day));
    auto dayNotes = settled(loadDayNotesPart(core, day));
    auto hours = settled(loadHoursReportPart(core, policy, day));
    auto standby = settled(loadStandbyPart(core, staff, policy));
    auto notes = settled(loadShiftNotesPart(core, policy, day));
    auto peers = settled(loadHiddenPeersPart(core, staff, policy));
    auto preConsent = settled(loadPreConsentPart(core));
    auto required = settled(loadRequiredEmployeesPart(core, staff, day));

    auto availabilityDone = co_await std::move(availability);
    auto dayNotesDone = co_await std::move(dayNotes);
    auto hoursDone = co_await std::move(hours);
    auto standbyDone = co_await std::move(standby);
    auto notesDone = co_await std::move(notes);
    auto peersDone = co_await std::move(peers);
    auto preConsentDone = co_await std::move(preConsent);
    auto requiredDone = co_await std::move(required);

    RosterPhaseResults::Features out;
    out.availabilityCalendar = valueOrThrow(availabilityDone);
    out.rosterDayNotes = valueOrThrow(dayNotesDone);
    out.hoursReport = valueOrThrow(hoursDone);
    out.voluntaryStandbyList = valueOrThrow(standbyDone);
    out.shiftNotes = valueOrThrow(notesDone);
    out.hiddenPeers = valueOrThrow(peersDone);
    out.preConsentData = valueOrThrow(preConsentDone);
    out.requiredEmployees = valueOrThrow(requiredDone);
    co_return out;
}

// ---- meal and break

using RuleSetAndBreaks
    = std::pair<std::shared_ptr<const BreakRuleSet>, std::optional<std::vector<std::shared_ptr<const ShiftBreakDTO>>>>;

QCoro::Task<RuleSetAndBreaks> loadRuleSetPart(Core core, std::shared_ptr<ClientCacheLayerProtocol> layer,
    RefreshPolicy policy, std::optional<QString> dateInWorkWeek)
{
    if (!layer)
        co_return RuleSetAndBreaks{};
    std::shared_ptr<const BreakRuleSet> ruleSet;
    try {
        auto pending = layer->loadBreakRuleSet(policy);
        ruleSet = co_await std::move(pending);
    } catch (...) {
        co_return RuleSetAndBreaks{}; // no rule set: the roster shows no plans
    }
    if (!ruleSet || !ruleSet->applyToShifts())
        co_return RuleSetAndBreaks{ruleSet, std::nullopt};
    auto planned = core->shiftsCache->loadMBPShiftMapping(policy, dateInWorkWeek);
    std::vector<std::shared_ptr<const ShiftBreakDTO>> breaks = co_await std::move(planned);
    co_return RuleSetAndBreaks{ruleSet, std::optional(std::move(breaks))};
}

QCoro::Task<std::optional<std::vector<std::shared_ptr<const BreakRuleEmployeeMapping>>>> loadRuleMappingPart(
    std::shared_ptr<ClientCacheLayerProtocol> layer, RefreshPolicy policy)
{
    if (!layer)
        co_return std::nullopt;
    auto pending = layer->loadBreakRuleSetEmpMapping(policy);
    auto mapping = co_await std::move(pending);
    co_return mapping;
}

QCoro::Task<SpecialPayTemplateDTOPtr> loadSpecialPayPart(
    std::shared_ptr<ClientCacheLayerProtocol> layer, RefreshPolicy policy)
{
    if (!layer)
        co_return SpecialPayTemplateDTOPtr();
    try {
        auto pending = layer->loadSpecialPayTemplate(policy);
        SpecialPayTemplateDTOPtr specialPay = co_await std::move(pending);
        co_return specialPay;
    } catch (...) {
        co_return SpecialPayTemplateDTOPtr(); // the special-pay warning is then not offered
    }
}

QCoro::Task<std::optional<std::vector<std::int64_t>>> loadInactivationPart(
    std::shared_ptr<EmployeeCacheLayerProtocol> layer, RefreshPolicy policy)
{
    if (!layer)
        co_return std::nullopt;
    auto pending = layer->loadScheduleInactivation(policy);
    std::vector<std::int64_t> ids = co_await std::move(pending);
    co_return std::optional(std::move(ids));
}

QCoro::Task<std::vector<ShiftEditReasonCodePtr>> loadReasonCodesPart(Core core, RefreshPolicy policy)
{
    auto pending = core->shiftsCache->loadShiftEditsReasonCodes(policy);
    std::vector<ShiftEditReasonCodePtr> codes = co_await std::move(pending);
    co_return codes;
}

QCoro::Task<RosterPhaseResults::MealBreak> mealBreakPhase(Core core, RefreshPolicy policy, QString day)
{
    const auto clients = core->clientsCache.lock();
    const auto staff = core->employeeCache.lock();
    auto ruleSet = settled(loadRuleSetPart(core, clients, policy, day));
    auto mapping = settled(loadRuleMappingPart(clients, policy));
    auto specialPay = settled(loadSpecialPayPart(clients, policy));
    auto inactivation = settled(loadInactivationPart(staff, policy));
    auto codes = settled(loadReasonCodesPart(core, policy));

    auto ruleSetDone = co_await std::move(ruleSet);
    auto mappingDone = co_await std::move(mapping);
    auto specialPayDone = co_await std::move(specialPay);
    auto inactivationDone = co_await std::move(inactivation);
    auto codesDone = co_await std::move(codes);

    RosterPhaseResults::MealBreak out;
    std::tie(out.breakRuleSet, out.shiftBreaks) = valueOrThrow(ruleSetDone);
    out.breakRuleSetEmpMapping = valueOrThrow(mappingDone);
    out.specialPayTemplate = valueOrThrow(specialPayDone);
    out.scheduleInactivation = valueOrThrow(inactivationDone);
    out.shiftEditsReasonCodes = valueOrThrow(codesDone);
    co_return out;
}

// ---- wellness

QCoro::Task<std::optional<std::map<QString, WellnessAssessmentDTOPtr>>> loadWellnessAnswersPart(
    std::shared_ptr<WellnessSurveyCacheLayer> layer, bool asked, Instant from, Instant to)
{
    if (!asked || !layer)
        co_return std::nullopt;
    auto pending = layer->loadWellnessAssessment(RefreshPolicy::reload, from, to);
    auto answers = co_await std::move(pending);
    co_return std::optional(std::move(answers));
}

QCoro::Task<std::optional<std::vector<std::int64_t>>> loadNoConsentPart(
    std::shared_ptr<WellnessSurveyCacheLayer> layer, bool asked)
{
    if (!asked || !layer)
        co_return std::nullopt;
    auto pending = layer->loadWellnessAssessment(RefreshPolicy::reload);
    std::vector<std::int64_t> ids = co_await std::move(pending);
    co_return std::optional(std::move(ids));
}

QCoro::Task<RosterPhaseResults::Wellness> wellnessPhase(Core core, Instant wellnessDay)
{
    const auto session = core->authCache.lock();
    const auto info = session ? session->clientInfo() : std::nullopt;
    const bool asked = session && session->hasEmployee(KV_PERM::perm400) && info && info->settings
        && info->settings->showCovid19Survey() && core->wellnessCache;
    // One store day, never in the future: a day after today asks for today's answers.
    const Instant today = midnight(todayAtClient(core->clientTimeZoneName), core->clientTimeZoneName);
    Instant from = midnight(wellnessDay, core->clientTimeZoneName);
    if (from > today)
        from = today;
    const Instant to = core->cal.adding(CalendarComponent::day, 1, from).value_or(from);

    auto answers = settled(loadWellnessAnswersPart(core->wellnessCache, asked, from, to));
    auto noConsent = settled(loadNoConsentPart(core->wellnessCache, asked));
    auto answersDone = co_await std::move(answers);
    auto noConsentDone = co_await std::move(noConsent);

    RosterPhaseResults::Wellness out;
    out.wellnessAssessment = valueOrThrow(answersDone);
    out.wellnessAssessmentNoConsent = valueOrThrow(noConsentDone);
    co_return out;
}

} // namespace rosterload

QCoro::Task<void> RosterModel::loadRosterData(
    RefreshPolicy policy, std::optional<Instant> start, std::optional<Instant>)
{
    setSelectedDate(start);
    const std::uint64_t generation = ++m_loadGeneration;
    return runLoad(QPointer<RosterModel>(this), m_core, generation, policy, start);
}

QCoro::Task<void> RosterModel::runLoad(QPointer<RosterModel> model, std::shared_ptr<RosterModelCore> core,
    std::uint64_t generation, RefreshPolicy policy, std::optional<Instant> start)
{
    const Instant now = Instant::now();
    const QString dateParam = core->storeDay(start.value_or(now));

    // Everything the assembly reads of the model is taken now, with the day this load selected.
    RosterAssemblyContext context;
    context.dateParam = dateParam;
    context.timeZoneName = core->clientTimeZoneName;
    context.selectedDate = start;
    context.selectedDateString = model->selectedDateString();
    context.day = start.value_or(now);
    context.workWeekStart = core->auth ? core->auth->workWeekStart(context.day) : std::nullopt;
    const auto session = core->authCache.lock();
    const auto info = session ? session->clientInfo() : std::nullopt;
    if (info && info->employeeInfo)
        context.signedInUserId = info->employeeInfo->userID;
    context.clientId = core->auth ? core->auth->clientId() : 0;
    context.isJobScheduleMappingAllowed = core->facadeGrantsClient(KV_PERM::perm328);
    context.assignsWellness = session && session->hasEmployee(KV_PERM::perm400);
    context.storeShowsScheduledHours
        = !info || (info->settings && info->settings->scheduledHoursInMobileRosterReport());
    context.showsEndTime = core->facadeGrantsEmployee(KV_PERM::perm152) || core->facadeGrantsEmployee(KV_PERM::perm400);
    context.emptyVM = model->emptyVM();
    const std::pair<QString, QString> jobDates = model->dateQuery(start, 119);

    using namespace rosterload;
    auto foundation = settled(foundationPhase(core, policy, start, jobDates));
    auto features = settled(featuresPhase(core, policy, start));
    auto mbp = settled(mealBreakPhase(core, policy, dateParam));
    auto wellness = settled(wellnessPhase(core, start.value_or(now)));

    auto foundationDone = co_await std::move(foundation);
    auto featuresDone = co_await std::move(features);
    auto mbpDone = co_await std::move(mbp);
    auto wellnessDone = co_await std::move(wellness);

    RosterPhaseResults results;
    results.foundation = valueOrThrow(foundationDone);
    results.features = valueOrThrow(featuresDone);
    results.mbp = valueOrThrow(mbpDone);
    results.wellness = valueOrThrow(wellnessDone);

    // A model gone meanwhile, or a load started after this one, makes this result stale.
    if (!model || model->m_loadGeneration != generation)
        co_return;
    // The filter as stored when the phases are done.
    context.filter = core->shiftsCache->shiftsFilter().storedValue();
    std::shared_ptr<const RosterData> data = assembleRoster(std::move(results), context);
    if (!data)
        co_return; // a load without configuration, staff, shifts or jobs leaves the last picture
    QMetaObject::invokeMethod(
        model.data(),
        [model, data, generation]() mutable {
            if (model)
                model->publish(std::move(data), generation);
        },
        Qt::AutoConnection);
}

void RosterModel::loadRosterData(RefreshPolicy policy, std::optional<Instant> start, std::optional<Instant> end,
    std::function<void(std::exception_ptr)> completion)
{
    struct Runner {
        static QCoro::Task<void> run(
            QCoro::Task<void> load, QPointer<QObject> context, std::function<void(std::exception_ptr)> done)
        {
            std::exception_ptr error;
            try {
                co_await std::move(load);
            } catch (...) {
                error = std::current_exception();
            }
            if (!done)
                co_return;
            if (context && QThread::currentThread() != context->thread())
                QMetaObject::invokeMethod(
                    context.data(), [done, error] { done(error); }, Qt::QueuedConnection);
            else
                done(error);
        }
    };
    auto load = loadRosterData(policy, start, end);
    (void)Runner::run(std::move(load), QPointer<QObject>(this), std::move(completion));
}

} // namespace kv
