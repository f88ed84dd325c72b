/*
 * Answers schedule reads by turning week numbers or instants into dates in the store's zone,
 * asking the cache layers for them and merging the answers. Free coroutines do the shift, job and
 * status loads, each holding its own share of the private state, while the public methods choose
 * the range and start them. The longest path is fetchAndFilterShifts: job ids, trades, the loads
 * of the range, then the composition step that filteredShifts also runs on lists its caller
 * already holds. Failed shift loads reach the caller as errors; offers, statuses, config, employee
 * schedules and auto trades become empty answers instead.
 */
#include "myscheduleservice.h"

#include "shiftsfilter.h"
#include "shifttradeservice.h"

#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storedates.h"
#include "dto/account/kvperm.h"
#include "dto/calendar/storeformatters.h"
#include "dto/schedule/userjobdto.h"
#include "dto/util/clientitem.h"
#include "mobilecore/cachelayers/autotradescachelayerprotocol.h"
#include "mobilecore/cachelayers/myschedulecachelayerprotocol.h"
#include "mobilecore/cachelayers/offerscachelayerprotocol.h"
#include "mobilecore/cachelayers/shiftscachelayer.h"
#include "mobilecore/async/settle.h"
#include "mobilecore/session/authorizationprotocol.h"

#include <QCoro/QCoroTask>

#include <exception>

namespace kv {

// What every read works with. The free coroutines take it as a shared pointer by value, so their
// frames keep these members usable after the service object itself is destroyed.
struct MyScheduleService::Private {
    std::shared_ptr<AuthorizationProtocol> auth;
    std::shared_ptr<MyScheduleCacheLayerProtocol> myScheduleCache;
    std::shared_ptr<OffersCacheLayerProtocol> offersCacheLayer;
    std::shared_ptr<AutoTradesCacheLayerProtocol> autoTradesCacheLayer;
    std::shared_ptr<ShiftTradeServiceProtocol> tradeService;
    ShiftsFilter shiftsFilter;

    /** "yyyy-MM-dd" in the store's zone as it is now. */
    [[nodiscard]] QString storeDate(Instant date) const
    {
        // The zone decides the day: 02:00 UTC on 10 May is still 9 May for a store five hours
        // behind UTC, so that instant gives "2024-05-09" in 2024. The zone name is asked for on
        // each call and not stored.
        return dateClientTz(auth->clientTimeZoneName()).string(date);
    }

