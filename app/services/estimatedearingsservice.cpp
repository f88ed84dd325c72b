/*
 * Prices shifts by sending the server a list of the user's week with the shift put in, and stores
 * the figure found under that shift's id in the caller's own record. The public methods hand a
 * weak reference to the shared state to a coroutine, which ends early when the store setting is
 * off and otherwise runs one pricing job per shift through runAll. The posted shifts are fetched
 * either once before the jobs or inside each job. Each job builds its own list, which
 * costAndWrite, or costOf for proposed swaps, sends off. A failed week fetch leaves the records as
 * they were, while a failed costing request writes 0.
 */
#include "services/estimatedearingsservice.h"

#include "services/estimatedearningsshiftconverter.h"
#include "services/shiftsservice.h"

#include "dto/account/clientinfodto.h"
#include "dto/calendar/storeformatters.h"
#include "mobilecore/async/completion.h"
#include "mobilecore/cachelayers/shiftscachelayer.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/authorizationprotocol.h"

#include <QCoro/QCoroTask>

#include <algorithm>
#include <cmath>
#include <map>

namespace kv {

// The service holds the lasting reference to this; operations get a weak one and lock it where
// they need a collaborator. Dropping the service can therefore cut short work that is still
// waiting, unless a coroutine holds a strong reference at that moment.
struct EstimatedEaringsService::State {
    std::shared_ptr<ShiftsServiceProtocol> service;
    std::shared_ptr<AuthorizationProtocol> auth;
    std::shared_ptr<ShiftsCacheLayerProtocol> cache;
    std::shared_ptr<AuthCacheLayer> authCache;
    std::shared_ptr<ShiftConverterProtocol> shiftConverter;
};

// The steps of the pricing. Outside an anonymous namespace: the coroutines' frames hold these types.
namespace earnings {

using State = EstimatedEaringsService::State;
using WeakState = std::weak_ptr<State>;
using Shifts = std::vector<ShiftDTOPtr>;
using Job = std::function<QCoro::Task<void>()>;
/** The user's shifts of each work week asked for, by the week's start (seconds since 1970). */
using WeekMap = std::map<double, Shifts>;

// The store setting, read once per call; without a session layer or a store profile it is off.
bool earningsSwitchedOn(const State &state)
{
    if (!state.authCache)
        return false;
    const std::optional<ClientInfoDTO> info = state.authCache->clientInfo();
    // A profile without settings counts as switched off too.
    return info && info->settings && info->settings->showShiftCostInfo();
}

// Starts every job before waiting for any, so that all their requests are in flight together, and ends
// when the last has ended. Jobs never throw.
QCoro::Task<void> runAll(std::vector<Job> jobs)
{
    // A QCoro task starts running when it is created, so the first loop sets everything going and
    // the second only waits. With three jobs, all three have reached their first suspension or
    // their end before the first one is awaited.
    std::vector<QCoro::Task<void>> started;
    started.reserve(jobs.size());
    for (const Job &job : jobs)
        started.push_back(job());
    for (auto &task : started)
        co_await std::move(task);
}

// Drops every entry with the id, not just the first; null entries stay. Without an id the list is
// left as it is, which lets callers pass on an id that could not be read.
void removeShiftId(Shifts &list, std::optional<std::int64_t> id)
{
    if (!id)
        return;
    std::erase_if(list, [id](const ShiftDTOPtr &entry) { return entry && entry->shiftID == *id; });
}

std::optional<Instant> shiftStart(const ShiftDTO &shift, const QString &zone)
{
    const auto interval = ShiftDTO::startAndEnd(shift, zone);
    return interval ? std::optional<Instant>(interval->first) : std::nullopt;
}

// A start that cannot be read is passed on as no date, so the result may be empty and callers must
// check it.
std::optional<Instant> startOfWeek(AuthorizationProtocol &auth, const ShiftDTO &shift)
{
    return auth.workWeekStart(shiftStart(shift, auth.clientTimeZoneName()));
}

// The part of a partly released shift that is released: the first trade's minutes from the start when
// positive, from the end when not.
std::optional<std::pair<Instant, Instant>> releasedPart(const ShiftDTO &shift, const QString &zone)
{
    const std::optional<ShiftTradeDTO> trade = shift.trade();
    if (!trade || !trade->source)
        return std::nullopt;
    const auto whole = ShiftDTO::startAndEnd(shift, zone);
    if (!whole)
        return std::nullopt;
    const auto [start, end] = *whole;
    const std::int64_t traded = trade->source->tradeDurationMinutes;
    // For a shift from 09:00 to 17:00 (duration 480), 120 traded minutes put the cut 360 minutes
    // before the end, at 11:00, and the part is 09:00 to 11:00. With -120 the cut is 15:00 and the
    // part is 15:00 to 17:00. With 0 the cut is the end itself and the part is empty.
    const Instant cut = end.addingSeconds(double(traded < 1 ? traded : traded - shift.duration) * 60.0);
    if (traded < 1)
        return std::pair(cut, end);
    return std::pair(start, cut);
}

// The form in which a shift joins the user's week: re-owned, and cut to its released part.
ShiftDTOPtr updatedCopyShift(AuthorizationProtocol &auth, const ShiftDTO &shift)
{
    // The changes go into a copy because the caller's record is the one shown and priced: only its
    // cost may change, not its owner or times.
    ShiftDTOPtr copy = shift.makeCopy();
    copy->ownerID = auth.userId();
    copy->clientID = auth.clientId();
    copy->house = false;
    copy->offered = false;
    if (shift.isPartialRelease()) {
        const QString zone = auth.clientTimeZoneName();
        // When the part cannot be worked out, the copy keeps its whole times. Otherwise start and
        // duration are replaced together, the duration in whole minutes with any fraction cut off.
        if (const auto part = releasedPart(shift, zone)) {
            copy->startTime = timeFormatterClientTz(zone).string(part->first);
            copy->duration = static_cast<std::int64_t>(std::trunc(part->second.secondsSince(part->first) / 60.0));
        }
    }
    return copy;
}

// The user's posted shifts of the work week that holds `date`; throws what the request throws.
QCoro::Task<Shifts> userShifts(std::shared_ptr<ShiftsServiceProtocol> service,
    std::shared_ptr<AuthorizationProtocol> auth, std::optional<Instant> date)
{
    // The two shared pointers are parameters by value, so this coroutine's frame keeps both
    // collaborators alive across the wait even if the service's state goes.
    const auto [start, end] = ShiftsCacheLayer::validatedQueryParamDateTime(
        auth->workWeekStart(date), auth->workWeekEnd(date), auth->clientTimeZoneName());
    auto asked = service->postedShifts(auth->userId(), start, end);
    Shifts week = co_await std::move(asked);
    co_return week;
}

// The week of a shift's own start; an empty week, without a request, when its start cannot be read.
QCoro::Task<Shifts> userShiftsOf(
    std::shared_ptr<ShiftsServiceProtocol> service, std::shared_ptr<AuthorizationProtocol> auth, ShiftDTOPtr shift)
{
    // The shift must not be null; callers drop null entries or make the copy themselves before
    // they get here.
    const auto start = shiftStart(*shift, auth->clientTimeZoneName());
    if (!start)
        co_return Shifts();
    auto asked = userShifts(std::move(service), auth, start);
    Shifts week = co_await std::move(asked);
    co_return week;
}

// The costing step: the server's figure for `key` in its answer for the list; 0 when the request fails
// or the answer lacks the key (the first entry with the key counts).
QCoro::Task<std::int64_t> costOf(
    std::shared_ptr<ShiftsServiceProtocol> service, Shifts list, std::optional<std::int64_t> key)
{
    // Any failure ends as a plain 0 here, so callers need no handling of their own and cannot tell
    // a failed request from a cost of 0. Without a key the request is still sent, but no entry can
    // match.
    std::int64_t value = 0;
    try {
        auto asked = service->costedShifts(std::move(list));
        const Shifts answer = co_await std::move(asked);
        const auto found = std::ranges::find_if(
            answer, [key](const ShiftDTOPtr &entry) { return key && entry && entry->shiftID == *key; });
        if (found != answer.end())
            value = (*found)->totalCost;
    } catch (...) {
        value = 0;
    }
    co_return value;
}

// Prices the list, then writes through `write`: the figure, or 0 when the service went meanwhile.
QCoro::Task<void> costAndWrite(WeakState weak, std::shared_ptr<ShiftsServiceProtocol> service, Shifts list,
    std::optional<std::int64_t> key, std::function<void(std::int64_t)> write)
{
    // Since costOf swallows failures, the write is reached once for each call, and an older figure
    // is replaced even when the request failed. The weak reference is tested after the wait,
    // because that is when the service may have gone.
    auto asked = costOf(std::move(service), std::move(list), key);
    const std::int64_t value = co_await std::move(asked);
    write(weak.expired() ? 0 : value);
}

// ---- own shifts

QCoro::Task<void> priceOwnShift(WeakState weak, Shifts week, ShiftDTOPtr shift)
{
    // This strong reference lives until the coroutine ends, so the state cannot expire during the
    // costing step below.
    const auto state = weak.lock();
    if (!state) {
        shift->totalCost = 0;
        co_return;
    }
    // The week came by value, so taking an entry out here does not touch the lists of the sibling
    // jobs, though the records behind the pointers are shared.
    Shifts list = std::move(week);
    // The posted form has to go before the re-owned copy comes in. Otherwise the list would hold
    // the shift twice, and costOf takes the first entry with the id in the answer.
    removeShiftId(list, shift->shiftID);
    list.push_back(updatedCopyShift(*state->auth, *shift));
    auto service = state->service;
    auto priced = costAndWrite(
        weak, std::move(service), std::move(list), shift->shiftID, [shift](std::int64_t v) { shift->totalCost = v; });
    co_await std::move(priced);
}

// Fetches one week, that of the first shift, and prices every shift of the list against it
// separately: with three shifts there is one fetch and three costing requests.
QCoro::Task<void> costOwnShifts(WeakState weak, Shifts shifts)
{
    // Nulls go first: the emptiness test, front() and the jobs below all rely on the remaining
    // entries being real records.
    std::erase(shifts, nullptr);
    std::shared_ptr<State> state = weak.lock();
    if (!state || !earningsSwitchedOn(*state) || shifts.empty())
        co_return;
    auto service = state->service;
    auto auth = state->auth;
    // Released before the wait so that this operation does not keep the state alive; the local
    // copies of the two collaborators are enough for the fetch.
    state.reset();
    Shifts week;
    try {
        auto fetch = userShiftsOf(service, auth, shifts.front());
        Shifts fetched = co_await std::move(fetch);
        week = std::move(fetched);
    } catch (...) {
        // Without the week there is nothing to price against, so the shifts keep the cost they
        // had.
        co_return;
    }
    std::vector<Job> jobs;
    // The lambdas are not coroutines themselves but call one, which copies its arguments into its
    // own frame. Nothing then refers to a lambda's captures while the job waits.
    for (const ShiftDTOPtr &shift : shifts)
        jobs.emplace_back([weak, week, shift] { return priceOwnShift(weak, week, shift); });
    auto all = runAll(std::move(jobs));
    co_await std::move(all);
}

// ---- offered shifts

QCoro::Task<void> priceOfferedShift(WeakState weak, ShiftDTOPtr shift)
{
    std::shared_ptr<State> state = weak.lock();
    if (!state)
        co_return;
    // Converted before the state is released, since the converter is reached only through it.
    ShiftDTOPtr converted = state->shiftConverter->convertFromOfferToUser(*shift);
    auto service = state->service;
    auto auth = state->auth;
    state.reset();
    // The week is chosen by the shift's start date alone, not by its start time as in
    // userShiftsOf.
    const std::optional<Instant> day = dateClientTz(auth->clientTimeZoneName()).date(shift->startDate);
    Shifts list;
    try {
        auto fetch = userShifts(service, auth, day);
        Shifts fetched = co_await std::move(fetch);
        list = std::move(fetched);
    } catch (...) {
        co_return;
    }
    if (weak.expired()) {
        shift->totalCost = 0;
        co_return;
    }
    // The offer is added to the user's posted shifts and nothing is taken out, unlike an own
    // shift, which replaces its posted form.
    list.push_back(std::move(converted));
    auto priced = costAndWrite(
        weak, std::move(service), std::move(list), shift->shiftID, [shift](std::int64_t v) { shift->totalCost = v; });
    co_await std::move(priced);
}

// Each offered shift fetches its own week inside its job, so the list may span several weeks. Null
// entries and shifts not marked as offered are passed over and keep their cost.
QCoro::Task<void> costOfferedShifts(WeakState weak, Shifts shifts)
{
    // Held in this frame until the last job has ended, so the collaborators outlive the jobs
    // started below.
    const std::shared_ptr<State> state = weak.lock();
    if (!state || !earningsSwitchedOn(*state))
        co_return;
    std::vector<Job> jobs;
    for (const ShiftDTOPtr &shift : shifts)
        if (shift && shift->offered)
            jobs.emplace_back([weak, shift] { return priceOfferedShift(weak, shift); });
    if (jobs.empty())
        co_return;
    auto all = runAll(std::move(jobs));
    co_await std::move(all);
}

// ---- older models

// The older model converted and put into the list in place of its own entry; a failed conversion
// leaves the removal only.
QCoro::Task<Shifts> withOlderShift(std::shared_ptr<ShiftConverterProtocol> converter, Shifts list, older::Shift shift)
{
    // The removal comes first and does not depend on the conversion. When the conversion throws or
    // gives null, the list goes on without the shift, and costOf yields 0 if the answer then lacks
    // its id.
    removeShiftId(list, decimalShiftId(shift.shiftId));
    try {
        auto conversion = converter->convertToDtoShift(shift);
        ShiftDTOPtr converted = co_await std::move(conversion);
        if (converted)
            list.push_back(std::move(converted));
    } catch (...) {
    }
    co_return list;
}

// Works on its own copy of the week. The converter gets a copy of the model too, which stays in
// withOlderShift's frame during the conversion, while the cost is written to the shared model.
QCoro::Task<void> priceOlderShift(WeakState weak, Shifts week, OlderShiftPtr model)
{
    std::shared_ptr<State> state = weak.lock();
    if (!state) {
        model->totalCost = 0;
        co_return;
    }
    auto converter = state->shiftConverter;
    auto service = state->service;
    state.reset();
    auto put = withOlderShift(std::move(converter), std::move(week), *model);
    Shifts list = co_await std::move(put);
    auto priced = costAndWrite(weak, std::move(service), std::move(list), decimalShiftId(model->shiftId),
        [model](std::int64_t v) { model->totalCost = v; });
    co_await std::move(priced);
}

// The swap the user asked for, on the first model that has one: priced against the swap's own week.
QCoro::Task<void> handleSwapShift(WeakState weak, std::vector<OlderShiftPtr> shiftsToUpdate)
{
    // Only the first match is handled; further models with a requested swap keep their
    // swapTotalCost.
    const auto found
        = std::ranges::find_if(shiftsToUpdate, [](const OlderShiftPtr &m) { return m && m->swapShiftId.has_value(); });
    if (found == shiftsToUpdate.end())
        co_return;
    const OlderShiftPtr model = *found;
    std::shared_ptr<State> state = weak.lock();
    if (!state)
        co_return;
    auto cache = state->cache;
    auto service = state->service;
    auto auth = state->auth;
    state.reset();
    const std::optional<std::int64_t> ownId = decimalShiftId(model->shiftId);
    // Either id may fail to parse. Without the model's own id the candidates are asked for with 0
    // and nothing is removed from the week later; without the wanted id no candidate can match,
    // and the method ends with no cost written.
    const std::optional<std::int64_t> wanted = decimalShiftId(*model->swapShiftId);
    Shifts week;
    ShiftDTOPtr swap;
    try {
        auto load = cache->loadPossibleSwaps(ownId.value_or(0), RefreshPolicy::reload);
        const Shifts candidates = co_await std::move(load);
        const auto match = std::ranges::find_if(
            candidates, [wanted](const ShiftDTOPtr &c) { return wanted && c && c->shiftID == *wanted; });
        if (match == candidates.end())
            co_return;
        // A copy: the layer may keep what it loaded.
        swap = (*match)->makeCopy();
        // The week is that of the swap's start, which may differ from the week of the model it
        // would replace.
        auto fetch = userShiftsOf(service, auth, swap);
        Shifts fetched = co_await std::move(fetch);
        week = std::move(fetched);
    } catch (...) {
        co_return;
    }
    if (weak.expired()) {
        model->swapTotalCost = 0;
        co_return;
    }
    // The exchange as the server should see it: the user's shift leaves the week and the other one
    // enters under the user's ids. If the own shift lies in another week, the removal finds
    // nothing.
    removeShiftId(week, ownId);
    swap->ownerID = auth->userId();
    swap->clientID = auth->clientId();
    week.push_back(swap);
    auto priced = costAndWrite(weak, std::move(service), std::move(week), swap->shiftID,
        [model](std::int64_t v) { model->swapTotalCost = v; });
    co_await std::move(priced);
}

// Prices one proposed swap and stores the figure as text in that swap's description, under the
// model's map. The map key doubles as the shift id that costOf looks for in the answer.
QCoro::Task<void> priceInboundSwap(
    WeakState weak, OlderShiftPtr model, Shifts userShifts, QString key, SwapDescription info)
{
    std::shared_ptr<State> state = weak.lock();
    if (!state)
        co_return;
    auto converter = state->shiftConverter;
    auto service = state->service;
    state.reset();
    ShiftDTOPtr converted;
    try {
        auto conversion = converter->convertToDtoShift(info);
        ShiftDTOPtr made = co_await std::move(conversion);
        converted = std::move(made);
    } catch (...) {
        // A conversion that throws or gives null leaves the entry in the map untouched, whereas a
        // failed costing request is stored as 0.
        co_return;
    }
    if (!converted)
        co_return;
    std::int64_t value = 0;
    if (!weak.expired()) {
        Shifts list = std::move(userShifts);
        removeShiftId(list, decimalShiftId(model->shiftId));
        list.push_back(std::move(converted));
        auto asked = costOf(std::move(service), std::move(list), decimalShiftId(key));
        const std::int64_t cost = co_await std::move(asked);
        // The state is tested twice: before the request, to save sending it, and after the wait,
        // to drop a figure that came too late.
        value = weak.expired() ? 0 : cost;
    }
    // Every child runs on the caller's thread, so the stores into the one map never overlap.
    info.insert(QStringLiteral("totalCost"), QString::number(value));
    // The optional map is tested again because the model is shared and may have changed during the
    // waits. The insert replaces the whole entry with the description taken at the start plus its
    // cost: a value of 1250 is stored as "1250".
    if (model->inboundSwaps)
        model->inboundSwaps->insert(key, info);
}

// The swaps other employees proposed, on the first model that has some: each priced against the week
// of the first model.
QCoro::Task<void> handleInboundSwapsShift(WeakState weak, std::vector<OlderShiftPtr> shiftsToUpdate, Shifts userShifts)
{
    const auto found = std::ranges::find_if(shiftsToUpdate, [](const OlderShiftPtr &m) { return m && m->hasSwaps(); });
    if (found == shiftsToUpdate.end())
        co_return;
    const OlderShiftPtr model = *found;
    // Dereferencing the optional relies on hasSwaps() having picked this model. Iterating a copy
    // keeps the loop independent of the map that the jobs write into.
    const QMap<QString, SwapDescription> swaps = *model->inboundSwaps;
    std::vector<Job> jobs;
    for (auto it = swaps.cbegin(); it != swaps.cend(); ++it)
        jobs.emplace_back([weak, model, userShifts, key = it.key(), info = it.value()] {
            return priceInboundSwap(weak, model, userShifts, key, info);
        });
    auto all = runAll(std::move(jobs));
    co_await std::move(all);
}

// Runs in three stages, each awaited before the next: the requested swap, the proposed swaps, then
// every model's own cost. The week of the first model serves the last two stages; the swap fetches
// its own.
QCoro::Task<void> costOlderShifts(WeakState weak, std::vector<OlderShiftPtr> models)
{
    std::erase(models, nullptr);
    std::shared_ptr<State> state = weak.lock();
    if (!state || !earningsSwitchedOn(*state) || models.empty())
        co_return;
    auto service = state->service;
    auto auth = state->auth;
    state.reset();
    Shifts week;
    try {
        auto fetch = userShifts(service, auth, models.front()->getStartDate());
        Shifts fetched = co_await std::move(fetch);
        week = std::move(fetched);
    } catch (...) {
        // This ends all three stages, including the requested swap, although that one would not
        // have used this week.
        co_return;
    }
    auto requested = handleSwapShift(weak, models);
    co_await std::move(requested);
    auto inbound = handleInboundSwapsShift(weak, models, week);
    co_await std::move(inbound);
    std::vector<Job> jobs;
    for (const OlderShiftPtr &model : models)
        jobs.emplace_back([weak, week, model] { return priceOlderShift(weak, week, model); });
    auto all = runAll(std::move(jobs));
    co_await std::move(all);
}

// ---- swap candidates

QCoro::Task<void> priceSwapCandidate(WeakState weak, ShiftDTOPtr shift, ShiftDTOPtr candidate)
{
    // Unlike the candidates priced through a WeekMap, each one here fetches its week itself, so
    // two candidates of the same week cause two fetches.
    std::shared_ptr<State> state = weak.lock();
    if (!state)
        co_return;
    auto service = state->service;
    auto auth = state->auth;
    state.reset();
    Shifts list;
    try {
        auto fetch = userShiftsOf(service, auth, candidate);
        Shifts fetched = co_await std::move(fetch);
        list = std::move(fetched);
    } catch (...) {
        // Only this candidate is given up, with its cost unchanged; the others have their own
        // fetches and go on.
        co_return;
    }
    if (weak.expired()) {
        candidate->totalCost = 0;
        co_return;
    }
    // The user's shift goes out, the candidate comes in re-owned (with its whole times).
    if (shift)
        removeShiftId(list, shift->shiftID);
    // The copy carries the new owner into the list, while the candidate itself keeps its owner and
    // receives only the cost.
    ShiftDTOPtr copy = candidate->makeCopy();
    copy->ownerID = auth->userId();
    copy->clientID = auth->clientId();
    copy->house = false;
    copy->offered = false;
    list.push_back(std::move(copy));
    auto priced = costAndWrite(weak, std::move(service), std::move(list), candidate->shiftID,
        [candidate](std::int64_t v) { candidate->totalCost = v; });
    co_await std::move(priced);
}

// The shift to be replaced may be null; the candidates are then priced as additions to the week.
QCoro::Task<void> costSwapCandidates(WeakState weak, ShiftDTOPtr shift, Shifts swaps)
{
    std::erase(swaps, nullptr);
    const std::shared_ptr<State> state = weak.lock();
    if (!state || !earningsSwitchedOn(*state) || swaps.empty())
        co_return;
    std::vector<Job> jobs;
    for (const ShiftDTOPtr &candidate : swaps)
        jobs.emplace_back([weak, shift, candidate] { return priceSwapCandidate(weak, shift, candidate); });
    auto all = runAll(std::move(jobs));
    co_await std::move(all);
}

// One week of the map: fetched once, without the user's shift that the candidates would replace.
QCoro::Task<void> fetchWeekInto(
    WeakState weak, std::shared_ptr<WeekMap> weeks, Instant weekStart, std::optional<std::int64_t> mainId)
{
    // Leaves no entry in the map when the state has gone or the fetch fails. The pricing jobs read
    // a missing week as a reason to skip the candidate.
    std::shared_ptr<State> state = weak.lock();
    if (!state)
        co_return;
    auto service = state->service;
    auto auth = state->auth;
    state.reset();
    Shifts week;
    try {
        auto fetch = userShifts(service, auth, weekStart);
        Shifts fetched = co_await std::move(fetch);
        week = std::move(fetched);
    } catch (...) {
        co_return;
    }
    if (weak.expired())
        co_return;
    // Done once here, so every candidate of the week starts from a list already free of the main
    // shift. In a week that does not hold it, nothing changes.
    removeShiftId(week, mainId);
    (*weeks)[weekStart.secondsSince1970] = std::move(week);
}

// The map is handed over only after every fetch has ended, so readers never meet a half-filled
// one. It is shared because each fetch job holds it across its own wait.
QCoro::Task<std::shared_ptr<WeekMap>> fetchWeeks(
    WeakState weak, std::vector<Instant> weekStarts, std::optional<std::int64_t> mainId)
{
    auto weeks = std::make_shared<WeekMap>();
    std::vector<Job> jobs;
    for (const Instant start : weekStarts)
        jobs.emplace_back([weak, weeks, start, mainId] { return fetchWeekInto(weak, weeks, start, mainId); });
    auto all = runAll(std::move(jobs));
    co_await std::move(all);
    co_return weeks;
}

// Keeps the order of first appearance and drops empty entries: week A, none, week A, week B gives
// A and B, hence two fetches for four candidates.
std::vector<Instant> distinctWeeks(std::vector<std::optional<Instant>> starts)
{
    std::vector<Instant> weeks;
    for (const auto &start : starts)
        if (start && std::ranges::find(weeks, *start) == weeks.end())
            weeks.push_back(*start);
    return weeks;
}

QCoro::Task<void> priceOlderCandidate(WeakState weak, std::shared_ptr<WeekMap> weeks, OlderShiftPtr candidate)
{
    std::shared_ptr<State> state = weak.lock();
    if (!state)
        co_return;
    // The week start is worked out again and must equal the map's key exactly, as the key is a
    // double. That holds as long as both sides get it from workWeekStart for the same date.
    const std::optional<Instant> week = state->auth->workWeekStart(candidate->getStartDate());
    const auto found = week ? weeks->find(week->secondsSince1970) : weeks->end();
    if (found == weeks->end())
        co_return;
    auto converter = state->shiftConverter;
    auto service = state->service;
    state.reset();
    // The stored week is copied into the call, not moved, because other candidates of the same
    // week read the same entry.
    auto put = withOlderShift(std::move(converter), found->second, *candidate);
    Shifts list = co_await std::move(put);
    auto priced = costAndWrite(weak, std::move(service), std::move(list), decimalShiftId(candidate->shiftId),
        [candidate](std::int64_t v) { candidate->totalCost = v; });
    co_await std::move(priced);
}

// Collects the distinct weeks of all candidates, fetches each once, and only then starts the
// pricing jobs, which look their week up in the finished map. Candidates without a week start are
// never priced.
QCoro::Task<void> costOlderCandidates(WeakState weak, OlderShiftPtr mainShift, std::vector<OlderShiftPtr> candidates)
{
    std::erase(candidates, nullptr);
    std::shared_ptr<State> state = weak.lock();
    if (!state || !earningsSwitchedOn(*state) || candidates.empty())
        co_return;
    std::vector<std::optional<Instant>> starts;
    for (const OlderShiftPtr &candidate : candidates)
        starts.push_back(state->auth->workWeekStart(candidate->getStartDate()));
    // The week starts needed the authorization, so the state is released only now, before the
    // first wait.
    state.reset();
    // Without a main shift, or with an id that cannot be read, the fetched weeks stay complete.
    const std::optional<std::int64_t> mainId = mainShift ? decimalShiftId(mainShift->shiftId) : std::nullopt;
    auto fetch = fetchWeeks(weak, distinctWeeks(std::move(starts)), mainId);
    const std::shared_ptr<WeekMap> weeks = co_await std::move(fetch);
    std::vector<Job> jobs;
    for (const OlderShiftPtr &candidate : candidates)
        jobs.emplace_back([weak, weeks, candidate] { return priceOlderCandidate(weak, weeks, candidate); });
    auto all = runAll(std::move(jobs));
    co_await std::move(all);
}

QCoro::Task<void> priceCandidateRecord(WeakState weak, std::shared_ptr<WeekMap> weeks, ShiftDTOPtr candidate)
{
    std::shared_ptr<State> state = weak.lock();
    if (!state)
        co_return;
    const std::optional<Instant> week = startOfWeek(*state->auth, *candidate);
    const auto found = week ? weeks->find(week->secondsSince1970) : weeks->end();
    if (found == weeks->end())
        co_return;
    // A copy, since the map's entry is shared with the other candidates of that week.
    Shifts list = found->second;
    removeShiftId(list, candidate->shiftID);
    // The candidate enters cut to its released part if it is partly released. This still needs the
    // authorization, so the state is released only afterwards.
    list.push_back(updatedCopyShift(*state->auth, *candidate));
    auto service = state->service;
    state.reset();
    auto priced = costAndWrite(weak, std::move(service), std::move(list), candidate->shiftID,
        [candidate](std::int64_t v) { candidate->totalCost = v; });
    co_await std::move(priced);
}

// The same course as costOlderCandidates for the newer records: weeks first, each fetched once,
// then one pricing job per candidate. No conversion step is needed, and the week comes from the
// shift's start instead of getStartDate().
QCoro::Task<void> costCandidateRecords(WeakState weak, ShiftDTOPtr mainShift, Shifts candidates)
{
    std::erase(candidates, nullptr);
    std::shared_ptr<State> state = weak.lock();
    if (!state || !earningsSwitchedOn(*state) || candidates.empty())
        co_return;
    std::vector<std::optional<Instant>> starts;
    for (const ShiftDTOPtr &candidate : candidates)
        starts.push_back(startOfWeek(*state->auth, *candidate));
    state.reset();
    const std::optional<std::int64_t> mainId = mainShift ? std::optional(mainShift->shiftID) : std::nullopt;
    auto fetch = fetchWeeks(weak, distinctWeeks(std::move(starts)), mainId);
    const std::shared_ptr<WeekMap> weeks = co_await std::move(fetch);
    std::vector<Job> jobs;
    for (const ShiftDTOPtr &candidate : candidates)
        jobs.emplace_back([weak, weeks, candidate] { return priceCandidateRecord(weak, weeks, candidate); });
    auto all = runAll(std::move(jobs));
    co_await std::move(all);
}

// The completion forms keep the service's collaborators until the operation has ended.
QCoro::Task<void> keepingState(std::shared_ptr<State> state, QCoro::Task<void> operation)
{
    // The reference sits in this coroutine's frame, so the weak references inside the operation
    // stay valid until it ends, even if the service object is destroyed earlier.
    co_await std::move(operation);
    (void)state;
}

} // namespace earnings

EstimatedEaringsServiceProtocol::~EstimatedEaringsServiceProtocol() = default;

EstimatedEaringsService::EstimatedEaringsService(std::shared_ptr<ShiftsServiceProtocol> service,
    std::shared_ptr<AuthorizationProtocol> auth, std::shared_ptr<ShiftsCacheLayerProtocol> cache,
    std::shared_ptr<AuthCacheLayer> authCache, std::shared_ptr<ShiftConverterProtocol> shiftConverter)
    : d(std::make_shared<State>(
        State{std::move(service), std::move(auth), std::move(cache), std::move(authCache), std::move(shiftConverter)}))
{
}

// Gives up the service's reference to the state. Operations started through the task forms then
// find their weak reference expired, unless some running coroutine still holds a strong one.
EstimatedEaringsService::~EstimatedEaringsService() = default;

// The shared pointer turns into a weak one in the call, so holding the returned task does not by
// itself keep the state alive. The same goes for the other methods that return a task.
QCoro::Task<void> EstimatedEaringsService::updateWithCost(std::vector<ShiftDTOPtr> shifts)
{
    return earnings::costOwnShifts(d, std::move(shifts));
}

QCoro::Task<void> EstimatedEaringsService::updateWithCost(ShiftDTOPtr shift, std::vector<ShiftDTOPtr> swaps)
{
    return earnings::costSwapCandidates(d, std::move(shift), std::move(swaps));
}

QCoro::Task<void> EstimatedEaringsService::updateOfferedShiftWithCost(std::vector<ShiftDTOPtr> shiftsToUpdate)
{
    return earnings::costOfferedShifts(d, std::move(shiftsToUpdate));
}

QCoro::Task<void> EstimatedEaringsService::updateWithCost(std::vector<OlderShiftPtr> shiftsToUpdate)
{
    return earnings::costOlderShifts(d, std::move(shiftsToUpdate));
}

QCoro::Task<void> EstimatedEaringsService::updateWithCost(
    OlderShiftPtr mainShift, std::vector<OlderShiftPtr> swapShifts)
{
    return earnings::costOlderCandidates(d, std::move(mainShift), std::move(swapShifts));
}

QCoro::Task<void> EstimatedEaringsService::updateWithCostOfSwaps(
    ShiftDTOPtr mainShift, std::vector<ShiftDTOPtr> swapShifts)
{
    return earnings::costCandidateRecords(d, std::move(mainShift), std::move(swapShifts));
}

void EstimatedEaringsService::updateWithCost(
    std::vector<OlderShiftPtr> shiftsToUpdate, std::function<void()> completion)
{
    // The operation gets its weak reference as usual, and keepingState adds the strong one, since
    // a caller with only a callback has no task to hold.
    completeWhenDone(earnings::keepingState(d, earnings::costOlderShifts(d, std::move(shiftsToUpdate))),
        [completion = std::move(completion)](std::exception_ptr) {
            // The exception is ignored, so the callback learns that the operation has ended, not
            // whether it succeeded. An empty callback is allowed.
            if (completion)
                completion();
        });
}

void EstimatedEaringsService::updateWithCost(
    OlderShiftPtr mainShift, std::vector<OlderShiftPtr> swapShifts, std::function<void()> completion)
{
    // Kept alive in the same way as the form above; the costs are in the candidates' records by
    // the time the callback runs.
    completeWhenDone(
        earnings::keepingState(d, earnings::costOlderCandidates(d, std::move(mainShift), std::move(swapShifts))),
        [completion = std::move(completion)](std::exception_ptr) {
            if (completion)
                completion();
        });
}

} // namespace kv
