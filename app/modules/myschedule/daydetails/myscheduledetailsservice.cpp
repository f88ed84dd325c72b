/*
 * Serves one store day's shifts, staff, rules and offers from the cache layers, and sends the
 * shift and offer actions straight to the server. The public methods are thin: some hand back a
 * layer's or provider's task as it is, the others start a file-local coroutine that adds a day
 * range, a permission check, a filter or a fallback. Those coroutines take the shared Private by
 * value, so a running call keeps the layers and network services alive even when the service is
 * destroyed. In them a failed load reaches the awaiting caller, except for offers and break rules,
 * which fall back to an empty result.
 */
#include "myschedule/daydetails/myscheduledetailsservice.h"

#include "myschedule/daydetails/detailsdayrange.h"

#include "dto/account/kvperm.h"
#include "dto/calendar/storeformatters.h"
#include "dto/schedule/partialreleasedto.h"
#include "mobilecore/cachelayers/clientcachelayerprotocol.h"
#include "mobilecore/cachelayers/employeecachelayerprotocol.h"
#include "mobilecore/cachelayers/myschedulecachelayerprotocol.h"
#include "mobilecore/cachelayers/offerscachelayerprotocol.h"
#include "mobilecore/cachelayers/shiftscachelayerprotocol.h"
#include "mobilecore/async/cancellationerror.h"
#include "mobilecore/network/kvbasicerror.h"
#include "mobilecore/network/networkservice.h"
#include "mobilecore/network/targets/offerstarget.h"
#include "mobilecore/network/targets/shiftstarget.h"
#include "mobilecore/session/authorizationprotocol.h"

#include <QCoro/QCoroTask>

#include <algorithm>
#include <stdexcept>

namespace kv {

// State shared between the service and its running coroutines; whichever lets go last destroys it.
struct MyScheduleDetailsService::Private {
    Private(std::shared_ptr<AuthorizationProtocol> a, Layers l, const NetworkEnvironment &network,
        const std::weak_ptr<AuthSession> &session)
        : auth(std::move(a)), layers(std::move(l)), shifts(network, session), offers(network, session)
    {
    }

    /** The store day's query range; a text that is not a day is refused rather than read as today. */
    [[nodiscard]] std::pair<QString, QString> rangeOf(const QString &day) const
    {
        // Day and store time zone together give the two bounds as text. Called from a coroutine,
        // the throw below is kept in the task and surfaces when the caller awaits it, not at the
        // call itself.
        auto range = DetailsDayRange::forDay(day, auth->clientTimeZoneName());
        if (!range)
            throw KVBasicError::genericError(
                QStringLiteral("\"%1\" is not a day of the schedule.").arg(day), std::nullopt, std::nullopt);
        return *range;
    }

