// The four-phase roster load: every sub-load starts at once, the phases' results are awaited in a
// fixed order, assembled in one step and published on the main thread, where the model lives.
//
// A load holds the model's core weakly and takes it only to start a sub-load: a model destroyed
// while its load waits takes its own cache layers with it, whose loads then end with
// CancellationError and write nothing, and the load itself ends with CancellationError.

#include "roster/rostermodel.h"

#include "dto/account/clientinfodto.h"
#include "dto/account/employeeinfodto.h"
#include "dto/account/kvperm.h"
#include "dto/calendar/storedates.h"
#include "dto/rules/breakruleemployeemapping.h"
#include "dto/rules/breakruleset.h"
#include "dto/rules/shiftbreakdto.h"
#include "dto/schedule/shiftsfilterdto.h"
#include "mobilecore/async/cancellationerror.h"
#include "mobilecore/async/completion.h"
#include "mobilecore/async/settle.h"
#include "mobilecore/async/threadhop.h"
#include "roster/rosterassembly.h"
#include "roster/rostermodel_p.h"

#include <QCoro/QCoroTask>

namespace kv {

// Named, not anonymous: the coroutine frames of the load hold these types.
namespace rosterload {

using Core = std::shared_ptr<const RosterModelCore>;
/** The core as a load holds it across its waits (see the top of this file). */
using WeakCore = std::weak_ptr<const RosterModelCore>;

// ---- foundation

QCoro::Task<ScheduleConfigDTOPtr> loadConfigPart(std::shared_ptr<ClientCacheLayerProtocol> layer, RefreshPolicy policy)
{
    // Without a layer the part answers with a null config rather than an error, so the other
    // sub-loads of the phase still count.
    if (!layer)
        co_return ScheduleConfigDTOPtr();
    auto pending = layer->loadScheduleConfig(policy);
    // The task is awaited in a statement of its own here and in the sibling parts. Temporaries of
    // the statement that starts a load are gone by then, which matters where that statement locks
    // the core.
    ScheduleConfigDTOPtr config = co_await std::move(pending);
    co_return config;
}

// Builds one staff list from two sources, asked one after the other. An error from either source
// fails the whole part, while a missing layer gives nullopt.
QCoro::Task<std::optional<std::vector<EmployeeDTOPtr>>> loadRosterEmployeesPart(
    std::shared_ptr<ClientCacheLayerProtocol> layer, RefreshPolicy policy)
{
    if (!layer)
        co_return std::nullopt;
    // The inactive employees come straight from the server; the active ones through the cache.
    auto pendingInactive = layer->service().provider().asyncRequest<std::optional<std::vector<EmployeeDTOPtr>>>(
        ClientTarget::employees(false));
    // The cached list is requested after this answer has arrived, so a failed server request ends
    // the part before the cache is asked.
    std::optional<std::vector<EmployeeDTOPtr>> inactive = co_await std::move(pendingInactive);
    auto pending = layer->loadScheduleEmployees(policy);
    std::vector<EmployeeDTOPtr> employees = co_await std::move(pending);
    // Active employees come first and inactive ones follow, without a check for duplicates. With 3
    // active and 2 inactive employees the list has 5 entries, the inactive ones at indexes 3 and
    // 4. A nullopt answer leaves the active ones alone.
    if (inactive)
        employees.insert(employees.end(), inactive->begin(), inactive->end());
    co_return std::optional(std::move(employees));
}

// The filled optional tells the assembly that the week was loaded, even if the vector in it is
// empty. A failure leaves as an exception and not as nullopt.
QCoro::Task<std::optional<std::vector<ShiftDTOPtr>>> loadWeekShiftsPart(
    WeakCore weak, RefreshPolicy policy, Instant day, std::int64_t employeeId)
{
    // The locked core is a temporary that dies at the end of this statement. Joining this line
    // with the co_await would keep the core alive for the whole wait and defeat the weak
    // reference.
    auto pending = lockOrCancel(weak)->startWeekShiftsLoad(policy, day, employeeId);
    std::vector<ShiftDTOPtr> shifts = co_await std::move(pending);
    co_return std::optional(std::move(shifts));
}

QCoro::Task<std::optional<std::vector<UserJobDTO>>> loadUserJobsPart(
    std::shared_ptr<ClientCacheLayerProtocol> layer, RefreshPolicy policy)
{
    // A nullopt means the jobs could not be asked for, which differs from a loaded but empty list.
    if (!layer)
        co_return std::nullopt;
    auto pending = layer->loadUserJobs(policy);
    std::vector<UserJobDTO> jobs = co_await std::move(pending);
    co_return std::optional(std::move(jobs));
}

// Gives one of three answers: an empty list when the dates do not apply, nullopt when they apply
// but no layer is there to ask, and otherwise the loaded dates for the range from..to.
QCoro::Task<std::optional<std::vector<UserJobEffectiveDatesDTOPtr>>> loadJobDatesPart(
    WeakCore weak, std::shared_ptr<ClientCacheLayerProtocol> layer, RefreshPolicy policy, QString from, QString to)
{
    const auto session = lockOrCancel(weak)->authCache.lock();
    const auto info = session ? session->clientInfo() : std::nullopt;
    // A missing session, client info or settings object counts as the setting being off. This test
    // comes before the layer test, so a client without the setting gets the empty list even when
    // the layer is gone.
    if (!info || !info->settings || !info->settings->effectiveDatePrimaryJob())
        co_return std::optional(std::vector<UserJobEffectiveDatesDTOPtr>());
    if (!layer)
        co_return std::nullopt;
    auto pending = layer->loadUserJobsEffectiveDates(policy, from, to);
    std::vector<UserJobEffectiveDatesDTOPtr> dates = co_await std::move(pending);
    co_return std::optional(std::move(dates));
}

QCoro::Task<ScheduleWeekStatusDTO> loadWeekStatusPart(WeakCore weak, QString day)
{
    // Asks the server directly, without a cache layer, so the refresh policy has no part in it and
    // the function takes none.
    auto pending = lockOrCancel(weak)->schedulingService.provider().asyncRequest<ScheduleWeekStatusDTO>(
        SchedulingTarget::schedulesStatus(day));
    ScheduleWeekStatusDTO week = co_await std::move(pending);
    co_return week;
}

// Starts six sub-loads together and gathers their outcomes. The phase fails if one of them fails,
// but not before all six have ended.
QCoro::Task<RosterPhaseResults::Foundation> foundationPhase(
    WeakCore weak, RefreshPolicy policy, std::optional<Instant> start, std::pair<QString, QString> jobDates)
{
    std::shared_ptr<ClientCacheLayerProtocol> clients;
    QString storeDay;
    {
        // The block limits the strong reference to these reads. Were it still in scope at the
        // awaits below, a destroyed model's core would live on until the phase ended.
        const Core core = lockOrCancel(weak);
        // The layer is locked once and handed on as a strong pointer, so it outlives the sub-loads
        // that use it. If it is already gone the pointer is null, which each receiving part checks
        // for.
        clients = core->clientsCache.lock();
        storeDay = core->storeDay(start);
    }
    // The week of the day shown, also when no day was given: the week's hours need all of it.
    const Instant day = start.value_or(Instant::now());
    // A QCoro task begins to run when its function is called, so these six lines put all the
    // sub-loads under way before the first co_await. Awaiting each one where it is created would
    // make them run in sequence.
    auto config = settled(loadConfigPart(clients, policy));
    auto employees = settled(loadRosterEmployeesPart(clients, policy));
    auto week = settled(loadWeekShiftsPart(weak, policy, day, -1));
    auto jobs = settled(loadUserJobsPart(clients, policy));
    auto dates = settled(loadJobDatesPart(weak, clients, policy, jobDates.first, jobDates.second));
    auto status = settled(loadWeekStatusPart(weak, storeDay));

    // What is awaited here is an outcome, either value or error, so a failed sub-load does not cut
    // the waiting short for those after it.
    auto configDone = co_await std::move(config);
    auto employeesDone = co_await std::move(employees);
    auto weekDone = co_await std::move(week);
    auto jobsDone = co_await std::move(jobs);
    auto datesDone = co_await std::move(dates);
    auto statusDone = co_await std::move(status);

    RosterPhaseResults::Foundation out;
    // Errors surface in take(), so the order of these lines decides which one the caller sees. If
    // both the employees and the jobs failed, the employees' error is thrown, whichever happened
    // first.
    out.scheduleConfig = configDone.take();
    out.rosterEmployees = employeesDone.take();
    out.rosterWeekSchedule = weekDone.take();
    out.userJobs = jobsDone.take();
    out.userJobEffectiveDates = datesDone.take();
    out.weekScheduleStatus = statusDone.take();
    co_return out;
}

// ---- features

QCoro::Task<std::vector<AvailabilityEntryDTO>> loadAvailabilityPart(WeakCore weak, QString day)
{
    // The same day is given as both ends, so the request covers a single day.
    auto pending = lockOrCancel(weak)->availabilityService.provider().asyncRequest<std::vector<AvailabilityEntryDTO>>(
        AvailabilityTarget::availabilityCalendar(day, day));
    std::vector<AvailabilityEntryDTO> entries = co_await std::move(pending);
    co_return entries;
}

QCoro::Task<std::optional<std::vector<ClientDayNotePtr>>> loadDayNotesPart(WeakCore weak, QString day)
{
    // The optional allows the request to be created inside the block, where the core is held, and
    // awaited after the block has let the core go.
    std::optional<QCoro::Task<std::optional<std::vector<ClientDayNotePtr>>>> pending;
    {
        const Core core = lockOrCancel(weak);
        // Without the permission no request is sent, and nullopt keeps "not allowed to see notes"
        // apart from "no notes".
        if (!core->facadeGrantsEmployee(KV_PERM::rosterAccess))
            co_return std::nullopt;
        const std::int64_t store = core->auth->clientId();
        pending.emplace(core->dayNotesService.provider().asyncRequest<std::optional<std::vector<ClientDayNotePtr>>>(
            DayNotesTarget::dayNotes(store, day, day)));
    }
    std::optional<std::vector<ClientDayNotePtr>> notes = co_await std::move(*pending);
    co_return notes;
}

// Loads the report for stores that do not show scheduled hours in the roster report themselves.
// The condition has to agree with storeShowsScheduledHours in runLoad, which tells the assembly
// which case applies.
QCoro::Task<std::optional<std::vector<WeekHoursReportDTOPtr>>> loadHoursReportPart(
    WeakCore weak, RefreshPolicy policy, QString day)
{
    std::optional<QCoro::Task<std::vector<WeekHoursReportDTOPtr>>> pending;
    {
        const Core core = lockOrCancel(weak);
        const auto session = core->authCache.lock();
        const auto info = session ? session->clientInfo() : std::nullopt;
        // Missing client info skips the report, but client info without settings does not: the
        // last test is then false and the report is loaded. In that same case runLoad sets
        // storeShowsScheduledHours to false.
        if (!core->facadeGrantsEmployee(KV_PERM::rosterAccess) || !info
            || (info->settings && info->settings->scheduledHoursInMobileRosterReport()))
            co_return std::nullopt;
        pending.emplace(core->shiftsCache->loadWeekHoursReport(policy, day));
    }
    std::vector<WeekHoursReportDTOPtr> report = co_await std::move(*pending);
    co_return std::optional(std::move(report));
}

QCoro::Task<std::optional<std::vector<VoluntaryStandbyListDTO>>> loadStandbyPart(
    WeakCore weak, std::shared_ptr<EmployeeCacheLayerProtocol> layer, RefreshPolicy policy)
{
    // The core is locked first, so a destroyed model ends this part with CancellationError even
    // when the layer is missing too.
    if (!lockOrCancel(weak)->facadeGrantsClient(KV_PERM::standByList) || !layer)
        co_return std::nullopt;
    auto pending = layer->loadVoluntaryStandbyList(policy);
    std::vector<VoluntaryStandbyListDTO> list = co_await std::move(pending);
    co_return std::optional(std::move(list));
}

QCoro::Task<std::vector<ShiftNoteDTOPtr>> loadShiftNotesPart(WeakCore weak, RefreshPolicy policy, QString day)
{
    // The core is let go at the end of this statement, though the load runs through the shift
    // cache that belongs to it. If the model goes away meanwhile, the cache ends the load.
    auto pending = lockOrCancel(weak)->shiftsCache->loadShiftNotes(policy, day);
    std::vector<ShiftNoteDTOPtr> notes = co_await std::move(pending);
    co_return notes;
}

QCoro::Task<std::vector<std::int64_t>> loadHiddenPeersPart(
    WeakCore weak, std::shared_ptr<EmployeeCacheLayerProtocol> layer, RefreshPolicy policy)
{
    bool hidesPeers = false;
    {
        const Core core = lockOrCancel(weak);
        // Peers are hidden when the client has the feature and the signed-in employee lacks roster
        // access. Someone with roster access therefore gets an empty list, and no request is made.
        hidesPeers
            = core->sessionGrantsClient(KV_PERM::hiddenPeers) && !core->sessionGrantsEmployee(KV_PERM::rosterAccess);
    }
    if (!layer || !hidesPeers)
        co_return std::vector<std::int64_t>();
    auto pending = layer->loadHiddenPeers(policy);
    std::vector<std::int64_t> peers = co_await std::move(pending);
    co_return peers;
}

QCoro::Task<std::optional<PreConsentDTO>> loadPreConsentPart(WeakCore weak)
{
    std::optional<QCoro::Task<std::optional<PreConsentDTO>>> pending;
    {
        const Core core = lockOrCancel(weak);
        if (!core->sessionGrantsClient(KV_PERM::preConsentRecords))
            co_return std::nullopt;
        pending.emplace(core->preConsentService.provider().asyncRequest<std::optional<PreConsentDTO>>(
            PreConsentTarget::currentDayConsents()));
    }
    // A roster without pre-consent marks is still a roster.
    auto answers = settle(std::move(*pending), std::optional<PreConsentDTO>());
    // A failed request gives the same nullopt as a missing permission, so the assembly treats both
    // alike and the phase goes on.
    std::optional<PreConsentDTO> settledAnswers = co_await std::move(answers);
    co_return settledAnswers;
}

// Finds out which of two lists applies, then loads that one. The result is nullopt if neither
// applies; otherwise it carries the source, even if the ids stay empty.
QCoro::Task<std::optional<RosterRequiredEmployees>> loadRequiredEmployeesPart(
    WeakCore weak, std::shared_ptr<EmployeeCacheLayerProtocol> layer, QString weekStart)
{
    using Source = RosterRequiredEmployees::Source;
    std::optional<Source> source;
    {
        const Core core = lockOrCancel(weak);
        if (!core->authCache.lock())
            co_return std::nullopt;
        // The order matters when a client has both permissions: the regular schedule wins and the
        // alternate one is not looked at.
        if (core->sessionGrantsClient(KV_PERM::requiredEmployees))
            source = Source::regularSchedule;
        else if (core->sessionGrantsClient(KV_PERM::requiredEmployeesAlternate))
            source = Source::GFE;
    }
    if (!source)
        co_return std::nullopt;
    // The source is set before anything is loaded, so a missing layer or a failed request still
    // tells the assembly which kind of requirement is in force, with nobody listed.
    RosterRequiredEmployees required{{}, *source};
    if (!layer)
        co_return required;
    // Without the list nobody is marked; the roster itself stays usable.
    auto pending = settle(*source == Source::regularSchedule ? layer->loadRequireRegularScheduleEmployees(weekStart)
                                                             : layer->loadRequireGFEEmployees(weekStart),
        std::vector<std::int64_t>());
    std::vector<std::int64_t> ids = co_await std::move(pending);
    required.employeeIds = std::move(ids);
    co_return required;
}

// Runs eight independent sub-loads in the manner of foundationPhase. Those that use settle()
// replace a failure with a fallback, while an error from the others fails the phase.
QCoro::Task<RosterPhaseResults::Features> featuresPhase(
    WeakCore weak, RefreshPolicy policy, std::optional<Instant> start)
{
    std::shared_ptr<EmployeeCacheLayerProtocol> staff;
    QString day;
    {
        const Core core = lockOrCancel(weak);
        staff = core->employeeCache.lock();
        day = core->storeDay(start);
    }
    // Sub-loads that need the core get the weak pointer and lock it themselves, because the core
    // may disappear between this phase's start and their own use of it.
    auto availability = settled(loadAvailabilityPart(weak, day));
    auto dayNotes = settled(loadDayNotesPart(weak, day));
    auto hours = settled(loadHoursReportPart(weak, policy, day));
    auto standby = settled(loadStandbyPart(weak, staff, policy));
    auto notes = settled(loadShiftNotesPart(weak, policy, day));
    auto peers = settled(loadHiddenPeersPart(weak, staff, policy));
    auto preConsent = settled(loadPreConsentPart(weak));
    auto required = settled(loadRequiredEmployeesPart(weak, staff, day));

    auto availabilityDone = co_await std::move(availability);
    auto dayNotesDone = co_await std::move(dayNotes);
    auto hoursDone = co_await std::move(hours);
    auto standbyDone = co_await std::move(standby);
    auto notesDone = co_await std::move(notes);
    auto peersDone = co_await std::move(peers);
    auto preConsentDone = co_await std::move(preConsent);
    auto requiredDone = co_await std::move(required);

    RosterPhaseResults::Features out;
    // As in the foundation phase, the first failed outcome in this order is the one thrown. The
    // fields before it are already filled but are dropped with the local.
    out.availabilityCalendar = availabilityDone.take();
    out.rosterDayNotes = dayNotesDone.take();
    out.hoursReport = hoursDone.take();
    out.voluntaryStandbyList = standbyDone.take();
    out.shiftNotes = notesDone.take();
    out.hiddenPeers = peersDone.take();
    out.preConsentData = preConsentDone.take();
    out.requiredEmployees = requiredDone.take();
    co_return out;
}

// ---- meal and break

using RuleSetAndBreaks
    = std::pair<std::shared_ptr<const BreakRuleSet>, std::optional<std::vector<std::shared_ptr<const ShiftBreakDTO>>>>;

// Loads in two dependent steps: the rule set decides whether the week's breaks are requested at
// all. RosterModel::breakRuleSet follows the same steps for callers outside the load, so a change
// to one usually concerns the other.
QCoro::Task<RuleSetAndBreaks> loadRuleSetPart(WeakCore weak, std::shared_ptr<ClientCacheLayerProtocol> layer,
    RefreshPolicy policy, std::optional<QString> dateInWorkWeek)
{
    if (!layer)
        co_return RuleSetAndBreaks{};
    // No rule set (none, or it failed to load): the roster shows no plans.
    auto pending = settle(layer->loadBreakRuleSet(policy), std::shared_ptr<const BreakRuleSet>());
    std::shared_ptr<const BreakRuleSet> ruleSet = co_await std::move(pending);
    // A rule set that does not apply to shifts is still returned, with nullopt for the breaks, so
    // the receiver can tell it from having no rule set.
    if (!ruleSet || !ruleSet->applyToShifts())
        co_return RuleSetAndBreaks{ruleSet, std::nullopt};
    // The core is locked anew because the model may have gone during the first wait, in which case
    // the part is cancelled here. Unlike the rule set, a failed load of the breaks is passed on as
    // an error.
    auto planned = lockOrCancel(weak)->shiftsCache->loadMBPShiftMapping(policy, dateInWorkWeek);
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

// Missing layer and failed load both end in a null template, so this part cannot fail the
// meal-and-break phase through its request.
QCoro::Task<SpecialPayTemplateDTOPtr> loadSpecialPayPart(
    std::shared_ptr<ClientCacheLayerProtocol> layer, RefreshPolicy policy)
{
    if (!layer)
        co_return SpecialPayTemplateDTOPtr();
    // Without it the special-pay warning is not offered.
    auto pending = settle(layer->loadSpecialPayTemplate(policy), SpecialPayTemplateDTOPtr());
    SpecialPayTemplateDTOPtr specialPay = co_await std::move(pending);
    co_return specialPay;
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

QCoro::Task<std::vector<ShiftEditReasonCodePtr>> loadReasonCodesPart(WeakCore weak, RefreshPolicy policy)
{
    auto pending = lockOrCancel(weak)->shiftsCache->loadShiftEditsReasonCodes(policy);
    std::vector<ShiftEditReasonCodePtr> codes = co_await std::move(pending);
    co_return codes;
}

// Takes the day as text that runLoad has already worked out, so its break plans refer to the same
// store day as the assembly context.
QCoro::Task<RosterPhaseResults::MealBreak> mealBreakPhase(WeakCore weak, RefreshPolicy policy, QString day)
{
    std::shared_ptr<ClientCacheLayerProtocol> clients;
    std::shared_ptr<EmployeeCacheLayerProtocol> staff;
    {
        const Core core = lockOrCancel(weak);
        clients = core->clientsCache.lock();
        staff = core->employeeCache.lock();
    }
    auto ruleSet = settled(loadRuleSetPart(weak, clients, policy, day));
    auto mapping = settled(loadRuleMappingPart(clients, policy));
    auto specialPay = settled(loadSpecialPayPart(clients, policy));
    auto inactivation = settled(loadInactivationPart(staff, policy));
    auto codes = settled(loadReasonCodesPart(weak, policy));

    auto ruleSetDone = co_await std::move(ruleSet);
    auto mappingDone = co_await std::move(mapping);
    auto specialPayDone = co_await std::move(specialPay);
    auto inactivationDone = co_await std::move(inactivation);
    auto codesDone = co_await std::move(codes);

    RosterPhaseResults::MealBreak out;
    // The rule set and its breaks come from one sub-load and are unpacked together. If that
    // sub-load failed, take() throws before either field is assigned.
    std::tie(out.breakRuleSet, out.shiftBreaks) = ruleSetDone.take();
    out.breakRuleSetEmpMapping = mappingDone.take();
    out.specialPayTemplate = specialPayDone.take();
    out.scheduleInactivation = inactivationDone.take();
    out.shiftEditsReasonCodes = codesDone.take();
    co_return out;
}

// ---- wellness

QCoro::Task<std::optional<std::map<QString, WellnessAssessmentDTOPtr>>> loadWellnessAnswersPart(
    std::weak_ptr<WellnessSurveyCacheLayer> layer, bool asked, Instant from, Instant to)
{
    if (!asked)
        co_return std::nullopt;
    // The policy is fixed to reload, whatever policy the roster load was started with. The layer
    // is locked for this statement alone, so a layer that has vanished since the phase began
    // cancels the part.
    auto pending = lockOrCancel(layer)->loadWellnessAssessment(RefreshPolicy::reload, from, to);
    auto answers = co_await std::move(pending);
    co_return std::optional(std::move(answers));
}

QCoro::Task<std::optional<std::vector<std::int64_t>>> loadNoConsentPart(
    std::weak_ptr<WellnessSurveyCacheLayer> layer, bool asked)
{
    if (!asked)
        co_return std::nullopt;
    // This overload takes no range and yields employee ids, unlike the one above, which yields
    // answers by key for a range.
    auto pending = lockOrCancel(layer)->loadWellnessAssessment(RefreshPolicy::reload);
    std::vector<std::int64_t> ids = co_await std::move(pending);
    co_return std::optional(std::move(ids));
}

// Decides once whether the survey is asked for and for which day, then passes that decision to
// both sub-loads. With asked false both return nullopt and no request is made.
QCoro::Task<RosterPhaseResults::Wellness> wellnessPhase(WeakCore weak, Instant wellnessDay)
{
    std::weak_ptr<WellnessSurveyCacheLayer> layer;
    bool asked = false;
    Instant from{};
    Instant to{};
    {
        const Core core = lockOrCancel(weak);
        const auto session = core->authCache.lock();
        const auto info = session ? session->clientInfo() : std::nullopt;
        layer = core->wellnessCache;
        // The last operand matters for the parts: they cancel when the layer cannot be locked. A
        // model that has no wellness layer must therefore give false here, or its whole roster
        // load would end as cancelled.
        asked = session && session->hasEmployee(KV_PERM::rosterAccess) && info && info->settings
            && info->settings->showCovid19Survey() && core->wellnessCache;
        // One store day, never in the future: a day after today asks for today's answers.
        const Instant today = midnight(todayAtClient(core->clientTimeZoneName), core->clientTimeZoneName);
        // Both values are midnights in the client's time zone, so they compare as whole days. If
        // today is Wednesday and Friday is shown, from falls back to Wednesday and to becomes
        // Thursday's midnight; for a shown Monday the range is Monday to Tuesday.
        from = midnight(wellnessDay, core->clientTimeZoneName);
        if (from > today)
            from = today;
        // If the calendar cannot add the day, to equals from and the range is empty.
        to = core->cal.adding(CalendarComponent::day, 1, from).value_or(from);
    }

    auto answers = settled(loadWellnessAnswersPart(layer, asked, from, to));
    auto noConsent = settled(loadNoConsentPart(layer, asked));
    auto answersDone = co_await std::move(answers);
    auto noConsentDone = co_await std::move(noConsent);

    RosterPhaseResults::Wellness out;
    out.wellnessAssessment = answersDone.take();
    out.wellnessAssessmentNoConsent = noConsentDone.take();
    co_return out;
}

} // namespace rosterload

// An ordinary function that returns a coroutine's task: the date is selected and the generation
// raised before runLoad starts, which reads both effects. The end of the range is not used.
QCoro::Task<void> RosterModel::loadRosterData(
    RefreshPolicy policy, std::optional<Instant> start, std::optional<Instant>)
{
    setSelectedDate(start);
    // Each load gets its own number, and the newest one wins. If load 1 is still waiting when load
    // 2 starts, the counter stands at 2, so load 1 finds a mismatch at its end and publishes
    // nothing.
    const std::uint64_t generation = ++m_loadGeneration;
    return runLoad(QPointer<RosterModel>(this), generation, policy, start);
}

// Takes a snapshot of the model, runs the four phases side by side, returns to the main thread and
// publishes the assembled picture. The model is not touched between the first await and the hop
// back.
QCoro::Task<void> RosterModel::runLoad(
    QPointer<RosterModel> model, std::uint64_t generation, RefreshPolicy policy, std::optional<Instant> start)
{
    // One clock reading serves the context and the wellness phase, so these agree even if midnight
    // passes while the load is being set up.
    const Instant now = Instant::now();
    const rosterload::WeakCore weak = model->m_core;
    // Everything the assembly reads of the model is taken now, with the day this load selected.
    RosterAssemblyContext context;
    std::pair<QString, QString> jobDates;
    {
        // A plain reference is enough because this block has no await. It must not be used further
        // down, where the model and its core may be gone.
        const RosterModelCore &core = *model->m_core;
        context.dateParam = core.storeDay(start.value_or(now));
        context.timeZoneName = core.clientTimeZoneName;
        context.selectedDate = start;
        context.selectedDateString = model->selectedDateString();
        context.day = start.value_or(now);
        context.workWeekStart = core.auth ? core.auth->workWeekStart(context.day) : std::nullopt;
        const auto session = core.authCache.lock();
        const auto info = session ? session->clientInfo() : std::nullopt;
        if (info && info->employeeInfo)
            context.signedInUserId = info->employeeInfo->userID;
        context.clientId = core.auth ? core.auth->clientId() : 0;
        context.isJobScheduleMappingAllowed = core.facadeGrantsClient(KV_PERM::jobScheduleMapping);
        context.assignsWellness = session && session->hasEmployee(KV_PERM::rosterAccess);
        // Has to match the condition in loadHoursReportPart. Missing client info gives true, and
        // that part then loads no report; info without settings gives false.
        context.storeShowsScheduledHours
            = !info || (info->settings && info->settings->scheduledHoursInMobileRosterReport());
        context.showsEndTime
            = core.facadeGrantsEmployee(KV_PERM::showShiftEndTimes) || core.facadeGrantsEmployee(KV_PERM::rosterAccess);
        context.emptyVM = model->emptyVM();
        jobDates = model->dateQuery(start, 119);
    }

    using namespace rosterload;
    // All four phases are under way before the first is awaited, and each one starts its own
    // sub-loads at once, so the slowest chain sets the total time.
    auto foundation = settled(foundationPhase(weak, policy, start, jobDates));
    auto features = settled(featuresPhase(weak, policy, start));
    auto mbp = settled(mealBreakPhase(weak, policy, context.dateParam));
    auto wellness = settled(wellnessPhase(weak, start.value_or(now)));

    auto foundationDone = co_await std::move(foundation);
    auto featuresDone = co_await std::move(features);
    auto mbpDone = co_await std::move(mbp);
    auto wellnessDone = co_await std::move(wellness);

    // The model lives on the main thread: it is looked at there only.
    co_await toMainThread();
    // This comes before the outcomes are opened, so a destroyed model ends in CancellationError
    // even if a phase failed for another reason.
    if (!model)
        throw CancellationError(); // nobody is left to show the result
    RosterPhaseResults results;
    // Errors are thrown in phase order and before the generation is compared. An outdated load
    // that failed thus still reports its error, while an outdated load that succeeded ends
    // quietly.
    results.foundation = foundationDone.take();
    results.features = featuresDone.take();
    results.mbp = mbpDone.take();
    results.wellness = wellnessDone.take();

    // A load started after this one makes this result stale.
    if (model->m_loadGeneration != generation)
        co_return;
    // The filter as stored when the phases are done.
    context.filter = model->m_core->shiftsCache->shiftsFilter().storedValue();
    std::shared_ptr<const RosterData> data = assembleRoster(std::move(results), context);
    if (!data)
        co_return; // a load without configuration, staff, shifts or jobs leaves the last picture
    // The generation goes along with the data, so publish() knows which load the picture belongs
    // to.
    model->publish(std::move(data), generation);
}

void RosterModel::loadRosterData(RefreshPolicy policy, std::optional<Instant> start, std::optional<Instant> end,
    std::function<void(std::exception_ptr)> completion)
{
    // Callback form of the load above. The date is selected and the generation raised before this
    // function returns; the outcome arrives later through the completion.
    auto load = loadRosterData(policy, start, end);
    // The lambda owns the completion, since this function's parameter is gone by the time the load
    // ends. An empty completion is accepted and the outcome is then dropped.
    completeWhenDone(std::move(load), [completion = std::move(completion)](std::exception_ptr error) {
        if (completion)
            completion(error);
    });
}

} // namespace kv