    /** The store midnights of the two dates as date-times. */
    [[nodiscard]] std::pair<QString, QString> validatedRange(Instant start, Instant end) const
    {
        // The own and other-store shift loads take their bounds from here, while pickups, offers
        // and week statuses use plain dates from storeDate. The two forms are not interchangeable
        // between those calls.
        return ShiftsCacheLayer::validatedQueryParamDateTime(start, end, auth->clientTimeZoneName());
    }
};

namespace {

using ScheduleShifts = MyScheduleServiceProtocol::Shifts;
using SchedulePrivate = std::shared_ptr<MyScheduleService::Private>;

// The range is worked out before the load starts, in the zone valid at that moment. Nothing is
// caught, so an error of the layer travels to whoever awaits the task. The employee id is passed
// on as given, which lets scheduleRange use this for the user and again with id 0.
QCoro::Task<ScheduleShifts> scheduleOwnShifts(
    SchedulePrivate d, RefreshPolicy policy, Instant start, Instant end, std::int64_t employee)
{
    const auto [from, to] = d->validatedRange(start, end);
    auto load = d->myScheduleCache->getShifts(policy, from, to, employee);
    ScheduleShifts shifts = co_await std::move(load);
    co_return shifts;
}

QCoro::Task<ScheduleShifts> scheduleOtherStoreShifts(
    SchedulePrivate d, RefreshPolicy policy, Instant start, Instant end, std::int64_t employee)
{
    // With no additional stores, whether the list is absent or empty, the answer is an empty list
    // and the cache layer is not asked.
    const auto stores = d->auth->additionalClients();
    if (!stores || stores->empty())
        co_return ScheduleShifts{};
    const auto [from, to] = d->validatedRange(start, end);
    auto load = d->myScheduleCache->getOtherStoresShifts(policy, from, to, employee);
    ScheduleShifts shifts = co_await std::move(load);
    // The mark is written through the shared pointer into the shift object, so any other holder of
    // the same object sees it too. Null entries are passed over here but stay in the returned
    // list.
    for (const ShiftDTOPtr &shift : shifts)
        if (shift)
            shift->scheduledInOtherStore = true;
    co_return shifts;
}

QCoro::Task<ScheduleShifts> schedulePickups(
    SchedulePrivate d, RefreshPolicy policy, Instant start, Instant end, std::int64_t employee)
{
    // Pickups are asked for by store dates, not by the midnight date-times of the two shift loads
    // above. A failure is left to the caller, as with those loads.
    auto load = d->myScheduleCache->getPossiblePickupsShifts(policy, d->storeDate(start), d->storeDate(end), employee);
    ScheduleShifts shifts = co_await std::move(load);
    co_return shifts;
}

// Offers only decorate the schedule: a failed load leaves them out and the rest stands.
QCoro::Task<std::vector<OfferModelDTO>> scheduleActiveOffers(
    SchedulePrivate d, RefreshPolicy policy, Instant start, Instant end, std::int64_t employee)
{
    // Stays empty both without the permission and after a failed load, so a caller cannot tell
    // either from a user who has no active offers.
    std::vector<OfferModelDTO> active;
    if (!d->auth->hasClientPermission(KV_PERM::offeredShifts))
        co_return active;
    std::vector<OfferModelDTO> offers;
    // The call sits inside the try together with the await, so an error thrown while the load is
    // being set up is swallowed just like one that arrives later.
    try {
        auto load = d->offersCacheLayer->getOffersForPeriod(employee, d->storeDate(start), d->storeDate(end), policy);
        std::vector<OfferModelDTO> loaded = co_await std::move(load);
        offers = std::move(loaded);
    } catch (...) {
        co_return active;
    }
    // Inactive offers are dropped and the order of the rest is kept. Active ones are moved out,
    // which is fine because the loaded list is not read again.
    for (OfferModelDTO &offer : offers)
        if (offer.active)
            active.push_back(std::move(offer));
    co_return active;
}

// Loads the five lists of one range and gives either all of them or an error. The policy and the
// two bounds go unchanged to each load, so the lists cover the same period.
QCoro::Task<ScheduleAllShiftsResult> scheduleRange(SchedulePrivate d, RefreshPolicy policy, Instant start, Instant end)
{
    // Read once before the loads start, so the four that belong to the user ask for the same id
    // even if the session changes while they run.
    const std::int64_t user = d->auth->userId();
    // All five start now; they are awaited in a fixed order and the first failure is the answer.
    auto own = scheduleOwnShifts(d, policy, start, end, user);
    // The same load with id 0 in place of the user's; its answer becomes otherShifts, from which
    // scheduleCompose picks the house shifts.
    auto house = scheduleOwnShifts(d, policy, start, end, 0);
    auto otherStores = scheduleOtherStoreShifts(d, policy, start, end, user);
    auto pickups = schedulePickups(d, policy, start, end, user);
    auto offers = scheduleActiveOffers(d, policy, start, end, user);
    // Every load is awaited, in this order, before the first failure among them is thrown.
    auto ownWait = settled(std::move(own));
    auto ownSettled = co_await std::move(ownWait);
    auto houseWait = settled(std::move(house));
    auto houseSettled = co_await std::move(houseWait);
    auto otherStoresWait = settled(std::move(otherStores));
    auto otherStoresSettled = co_await std::move(otherStoresWait);
    auto pickupsWait = settled(std::move(pickups));
    auto pickupsSettled = co_await std::move(pickupsWait);
    auto offersWait = settled(std::move(offers));
    auto offersSettled = co_await std::move(offersWait);
    // The list order sets which error wins: if the house and pickups loads both fail, the house
    // error is thrown whichever came first in time. The offers error is left out on purpose of
    // this list, since offers may be missing without spoiling the result. The take() calls below
    // rely on this loop having ruled out a failure.
    for (const std::exception_ptr &error :
        {ownSettled.error, houseSettled.error, otherStoresSettled.error, pickupsSettled.error})
        if (error)
            std::rethrow_exception(error);
    ScheduleAllShiftsResult result;
    result.employeeShifts = ownSettled.take();
    result.otherShifts = houseSettled.take();
    result.otherStoreShifts = otherStoresSettled.take();
    result.possiblePickupsShifts = pickupsSettled.take();
    // Offers only decorate the schedule: none when they failed.
    result.offers = std::move(offersSettled.value).value_or(std::vector<OfferModelDTO>{});
    co_return result;
}

// Gives the job ids in the order the layer returned the jobs, with duplicates kept. Errors pass
// through: fetchAndFilterShifts hands them to its caller, while fetchJobIds turns them into an
// absent value.
QCoro::Task<std::vector<std::int64_t>> scheduleJobIds(SchedulePrivate d, RefreshPolicy policy)
{
    auto load = d->myScheduleCache->getUserJobs(policy, d->auth->userId());
    const std::vector<UserJobDTO> jobs = co_await std::move(load);
    std::vector<std::int64_t> ids;
    ids.reserve(jobs.size());
    for (const UserJobDTO &job : jobs)
        ids.push_back(job.jobId);
    co_return ids;
}

// Week statuses are optional to the caller: any failure gives an empty list, which looks the same
// as a range without statuses. Both fetchScheduleStatuses overloads end here.
QCoro::Task<std::vector<ScheduleWeekStatusDTO>> scheduleStatuses(
    SchedulePrivate d, RefreshPolicy policy, Instant start, Instant end)
{
    try {
        auto load = d->myScheduleCache->getWeekStatus(policy, d->storeDate(start), d->storeDate(end));
        std::vector<ScheduleWeekStatusDTO> statuses = co_await std::move(load);
        co_return statuses;
    } catch (...) {
    }
    co_return std::vector<ScheduleWeekStatusDTO>{};
}

// Builds the one list the schedule shows. Nothing is sorted and no duplicates are removed here;
// the order is the user's own shifts, other-store shifts, valid house shifts, pickups, then house
// shifts pending approval. With 2, 1, 3, 0 and 1 of them the result has 7 entries, and the first
// house shift is at index 3. The input vectors are left alone, but the entries are pointers, so
// the result shares its shift objects with them.
ScheduleShifts scheduleCompose(const MyScheduleService::Private &d, const ScheduleShifts &employeeShifts,
    const ScheduleShifts &otherShifts, const ScheduleShifts &otherStoreShifts,
    const ScheduleShifts &possiblePickupsShifts, const std::vector<OfferModelDTO> &offers,
    const std::vector<std::int64_t> &jobIds, const ShiftTradesDTO &trades)
{
    const ShiftsFilter &filter = d.shiftsFilter;
    const ScheduleShifts offered = filter.offeredShifts(otherShifts, offers, jobIds);
    const ScheduleShifts pending = filter.houseShiftsPendingApproval(otherShifts, jobIds, trades, d.auth->userId());
    // Other-store shifts join the user's own before validHouseShifts runs, so the filter gets both
    // kinds to compare the offered shifts with. Appending them later would hide them from that
    // rule.
    ScheduleShifts own = employeeShifts;
    own.insert(own.end(), otherStoreShifts.begin(), otherStoreShifts.end());
    // A store without an overlap setting counts as 0 minutes.
    const ScheduleShifts valid = filter.validHouseShifts(own, offered, d.auth->minutesForShiftOverlap().value_or(0));
    ScheduleShifts out = own;
    out.insert(out.end(), valid.begin(), valid.end());
    out.insert(out.end(), possiblePickupsShifts.begin(), possiblePickupsShifts.end());
    out.insert(out.end(), pending.begin(), pending.end());
    return out;
}

} // namespace

// The auth pointer is copied while the other pointers are moved, because the filter's lambda in
// the same initializer needs it as well. The lambda holds auth itself and not the private state,
// so the state does not end up owning itself through its filter.
MyScheduleService::MyScheduleService(std::shared_ptr<AuthorizationProtocol> auth,
    std::shared_ptr<MyScheduleCacheLayerProtocol> myScheduleCache,
    std::shared_ptr<OffersCacheLayerProtocol> offersCacheLayer,
    std::shared_ptr<AutoTradesCacheLayerProtocol> autoTradesCacheLayer,
    std::shared_ptr<ShiftTradeServiceProtocol> tradeService)
    : d(std::make_shared<Private>(Private{auth, std::move(myScheduleCache), std::move(offersCacheLayer),
        std::move(autoTradesCacheLayer), std::move(tradeService),
        // The filter reads the zone when a rule runs, not once here.
        ShiftsFilter([auth] { return auth->clientTimeZoneName(); })}))
{
}

MyScheduleService::~MyScheduleService() = default;

std::int64_t MyScheduleService::clientId()
{
    return d->auth->clientId();
}

QString MyScheduleService::timeZone()
{
    return d->auth->clientTimeZoneName();
}

// A plain function, not a coroutine: it hands back the task of scheduleRange, which carries its
// own share of the state and does not depend on this object once started.
QCoro::Task<ScheduleAllShiftsResult> MyScheduleService::fetchShifts(RefreshPolicy policy, int startWeek, int endWeek)
{
    const auto interval = d->auth->workInterval(startWeek, endWeek);
    // No interval for these weeks means five empty lists and no load. The lambda captures nothing,
    // which matters because it is destroyed at the end of the statement while its coroutine's task
    // lives on.
    if (!interval)
        return []() -> QCoro::Task<ScheduleAllShiftsResult> { co_return ScheduleAllShiftsResult{}; }();
    return scheduleRange(d, policy, interval->first, interval->second);
}

QCoro::Task<MyScheduleService::Shifts> MyScheduleService::fetchAndFilterShifts(
    RefreshPolicy policy, int startWeek, int endWeek)
{
    // A coroutine member reaches fields through the object pointer, which may dangle after a
    // suspension. The local copy keeps the state alive, so code after a co_await must use p and
    // not d.
    const SchedulePrivate p = d;
    const auto interval = p->auth->workInterval(startWeek, endWeek);
    if (!interval)
        co_return Shifts{};
    // One after another: the jobs, the trades, then the range's loads. A failure of any is the answer;
    // an empty list here would read as a week without shifts.
    auto jobsLoad = scheduleJobIds(p, policy);
    const std::vector<std::int64_t> jobIds = co_await std::move(jobsLoad);
    auto tradesLoad = p->tradeService->getTrades();
    const ShiftTradesDTO trades = co_await std::move(tradesLoad);
    auto rangeLoad = scheduleRange(p, policy, interval->first, interval->second);
    const ScheduleAllShiftsResult all = co_await std::move(rangeLoad);
    // Runs only once all the loads have succeeded. The overlap minutes and the user id used by the
    // filter are read now, not when the fetch began.
    Shifts shifts = scheduleCompose(*p, all.employeeShifts, all.otherShifts, all.otherStoreShifts,
        all.possiblePickupsShifts, all.offers, jobIds, trades);
    co_return shifts;
}

QCoro::Task<MyScheduleService::Shifts> MyScheduleService::fetchShifts(
    RefreshPolicy policy, Instant startDate, Instant endDate, std::int64_t employeeID)
{
    return scheduleOwnShifts(d, policy, startDate, endDate, employeeID);
}

// Joins the user's shifts here and in other stores, from today to the end of the work interval,
// without house shifts, pickups or offers. Both loads start before either is awaited, and both are
// awaited before an error is thrown; if both fail, the error of the own shifts wins.
QCoro::Task<MyScheduleService::Shifts> MyScheduleService::fetchAllEmployeeShifts(RefreshPolicy policy, int weeksCount)
{
    const SchedulePrivate p = d;
    const auto interval = p->auth->workInterval(weeksCount);
    if (!interval)
        co_return Shifts{};
    // From today's store midnight: the days of this week already gone are not asked for.
    const QString zone = p->auth->clientTimeZoneName();
    // Midnight is taken in the store's zone, not the device's. At 02:00 UTC on 10 May, a store
    // five hours behind UTC is still on 9 May, so the range starts at 05:00 UTC on 9 May.
    const Instant today = clientCalendar(zone).startOfDay(todayAtClient(zone));
    const std::int64_t user = p->auth->userId();
    auto own = scheduleOwnShifts(p, policy, today, interval->second, user);
    auto otherStores = scheduleOtherStoreShifts(p, policy, today, interval->second, user);
    auto ownWait = settled(std::move(own));
    auto ownSettled = co_await std::move(ownWait);
    auto otherStoresWait = settled(std::move(otherStores));
    auto otherStoresSettled = co_await std::move(otherStoresWait);
    for (const std::exception_ptr &error : {ownSettled.error, otherStoresSettled.error})
        if (error)
            std::rethrow_exception(error);
    Shifts shifts = ownSettled.take();
    const Shifts elsewhere = otherStoresSettled.take();
    shifts.insert(shifts.end(), elsewhere.begin(), elsewhere.end());
    co_return shifts;
}

// A failed load gives a null pointer and no error, so callers must check the result before reading
// it.
QCoro::Task<std::shared_ptr<const ScheduleConfigDTO>> MyScheduleService::fetchScheduleConfig(RefreshPolicy policy)
{
    const SchedulePrivate p = d;
    try {
        auto load = p->myScheduleCache->getConfig(policy);
        std::shared_ptr<const ScheduleConfigDTO> config = co_await std::move(load);
        co_return config;
    } catch (...) {
    }
    co_return std::shared_ptr<const ScheduleConfigDTO>{};
}

QCoro::Task<std::vector<std::shared_ptr<const EmployeeScheduleDTO>>> MyScheduleService::fetchEmployeeSchedules(
    RefreshPolicy policy)
{
    const SchedulePrivate p = d;
    std::vector<std::shared_ptr<const EmployeeScheduleDTO>> kept;
    std::vector<std::shared_ptr<const EmployeeScheduleDTO>> all;
    try {
        auto load = p->myScheduleCache->getEmployeeSchedule(p->auth->userId(), policy);
        std::vector<std::shared_ptr<const EmployeeScheduleDTO>> loaded = co_await std::move(load);
        all = std::move(loaded);
    } catch (...) {
        co_return kept;
    }
    // Keeps schedules that are present, not disabled and assigned, in the layer's order. A failed
    // load has already returned the same empty list as a user with no such schedule.
    for (const auto &schedule : all)
        if (schedule && !schedule->disabled && schedule->assigned)
            kept.push_back(schedule);
    co_return kept;
}

QCoro::Task<std::vector<ScheduleWeekStatusDTO>> MyScheduleService::fetchScheduleStatuses(
    RefreshPolicy policy, Instant startDate, Instant endDate)
{
    return scheduleStatuses(d, policy, startDate, endDate);
}

QCoro::Task<std::vector<ScheduleWeekStatusDTO>> MyScheduleService::fetchScheduleStatuses(
    RefreshPolicy policy, int startWeek, int endWeek)
{
    // Turns the weeks into instants and then goes the same way as the overload above; weeks
    // without an interval give an empty list and no load.
    const auto interval = d->auth->workInterval(startWeek, endWeek);
    if (!interval)
        return []() -> QCoro::Task<std::vector<ScheduleWeekStatusDTO>> { co_return {}; }();
    return scheduleStatuses(d, policy, interval->first, interval->second);
}

// Without the employee permission no request is made. That case, a failed load and a user without
// rules all give an empty list.
QCoro::Task<std::vector<AutoTradeDTO>> MyScheduleService::fetchAutoTrades()
{
    const SchedulePrivate p = d;
    std::vector<AutoTradeDTO> trades;
    if (!p->auth->hasEmployeePermission(KV_PERM::autoTradeRules))
        co_return trades;
    try {
        // The rules change on the server behind the app's back: always asked for afresh.
        auto load = p->autoTradesCacheLayer->getAutoTrades(RefreshPolicy::reload);
        std::vector<AutoTradeDTO> loaded = co_await std::move(load);
        trades = std::move(loaded);
    } catch (...) {
        trades.clear();
    }
    co_return trades;
}

// Keeps failure apart from absence: no value means the jobs could not be loaded, an empty vector
// means the user has none.
QCoro::Task<std::optional<std::vector<std::int64_t>>> MyScheduleService::fetchJobIds(RefreshPolicy policy)
{
    const SchedulePrivate p = d;
    std::optional<std::vector<std::int64_t>> ids;
    try {
        auto load = scheduleJobIds(p, policy);
        std::vector<std::int64_t> loaded = co_await std::move(load);
        ids = std::move(loaded);
    } catch (...) {
        ids.reset();
    }
    co_return ids;
}

// Runs the same composition as fetchAndFilterShifts without loading anything, so a caller holding
// the lists can filter again, for instance with newer trades. It is synchronous, and reads the
// user id and overlap minutes at the time of the call.
MyScheduleService::Shifts MyScheduleService::filteredShifts(const Shifts &employeeShifts, const Shifts &otherShifts,
    const Shifts &otherStoreShifts, const Shifts &possiblePickupsShifts, const std::vector<OfferModelDTO> &offers,
    const std::vector<std::int64_t> &jobIds, const ShiftTradesDTO &trades)
{
    return scheduleCompose(
        *d, employeeShifts, otherShifts, otherStoreShifts, possiblePickupsShifts, offers, jobIds, trades);
}

std::optional<QDateTime> MyScheduleService::getLastUpdatedDate()
{
    return d->myScheduleCache->getShiftsLastUpdatedDate();
}

// Empties the three cache layers this service reads from; the trade service is not touched.
void MyScheduleService::purgeAll()
{
    d->offersCacheLayer->purgeAll();
    d->myScheduleCache->purgeAll();
    d->autoTradesCacheLayer->purgeAll();
}

} // namespace kv