    std::shared_ptr<AuthorizationProtocol> auth;
    // All layers except shiftsCache are used without a null check, so they have to be set by
    // whoever builds the service.
    Layers layers;
    NetworkService<ShiftsTarget> shifts;
    NetworkService<OffersTarget> offers;
};

namespace {

using DetailsPrivate = std::shared_ptr<MyScheduleDetailsService::Private>;
using DetailsShifts = MyScheduleDetailsServiceProtocol::Shifts;

// One day's shifts for one employee id, where -1 asks for everybody's. The parameters are taken by
// value because the coroutine outlives the call that started it, and references would dangle after
// the first suspension.
QCoro::Task<DetailsShifts> detailsDayShifts(DetailsPrivate d, QString day, RefreshPolicy policy, std::int64_t employee)
{
    const auto [start, end] = d->rangeOf(day);
    auto load = d->layers.myScheduleCache->getShifts(policy, start, end, employee);
    auto shifts = co_await std::move(load);
    co_return shifts;
}

QCoro::Task<DetailsShifts> detailsWorkingShifts(
    DetailsPrivate d, QString day, std::optional<std::int64_t> dayPartId, RefreshPolicy policy)
{
    // The range is worked out first, so a bad day throws before any load has left.
    const auto [start, end] = d->rangeOf(day);
    // Both loads leave before either is awaited; the day's shifts are always the server's latest.
    auto shiftsLoad = d->layers.myScheduleCache->getShifts(RefreshPolicy::reload, start, end, -1);
    // The peers are asked for only when the permission is set. The caller's policy goes to this
    // load alone, since the shifts above ignore it.
    const bool hidesPeers = d->auth->hasClientPermission(KV_PERM::hiddenPeers);
    std::optional<QCoro::Task<std::vector<std::int64_t>>> peersLoad;
    if (hidesPeers)
        peersLoad.emplace(d->layers.employeeCache->loadHiddenPeers(policy));
    const auto all = co_await std::move(shiftsLoad);
    std::vector<std::int64_t> hidden;
    // An empty optional means nobody is to be hidden. A failed peers load is not caught, so the
    // whole call fails rather than returning a list that still holds the hidden peers.
    if (peersLoad) {
        const auto peers = co_await std::move(*peersLoad);
        hidden = peers;
    }
    DetailsShifts out;
    // With hidden peers {7} and shifts owned by 5, 7 and 9, those of 5 and 9 stay, in the order
    // the layer gave them. Null entries are dropped too, so callers of this function get no null
    // shift.
    for (const auto &shift : all) {
        if (!shift || std::ranges::find(hidden, shift->ownerID) != hidden.end())
            continue;
        // Without a day part this test is skipped and every day part passes.
        if (dayPartId && shift->dayPartID != *dayPartId)
            continue;
        out.push_back(shift);
    }
    co_return out;
}

QCoro::Task<std::vector<OfferModelDTO>> detailsOffers(DetailsPrivate d, RefreshPolicy policy, std::int64_t employee)
{
    // Without the permission nothing is requested, and the caller gets the same empty list as for
    // a day with no offers.
    if (!d->auth->hasClientPermission(KV_PERM::offeredShifts))
        co_return std::vector<OfferModelDTO>{};
    try {
        // The load is started inside the try block, so an error thrown while starting it is caught
        // as well as one thrown while awaiting it.
        auto load = d->layers.offersCache->getOffers(employee, policy);
        auto offers = co_await std::move(load);
        co_return offers;
    } catch (...) {
        // Offers only decorate the cards; a day without them still shows.
    }
    co_return std::vector<OfferModelDTO>{};
}

// Turns a failed load into a null rule set, so callers have to test the pointer before using it
// and cannot tell a failure from a store without rules.
QCoro::Task<MyScheduleDetailsServiceProtocol::BreakRuleSetPtr> detailsBreakRuleSet(
    DetailsPrivate d, RefreshPolicy policy)
{
    try {
        auto load = d->layers.clientsCache->loadBreakRuleSet(policy);
        auto ruleSet = co_await std::move(load);
        co_return ruleSet;
    } catch (const CancellationError &) {
        // A cancelled load is passed on, otherwise the caller would take it for a store without
        // rules and carry on. This handler has to stand before the catch-all, which would swallow
        // it.
        throw;
    } catch (...) {
        // Without rules the meal-and-break text is made without them.
    }
    co_return MyScheduleDetailsServiceProtocol::BreakRuleSetPtr();
}

QCoro::Task<std::vector<std::int64_t>> detailsNonWorking(DetailsPrivate d, QString day)
{
    const auto [start, end] = d->rangeOf(day);
    // The ids come from the network on each call; no cache layer and no refresh policy is
    // involved.
    auto request = d->shifts.provider().asyncRequest<std::vector<std::int64_t>>(ShiftsTarget::nonWorking(start, end));
    auto ids = co_await std::move(request);
    co_return ids;
}

} // namespace

MyScheduleDetailsServiceProtocol::~MyScheduleDetailsServiceProtocol() = default;

// Both network services are built from the same environment and session; the session is held
// weakly here, so this parameter does not keep it alive.
MyScheduleDetailsService::MyScheduleDetailsService(std::shared_ptr<AuthorizationProtocol> auth, Layers layers,
    const NetworkEnvironment &network, std::weak_ptr<AuthSession> session)
    : d(std::make_shared<Private>(std::move(auth), std::move(layers), network, session))
{
}

MyScheduleDetailsService::~MyScheduleDetailsService() = default;

QCoro::Task<MyScheduleDetailsService::Shifts> MyScheduleDetailsService::fetchShiftsInCurrentDay(
    QString day, RefreshPolicy policy)
{
    // The user id is read at the time of the call, so a later change of user does not alter a load
    // already under way.
    return detailsDayShifts(d, std::move(day), policy, d->auth->userId());
}

QCoro::Task<MyScheduleDetailsService::Shifts> MyScheduleDetailsService::fetchAllShiftsInCurrentDay(
    QString day, RefreshPolicy policy)
{
    // Here -1 stands in the place of an employee id and lifts the restriction to one person.
    return detailsDayShifts(d, std::move(day), policy, -1);
}

QCoro::Task<MyScheduleDetailsService::Shifts> MyScheduleDetailsService::filterWorkingShifts(
    QString day, std::optional<std::int64_t> dayPartId, RefreshPolicy policy)
{
    return detailsWorkingShifts(d, std::move(day), dayPartId, policy);
}

QCoro::Task<std::vector<std::int64_t>> MyScheduleDetailsService::fetchNonWorkingEmployees(
    Instant startDate, Instant endDate)
{
    // Unlike the overload that takes a day, this one sends the two instants as given, written in
    // the store's time zone. No day range is computed, so the bounds may cover just part of a day.
    const DateFormatter format = iso8601DateTimeClient(d->auth->clientTimeZoneName());
    return d->shifts.provider().asyncRequest<std::vector<std::int64_t>>(
        ShiftsTarget::nonWorking(format.string(startDate), format.string(endDate)));
}

QCoro::Task<std::vector<std::int64_t>> MyScheduleDetailsService::fetchNonWorkingEmployees(QString day)
{
    return detailsNonWorking(d, std::move(day));
}

QCoro::Task<MyScheduleDetailsService::Employees> MyScheduleDetailsService::fetchEmployees(RefreshPolicy policy)
{
    return d->layers.clientsCache->loadScheduleEmployees(policy);
}

QCoro::Task<std::shared_ptr<const ScheduleConfigDTO>> MyScheduleDetailsService::fetchScheduleConfig(
    RefreshPolicy policy)
{
    return d->layers.clientsCache->loadScheduleConfig(policy);
}

QCoro::Task<std::vector<OfferModelDTO>> MyScheduleDetailsService::fetchOffers(
    RefreshPolicy policy, std::int64_t employeeID)
{
    return detailsOffers(d, policy, employeeID);
}

QCoro::Task<MyScheduleDetailsServiceProtocol::BreakRuleSetPtr> MyScheduleDetailsService::fetchBreakRuleSet(
    RefreshPolicy policy)
{
    return detailsBreakRuleSet(d, policy);
}

QCoro::Task<MyScheduleDetailsServiceProtocol::BreakRuleMappings> MyScheduleDetailsService::fetchBreakRuleSetEmpMapping(
    RefreshPolicy policy)
{
    return d->layers.clientsCache->loadBreakRuleSetEmpMapping(policy);
}

QCoro::Task<MyScheduleDetailsServiceProtocol::ShiftBreaks> MyScheduleDetailsService::fetchMBPShiftMapping(
    RefreshPolicy policy, std::optional<QString> dateInWorkWeek)
{
    // This layer may be absent. As the method is no coroutine, the exception leaves the call
    // directly and not through the returned task, so a try block around the await alone would miss
    // it.
    if (!d->layers.shiftsCache)
        throw std::logic_error("the day details have no shifts cache layer");
    return d->layers.shiftsCache->loadMBPShiftMapping(policy, std::move(dateInWorkWeek));
}

QCoro::Task<void> MyScheduleDetailsService::pickupShift(std::int64_t shiftId, QString reason)
{
    // Neither this action nor the ones below purge or refresh a cache. A caller that wants to show
    // the outcome should load with a reloading policy or call purgeAll first.
    return d->shifts.provider().postAsyncRequest(ShiftsTarget::pickupShift(shiftId, std::move(reason)));
}

QCoro::Task<void> MyScheduleDetailsService::cancelTradeShift(std::int64_t shiftId)
{
    return d->shifts.provider().postAsyncRequest(ShiftsTarget::cancelTradeShift(shiftId));
}

QCoro::Task<void> MyScheduleDetailsService::swapShift(
    std::int64_t initiatorShiftId, std::int64_t acceptorShiftId, QString reason)
{
    return d->shifts.provider().postAsyncRequest(
        ShiftsTarget::swapShift(initiatorShiftId, acceptorShiftId, std::move(reason)));
}

QCoro::Task<void> MyScheduleDetailsService::acceptSwap(std::int64_t tradeId)
{
    return d->shifts.provider().postAsyncRequest(ShiftsTarget::acceptSwap(tradeId));
}

QCoro::Task<void> MyScheduleDetailsService::releaseShift(std::int64_t shiftId, ShiftTradeReasonDTO reason)
{
    // The target takes the reason as a shared constant object, so the value is moved into one made
    // for this request.
    return d->shifts.provider().postAsyncRequest(
        ShiftsTarget::releaseShift(shiftId, std::make_shared<const ShiftTradeReasonDTO>(std::move(reason))));
}

QCoro::Task<void> MyScheduleDetailsService::releasePartilaShift(
    std::int64_t shiftId, std::int64_t offsetinMinutes, ShiftTradeReasonDTO reason)
{
    // The signed offset goes through unchanged, as its sign tells which end of the shift is meant.
    // The empty second field is the coworker, who is left out on purpose.
    return d->shifts.provider().postAsyncRequest(
        ShiftsTarget::releasePartialShift(shiftId, offsetinMinutes, PartialReleaseDTO{reason.reason, std::nullopt}));
}

QCoro::Task<void> MyScheduleDetailsService::acceptOffer(std::int64_t offerId)
{
    return d->offers.provider().postAsyncRequest(OffersTarget::accept(offerId));
}

QCoro::Task<void> MyScheduleDetailsService::rejectOffer(std::int64_t offerId)
{
    return d->offers.provider().postAsyncRequest(OffersTarget::reject(offerId));
}

void MyScheduleDetailsService::purgeAll()
{
    // Drops the stored data of every layer, including what other users of the same shared layers
    // have cached. The planned breaks' layer is the one that may be missing.
    d->layers.myScheduleCache->purgeAll();
    d->layers.clientsCache->purgeAll();
    d->layers.employeeCache->purgeAll();
    d->layers.offersCache->purgeAll();
    if (d->layers.shiftsCache)
        d->layers.shiftsCache->purgeAll();
}

} // namespace kv
