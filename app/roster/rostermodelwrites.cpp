// The roster's server calls outside the load: availability, related shifts, costs and premiums,
// posting status, shift writes, rule checks and meal-and-break rule sets. Each coroutine reads
// nothing of the model after its first await but through a QPointer it checks; the writes and the
// plain requests keep the model's shared core alive to their end, while the queries that go through
// the model's own cache layers hold it only while starting them, as the load does.

#include "roster/rostermodel.h"

#include "dto/account/kvperm.h"
#include "dto/rules/breakruleemployeemapping.h"
#include "dto/rules/breakruleset.h"
#include "dto/rules/shiftbreakdto.h"
#include "dto/schedule/shiftsbatchupdatedto.h"
#include "mobilecore/async/cancellationerror.h"
#include "mobilecore/async/completion.h"
#include "mobilecore/async/settle.h"
#include "mobilecore/async/threadhop.h"
#include "mobilecore/cache/cacheableerror.h"
#include "roster/overlappolicy.h"
#include "roster/rostermodel_p.h"
#include "roster/rostermodelerror.h"
#include "roster/schedulepostingrules.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QSet>

#include <algorithm>

namespace kv {

// Named, not anonymous: the coroutine frames of the writes hold these types.
namespace rosterwrites {

// Concurrent creates share the connection pool with the rest of the app.
constexpr std::size_t parallelCreates = 4;

using SharedCore = std::shared_ptr<RosterModelCore>;

// Compares by object identity and not by shiftID, so a retry is recognised when the caller passes
// the same ShiftDTO objects again. A copy with equal contents counts as a new shift.
bool wasStoredBefore(const RosterModelCore &core, const ShiftDTOPtr &shift)
{
    // An expired entry locks to null and would match a null shift. create() therefore tests the
    // shift for null before it asks here.
    return std::any_of(core.storedNewShifts.begin(), core.storedNewShifts.end(),
        [&shift](const std::weak_ptr<ShiftDTO> &stored) { return stored.lock() == shift; });
}

/** The outcome of one create request. */
struct CreateOutcome {
    // Each unsent shift has one slot at its own index. After the workers end, a slot has either
    // done set or an error stored.
    bool done = false;
    std::exception_ptr error;
};

/** Sends the creates one after another, taking the next unsent shift each time. */
QCoro::Task<void> createWorker(SharedCore core, std::shared_ptr<std::vector<ShiftDTOPtr>> shifts,
    std::shared_ptr<std::vector<CreateOutcome>> outcomes, std::shared_ptr<std::size_t> next)
{
    // The workers share one counter, which spreads the work by speed. With 6 shifts and 4 workers,
    // indexes 0 to 3 go out first, and 4 and 5 go to the workers that finish earliest.
    while (*next < shifts->size()) {
        // The index is claimed before the await below. Advancing the counter after it would let
        // another worker send the same shift.
        const std::size_t i = (*next)++;
        // The error is kept in the slot instead of leaving the coroutine, so one refused shift
        // does not stop this worker from sending the rest.
        try {
            auto sent = core->shiftsCache->service().provider().asyncRequest(ShiftsTarget::create((*shifts)[i]));
            co_await std::move(sent);
            (*outcomes)[i].done = true;
        } catch (...) {
            (*outcomes)[i].error = std::current_exception();
        }
    }
}

// The gate in front of each write: it fetches the week's posting status, narrows it to the
// statuses the change touches and lets refusePendingReposts object. The returned week start and
// statuses are what postAndRepost needs afterwards.
QCoro::Task<std::pair<QString, std::vector<ScheduleStatusDTO>>> validateWrite(SharedCore core,
    ScheduleConfigDTOPtr config, Instant date, std::vector<ShiftDTOPtr> newState,
    std::vector<ShiftDTOPtr> existingState, std::vector<ShiftDTOPtr> deletedItems)
{
    auto pending = core->schedulingService.provider().asyncRequest<ScheduleWeekStatusDTO>(
        SchedulingTarget::schedulesStatus(core->dateFmt.string(date)));
    const ScheduleWeekStatusDTO week = co_await std::move(pending);
    // The three lists are the sides of a change: the new form, the earlier form and the removed
    // shifts. Callers pass an empty list for a side that does not apply, such as a create with no
    // earlier form.
    std::vector<ScheduleStatusDTO> touched
        = touchedStatuses(week.statuses, ShiftWriteSides{newState, existingState, deletedItems});
    // Nothing is returned here, so an objection reaches the caller as an exception. It comes
    // before the callers send their write, which leaves the server's shifts unchanged.
    refusePendingReposts(touched, config.get());
    co_return std::pair(week.weekStartDate, std::move(touched));
}

// Runs after a write has been stored. It posts the roles among the given statuses that are not yet
// posted, then asks for a repost of the day.
QCoro::Task<void> postAndRepost(
    SharedCore core, QString weekStart, std::vector<ScheduleStatusDTO> statuses, Instant date)
{
    // With no unposted role the post request is skipped, not sent with an empty list. The repost
    // below does not depend on it.
    const std::vector<std::int64_t> unposted = unpostedRoleIds(statuses);
    if (!unposted.empty()) {
        auto posted = core->schedulingService.provider().asyncRequest(SchedulingTarget::post(unposted, weekStart));
        // The post has to finish before the repost is sent, and a failed post ends the coroutine
        // without a repost.
        co_await std::move(posted);
    }
    auto reposted = core->schedulingService.provider().asyncRequest(
        SchedulingTarget::repostSchedules(core->dateFmt.string(date)));
    co_await std::move(reposted);
}

/** What the older schedule screens get for their meal-and-break plans. */
struct MBPInjection {
    // A null rule set goes with absent breaks. Breaks can also be absent beside a rule set, namely
    // one that does not apply to shifts.
    std::shared_ptr<const BreakRuleSet> ruleSet;
    std::optional<RosterModel::ShiftBreaks> shiftBreaks;
    std::optional<RosterModel::BreakRuleMappings> mapping;
};

/**
 * The rule set with the week's breaks and the mapping, loaded at once; the first error in that order.
 * Ends with CancellationError when the model is gone by then: nobody is left to inject the plans into.
 */
QCoro::Task<MBPInjection> loadMBPInjection(QPointer<RosterModel> model, RefreshPolicy policy, QString day)
{
    // The model is used unchecked here because loadMBPForInjection passes itself and the coroutine
    // runs straight into these calls, before its first wait. Both loads are started before either
    // is awaited.
    auto ruleSetLoad = settled(model->breakRuleSet(policy, day));
    auto mappingLoad = settled(model->breakRuleSetEmpMapping(policy));
    auto ruleSet = co_await std::move(ruleSetLoad);
    auto mapping = co_await std::move(mappingLoad);
    // The QPointer may be tested reliably on the thread where the model lives and is destroyed, so
    // the hop has to come before the check.
    co_await toMainThread();
    if (!model)
        throw CancellationError();
    MBPInjection loaded;
    // The rule set's outcome is opened first, so its error is the one reported if both loads
    // failed.
    auto [set, breaks] = ruleSet.take();
    loaded.ruleSet = std::move(set);
    loaded.shiftBreaks = std::move(breaks);
    loaded.mapping = mapping.take();
    co_return loaded;
}

} // namespace rosterwrites

// ---- availability

QCoro::Task<std::vector<AvailabilityEntryDTO>> RosterModel::availabilityCalendar(
    std::optional<Instant> start, std::optional<Instant> end) const
{
    // A strong copy, unlike in the roster load: the request is carried through even if the model
    // is destroyed while waiting, and nothing of the model is read afterwards.
    const rosterwrites::SharedCore core = m_core;
    std::optional<QString> from;
    std::optional<QString> to;
    // The range is sent when both ends are known. With just one end given, both texts stay empty
    // and the request goes out without a range.
    if (start && end) {
        from = core->dateFmt.string(*start);
        to = core->dateFmt.string(*end);
    }
    auto pending = core->availabilityService.provider().asyncRequest<std::vector<AvailabilityEntryDTO>>(
        AvailabilityTarget::availabilityCalendar(from, to));
    std::vector<AvailabilityEntryDTO> entries = co_await std::move(pending);
    co_return entries;
}

// ---- related shifts, overlaps and predictability pay

QCoro::Task<RelatedShifts> RosterModel::relatedShifts(std::int64_t employeeId, Instant shiftDate)
{
    // Loads the rows around a day and sorts them into the day before, the day itself and the day
    // after. The keys are worked out before the await, so grouping needs no access to the model.
    const rosterwrites::SharedCore core = m_core;
    // If the calendar cannot step a day, the shift's own day is used instead. Normally a Wednesday
    // shift gives the keys for Tuesday, Wednesday and Thursday.
    const Instant before = core->cal.adding(CalendarComponent::day, -1, shiftDate).value_or(shiftDate);
    const Instant after = core->cal.adding(CalendarComponent::day, 1, shiftDate).value_or(shiftDate);
    const QString prevKey = core->dateFmt.string(before);
    const QString nextKey = core->dateFmt.string(after);
    const QString dayKey = core->dateFmt.string(shiftDate);
    // The member function is called while the model is certain to exist; after the wait only local
    // values are used.
    auto pending = loadRelatedShifts(employeeId, shiftDate);
    const std::vector<RosterShiftViewModel> rows = co_await std::move(pending);
    co_return groupRelatedShifts(rows, prevKey, dayKey, nextKey);
}

QCoro::Task<std::vector<RosterShiftViewModel>> RosterModel::loadRelatedShifts(
    std::int64_t employeeId, Instant shiftDate)
{
    // The core, the published data and the selected day are copied before the await. Data
    // published meanwhile does not mix into these rows: they are built from the picture that was
    // current when the call began.
    const rosterwrites::SharedCore core = m_core;
    const std::shared_ptr<const RosterData> data = m_data;
    const std::optional<QString> selectedDay = m_selectedDateString;
    const Instant dayBefore = core->cal.adding(CalendarComponent::day, -1, shiftDate).value_or(shiftDate);
    // Two days ahead, because the upper bound is a start of day. For a Wednesday shift the range
    // runs from Tuesday 00:00 to Friday 00:00 and so spans Tuesday, Wednesday and Thursday in
    // full.
    const Instant twoDaysAfter = core->cal.adding(CalendarComponent::day, 2, shiftDate).value_or(shiftDate);
    const QString from = core->dateTimeFmt.string(core->cal.startOfDay(dayBefore));
    const QString to = core->dateTimeFmt.string(core->cal.startOfDay(twoDaysAfter));
    const bool showsEndTime
        = core->facadeGrantsEmployee(KV_PERM::showShiftEndTimes) || core->facadeGrantsEmployee(KV_PERM::rosterAccess);

    auto pending
        = core->shiftsCache->service().provider().asyncRequest(ShiftsTarget::postedShifts(employeeId, from, to));
    const Response response = co_await std::move(pending);
    // The view models take the config and the employees by dereference, so without them there is
    // nothing to map onto. The test uses the snapshot, and its error appears after the request has
    // ended.
    if (!data->config || !data->employees)
        throw CacheableError(CacheableError::manualMappingError);
    const auto shifts = json::decode<std::vector<ShiftDTOPtr>>(response.data);
    // Stays nullopt when the picture has no week status, so that "unknown" is not mistaken for a
    // week with no statuses.
    std::optional<std::vector<ScheduleStatusDTO>> statuses;
    if (data->scheduleWeekStatus)
        statuses = data->scheduleWeekStatus->statuses;
    co_return RosterShiftViewModel::instance(
        RosterShiftViewModel::Context{*data->config, *data->employees, statuses, data->preConsentData, selectedDay,
            core->clientTimeZoneName, showsEndTime},
        shifts);
}

// Returns newState unchanged when nothing collides, and otherwise throws an error carrying the
// existing rows that were hit. It works on the given rows alone and sends no request.
std::vector<RosterShiftViewModel> RosterModel::checkForOverlaps(const std::vector<RosterShiftViewModel> &newState,
    const std::vector<RosterShiftViewModel> &existingState, Instant date) const
{
    // Rows being edited are compared in their new form only.
    QSet<const ShiftDTO *> editedRecords;
    QSet<std::int64_t> editedIds;
    for (const RosterShiftViewModel &row : newState) {
        editedRecords.insert(row.shiftDTO.get());
        // An id of 0 is left out, since rows that share it are not the same shift. Were it
        // included, editing one row with id 0 would remove all existing rows with id 0 from the
        // comparison.
        if (row.shiftDTO->shiftID != 0)
            editedIds.insert(row.shiftDTO->shiftID);
    }
    std::vector<const RosterShiftViewModel *> others;
    for (const RosterShiftViewModel &row : existingState) {
        const ShiftDTO &shift = *row.shiftDTO;
        // A row counts as edited if it is the same record object or has the same nonzero id. The
        // second test catches an edited copy of a shift whose original is still in existingState.
        if (!editedRecords.contains(&shift) && !(shift.shiftID != 0 && editedIds.contains(shift.shiftID)))
            others.push_back(&row);
    }
    // A row without a start or an end has no span, and nullopt takes its place.
    const auto spanOf = [](const RosterShiftViewModel &row) -> std::optional<TimeSpan> {
        if (!row.shiftStart || !row.shiftEnd)
            return std::nullopt;
        return TimeSpan{*row.shiftStart, *row.shiftEnd};
    };
    std::vector<std::optional<TimeSpan>> periods;
    periods.reserve(newState.size());
    for (const RosterShiftViewModel &row : newState)
        periods.push_back(spanOf(row));
    // Entry i here belongs to others[i], which is why rows without a span are added as nullopt
    // instead of being skipped. A skipped row would shift the hits onto the wrong shifts.
    std::vector<std::optional<TimeSpan>> otherPeriods;
    otherPeriods.reserve(others.size());
    for (const RosterShiftViewModel *row : others)
        otherPeriods.push_back(spanOf(*row));

    const std::vector<std::size_t> hits = overlappingIndices(periods, otherPeriods, TouchingAllowedOverlapPolicy());
    if (hits.empty())
        return newState;
    // The rows are copied because others holds pointers into the caller's vector, which the thrown
    // error may outlive.
    std::vector<RosterShiftViewModel> overlapped;
    overlapped.reserve(hits.size());
    for (const std::size_t i : hits)
        overlapped.push_back(*others[i]);
    throw RosterModelError::overlaps(std::move(overlapped), m_core->dateFmt.string(date));
}

// Asks the server for costs and remembers the temporary ids used for it, which predictabilityPay
// reads later. Without a state it answers nullopt and sends nothing.
QCoro::Task<std::optional<std::vector<ShiftDTOPtr>>> RosterModel::updatedShiftCost(
    std::optional<std::vector<RosterShiftViewModel>> state, EmployeeDTOPtr)
{
    if (!state)
        co_return std::nullopt;
    // A single house shift is enough to skip the request for the whole state: all shifts come back
    // as they are, with their order kept, and no temporary ids are recorded.
    if (std::any_of(state->begin(), state->end(), [](const RosterShiftViewModel &r) { return r.shiftDTO->house; })) {
        std::vector<ShiftDTOPtr> own;
        for (const RosterShiftViewModel &row : *state)
            own.push_back(row.shiftDTO);
        co_return std::optional(std::move(own));
    }
    const rosterwrites::SharedCore core = m_core;
    CostRequestBody body = costRequestBody(*state, m_temporaryIds);
    // Recorded before the await, while the model is known to exist. The ids therefore stay
    // recorded even if the cost request fails.
    m_justCreatedShiftsIDs.insert(m_justCreatedShiftsIDs.end(), body.temporaryIds.begin(), body.temporaryIds.end());
    auto pending = core->shiftsCache->service().provider().asyncRequest<std::optional<std::vector<ShiftDTOPtr>>>(
        ShiftsTarget::cost(std::move(body.shifts)));
    std::optional<std::vector<ShiftDTOPtr>> costed = co_await std::move(pending);
    co_return costed;
}

// Relies on an earlier updatedShiftCost for the ids of shifts just created. The body is built in
// full before the await, so later changes to that list do not affect this request.
QCoro::Task<std::optional<std::vector<PredictabilityPayDTO>>> RosterModel::predictabilityPay(
    std::optional<std::vector<ShiftDTOPtr>> state, std::vector<RosterShiftViewModel> justEditedState,
    std::optional<std::vector<ShiftDTOPtr>> deletedItemsUpdatedCost, EmployeeDTOPtr employee)
{
    const rosterwrites::SharedCore core = m_core;
    // A missing employee is passed on as id 0.
    std::vector<ShiftDTOPtr> body = predictabilityPayBody(PredictabilityPayInputs{
        state, justEditedState, deletedItemsUpdatedCost, employee ? employee->id : 0, m_justCreatedShiftsIDs});
    // With no shift to ask about, no request is made and the answer is nullopt.
    if (body.empty())
        co_return std::nullopt;
    auto pending
        = core->shiftsCache->service().provider().asyncRequest<std::optional<std::vector<PredictabilityPayDTO>>>(
            ShiftsTarget::predictabilityPay(std::move(body)));
    std::optional<std::vector<PredictabilityPayDTO>> premiums = co_await std::move(pending);
    co_return premiums;
}

// ---- posting status

QCoro::Task<ScheduleWeekStatusDTO> RosterModel::weekScheduleStatus(std::optional<Instant> date) const
{
    // The optional date goes to storeDay as it is, so a missing date is resolved there and not in
    // this function.
    const rosterwrites::SharedCore core = m_core;
    auto pending = core->schedulingService.provider().asyncRequest<ScheduleWeekStatusDTO>(
        SchedulingTarget::schedulesStatus(core->storeDay(date)));
    ScheduleWeekStatusDTO week = co_await std::move(pending);
    co_return week;
}

// Offers the check that the writes run first, for callers that write by other means. Its result
// has the week start and statuses that updateSchedule takes.
QCoro::Task<std::pair<QString, std::vector<ScheduleStatusDTO>>> RosterModel::validatedStatuses(
    std::optional<Instant> date, std::vector<ShiftDTOPtr> newState, std::vector<ShiftDTOPtr> existingState,
    std::vector<ShiftDTOPtr> deletedItems) const
{
    // A missing date means the current moment. Everything taken from the model is read in this
    // statement, before the wait.
    auto pending = rosterwrites::validateWrite(m_core, m_data->config, date.value_or(Instant::now()),
        std::move(newState), std::move(existingState), std::move(deletedItems));
    auto validated = co_await std::move(pending);
    co_return validated;
}

QCoro::Task<void> RosterModel::updateSchedule(
    QString weekStart, std::vector<ScheduleStatusDTO> statuses, Instant date) const
{
    // The second half of the pair begun with validatedStatuses: it posts and reposts but does not
    // validate again, so the statuses have to come from a check made beforehand.
    auto pending = rosterwrites::postAndRepost(m_core, std::move(weekStart), std::move(statuses), date);
    co_await std::move(pending);
}

QCoro::Task<std::vector<ShiftDTOPtr>> RosterModel::rosterWeekSchedule(
    RefreshPolicy policy, std::optional<Instant> date, std::int64_t employeeId) const
{
    // The core is used just to start the load and is not copied into the coroutine, so this query
    // does not keep it alive while waiting.
    auto pending = m_core->startWeekShiftsLoad(policy, date, employeeId);
    std::vector<ShiftDTOPtr> shifts = co_await std::move(pending);
    co_return shifts;
}

// ---- writes

QCoro::Task<void> RosterModel::create(std::vector<ShiftDTOPtr> shifts, Instant on)
{
    // Validates, sends the shifts that are not yet stored, records the successes, then posts.
    // Since successes are remembered in the core, calling again with the same objects after a
    // failure does not create a shift twice.
    const rosterwrites::SharedCore core = m_core;
    const QPointer<RosterModel> self(this);
    auto validating = rosterwrites::validateWrite(core, m_data->config, on, shifts, {}, {});
    // Kept as a named local because weekStart and statuses below are references into it and are
    // used after further awaits.
    const std::pair<QString, std::vector<ScheduleStatusDTO>> validated = co_await std::move(validating);
    const QString &weekStart = validated.first;
    const std::vector<ScheduleStatusDTO> &statuses = validated.second;

    // Entries whose shift no longer exists can match nothing, so they are dropped to keep the list
    // from growing with each create.
    std::erase_if(core->storedNewShifts, [](const std::weak_ptr<ShiftDTO> &s) { return s.expired(); });
    auto unsent = std::make_shared<std::vector<ShiftDTOPtr>>();
    // Null shifts are dropped here, as are those stored by an earlier attempt. If the second of
    // three shifts failed before, a retry sends that one alone.
    for (const ShiftDTOPtr &shift : shifts)
        if (shift && !rosterwrites::wasStoredBefore(*core, shift))
            unsent->push_back(shift);
    // Sized up front, one slot per shift, so the workers write to fixed places. The shared
    // pointers keep the lists alive for as long as a worker's frame holds them.
    auto outcomes = std::make_shared<std::vector<rosterwrites::CreateOutcome>>(unsent->size());
    auto next = std::make_shared<std::size_t>(0);
    std::vector<QCoro::Task<void>> workers;
    // Two unsent shifts start two workers, ten start four. With none unsent no worker starts and
    // the call goes on to posting, which is how a retry completes after a failed post.
    for (std::size_t w = 0; w < std::min(rosterwrites::parallelCreates, unsent->size()); ++w)
        workers.push_back(rosterwrites::createWorker(core, unsent, outcomes, next));
    // The workers run already; this waits for all of them. Request errors sit in the outcomes, so
    // they do not interrupt this loop.
    for (auto &worker : workers)
        co_await std::move(worker);

    std::exception_ptr firstFailure;
    // The successes are recorded before an error is thrown, since a retry depends on them. The
    // error kept is the first by position in the list, not by time.
    for (std::size_t i = 0; i < unsent->size(); ++i) {
        if ((*outcomes)[i].done)
            core->storedNewShifts.push_back((*unsent)[i]);
        else if (!firstFailure)
            firstFailure = (*outcomes)[i].error;
    }
    // Leaves before posting: after a partial failure the stored shifts remain on the server, but
    // this call posts nothing.
    if (firstFailure)
        std::rethrow_exception(firstFailure);

    auto updating = rosterwrites::postAndRepost(core, weekStart, statuses, on);
    co_await std::move(updating);
    // The model may be gone after the awaits, though the write itself ran to its end on the shared
    // core. The temporary ids are dropped on full success, so a failed write keeps them for
    // another try.
    if (self)
        self->forgetTemporaryIds();
}

QCoro::Task<void> RosterModel::update(ShiftDTOPtr shift, ShiftDTOPtr originalShift, Instant on)
{
    const rosterwrites::SharedCore core = m_core;
    const QPointer<RosterModel> self(this);
    // Both forms are passed, so statuses touched by the shift's old place are checked as well as
    // those of its new one. The shift must not be null, as its id is read below.
    auto validating = rosterwrites::validateWrite(core, m_data->config, on, {shift}, {originalShift}, {});
    const std::pair<QString, std::vector<ScheduleStatusDTO>> validated = co_await std::move(validating);
    const QString &weekStart = validated.first;
    const std::vector<ScheduleStatusDTO> &statuses = validated.second;
    auto sent = core->shiftsCache->service().provider().asyncRequest(ShiftsTarget::update(shift->shiftID, shift));
    co_await std::move(sent);
    // Runs once the server has accepted the update. An error from here reaches the caller although
    // the changed shift is already stored.
    auto updating = rosterwrites::postAndRepost(core, weekStart, statuses, on);
    co_await std::move(updating);
    if (self)
        self->forgetTemporaryIds();
}

QCoro::Task<void> RosterModel::delete_(ShiftDTOPtr shift, Instant on)
{
    const rosterwrites::SharedCore core = m_core;
    const QPointer<RosterModel> self(this);
    // The shift counts as a removed item, with no new and no earlier form. It must not be null,
    // since its id names the record to delete.
    auto validating = rosterwrites::validateWrite(core, m_data->config, on, {}, {}, {shift});
    const std::pair<QString, std::vector<ScheduleStatusDTO>> validated = co_await std::move(validating);
    const QString &weekStart = validated.first;
    const std::vector<ScheduleStatusDTO> &statuses = validated.second;
    auto sent = core->shiftsCache->service().provider().asyncRequest(ShiftsTarget::delete_(shift->shiftID));
    co_await std::move(sent);
    // Uses the statuses fetched before the deletion, so the week is not read again between the two
    // steps.
    auto updating = rosterwrites::postAndRepost(core, weekStart, statuses, on);
    co_await std::move(updating);
    if (self)
        self->forgetTemporaryIds();
}

// Sends new, changed and removed shifts of one employee as a single request, so no bookkeeping per
// shift is needed as in create().
QCoro::Task<void> RosterModel::batchUpdate(std::vector<ShiftDTOPtr> existingState, std::vector<ShiftDTOPtr> with,
    std::vector<ShiftDTOPtr> deletedItems, std::int64_t employeeId, Instant on, ShiftEditReasonDTOPtr reason)
{
    const rosterwrites::SharedCore core = m_core;
    const QPointer<RosterModel> self(this);
    const QString day = core->dateFmt.string(on);
    // The lists are copied into the check because they are needed again, for the request body and
    // for choosing the statuses to post.
    auto validating = rosterwrites::validateWrite(core, m_data->config, on, with, existingState, deletedItems);
    const std::pair<QString, std::vector<ScheduleStatusDTO>> validated = co_await std::move(validating);
    const QString &weekStart = validated.first;
    const std::vector<ScheduleStatusDTO> &statuses = validated.second;
    auto sent = core->shiftsCache->service().provider().asyncRequest(
        ShiftsTarget::batchUpdateV1(day, employeeId, batchSaveShifts(with, deletedItems), reason));
    // The new statuses are posted only after this succeeds; an error here leaves the temporary ids
    // in place.
    co_await std::move(sent);
    // Only what the batch changes posts its schedule; the repost of the day follows in every case.
    auto updating = rosterwrites::postAndRepost(core, weekStart, changedStatuses(statuses, with, deletedItems), on);
    co_await std::move(updating);
    if (self)
        self->forgetTemporaryIds();
}

QCoro::Task<std::vector<ShiftConsentDTO>> RosterModel::checkShiftsConsentViolations(
    std::vector<ShiftDTOPtr> shifts, std::vector<ShiftDTOPtr> deletedShifts, std::vector<ShiftDTOPtr> serverShifts)
{
    const rosterwrites::SharedCore core = m_core;
    // The three lists are combined into one body before the await. An error goes to the caller, so
    // an empty answer is not a hidden failure.
    auto pending = core->shiftsCache->service().provider().asyncRequest<std::vector<ShiftConsentDTO>>(
        ShiftsTarget::consentRequired(consentCheckBody(shifts, deletedShifts, serverShifts)));
    std::vector<ShiftConsentDTO> answers = co_await std::move(pending);
    co_return answers;
}

QCoro::Task<std::vector<ViolatedRulesDTO>> RosterModel::loadMinorRulesViolations(std::vector<ShiftDTOPtr> shifts)
{
    const rosterwrites::SharedCore core = m_core;
    // The shifts are moved into the request, so the parameter must not be read after this
    // statement.
    auto pending = core->shiftsCache->service().provider().asyncRequest<std::vector<ViolatedRulesDTO>>(
        ShiftsTarget::minorRulesViolations(std::move(shifts)));
    std::vector<ViolatedRulesDTO> answers = co_await std::move(pending);
    co_return answers;
}

// ---- meal-and-break rule sets

QCoro::Task<std::pair<std::shared_ptr<const BreakRuleSet>, std::optional<RosterModel::ShiftBreaks>>>
RosterModel::breakRuleSet(RefreshPolicy policy, std::optional<QString> dateInWorkWeek) const
{
    // Held weakly across the wait, since the second step goes through the shift cache that belongs
    // to the model. The client layer is locked strongly for the first step.
    const std::weak_ptr<const RosterModelCore> core = m_core;
    const auto clients = m_core->clientsCache.lock();
    using Answer = std::pair<std::shared_ptr<const BreakRuleSet>, std::optional<ShiftBreaks>>;
    if (!clients)
        co_return Answer();
    // No rule set (none, or it failed to load): no plans are shown.
    auto pending = settle(clients->loadBreakRuleSet(policy), std::shared_ptr<const BreakRuleSet>());
    std::shared_ptr<const BreakRuleSet> ruleSet = co_await std::move(pending);
    // The rule set is returned even when it does not apply to shifts; the nullopt beside it says
    // that no breaks were asked for.
    if (!ruleSet || !ruleSet->applyToShifts())
        co_return Answer(ruleSet, std::nullopt);
    // The model may have been destroyed while the rule set was loading. The call then ends with
    // CancellationError here, and an error from the breaks themselves is passed on too.
    auto planned = lockOrCancel(core)->shiftsCache->loadMBPShiftMapping(policy, dateInWorkWeek);
    ShiftBreaks breaks = co_await std::move(planned);
    co_return Answer(ruleSet, std::optional(std::move(breaks)));
}

QCoro::Task<std::optional<RosterModel::BreakRuleMappings>> RosterModel::breakRuleSetEmpMapping(
    RefreshPolicy policy) const
{
    const auto clients = m_core->clientsCache.lock();
    if (!clients)
        co_return std::nullopt;
    // Unlike the rule set, this load has no fallback: a failure is thrown, while nullopt can stand
    // for a missing layer.
    auto pending = clients->loadBreakRuleSetEmpMapping(policy);
    std::optional<BreakRuleMappings> mapping = co_await std::move(pending);
    co_return mapping;
}

void RosterModel::loadMBPForInjection(RefreshPolicy policy, Instant date, MBPInjectionCompletion completion)
{
    // The date is turned into text at once, so the coroutine needs nothing more from the caller.
    // The model goes in as a QPointer because it may not outlive the load.
    auto load = rosterwrites::loadMBPInjection(QPointer<RosterModel>(this), policy, m_core->dateFmt.string(date));
    completeWhenDone(std::move(load),
        [done = std::move(completion)](std::optional<rosterwrites::MBPInjection> loaded, std::exception_ptr error) {
            if (!done)
                return;
            // The completion gets either an error with empty values or a null error with the
            // loaded ones. If the result is missing without an error, the error is null as well
            // and all the values are empty.
            if (error || !loaded)
                done(error, nullptr, std::nullopt, std::nullopt);
            else
                done(nullptr, std::move(loaded->ruleSet), std::move(loaded->shiftBreaks), std::move(loaded->mapping));
        });
}

} // namespace kv
