#include "myschedule/daydetails/daydetailsload.h"

#include "myschedule/daydetails/daydetailscosts.h"
#include "myschedule/daydetails/myscheduledetailsservice.h"
#include "myschedule/daydetails/myscheduleinfobuilder.h"
#include "myschedule/daydetails/shiftoverlapsservice.h"
#include "myschedule/shifttradeservice.h"

#include "dto/rules/breakruleset.h"

#include <QCoro/QCoroTask>

#include <algorithm>

namespace kv::daydetailsloads {

/**
 * The meal-and-break plan of a regular shift's (copied) record, as its text. Rules that cannot be
 * loaded plan nothing; the planned breaks and the rule mapping fail the load.
 */
QCoro::Task<QString> loadMealBreakPlan(
    std::shared_ptr<MyScheduleDetailsServiceProtocol> service, ShiftItemType row, QString timeZone)
{
    const ShiftDTOPtr shift = row.shift();
    const auto trade = shift ? shift->trade() : std::nullopt;
    const bool regular = row.kind() == ShiftItemType::Kind::regular
        && (!trade || trade->type == ShiftTradeType::pickup || trade->type == ShiftTradeType::possiblePickup);
    if (!regular)
        co_return QString();
    const auto times = ShiftItemType::duration(*shift, timeZone);
    if (!times)
        co_return QString();
    auto ruleSetLoad = service->fetchBreakRuleSet(RefreshPolicy::useCache);
    auto mappingLoad = service->fetchBreakRuleSetEmpMapping(RefreshPolicy::useCache);
    const auto ruleSet = co_await std::move(ruleSetLoad);
    std::optional<MyScheduleDetailsServiceProtocol::ShiftBreaks> breaks;
    if (ruleSet && ruleSet->applyToShifts()) {
        auto breaksLoad = service->fetchMBPShiftMapping(RefreshPolicy::useCache, shift->startDate);
        auto placed = co_await std::move(breaksLoad);
        breaks = std::move(placed);
    }
    const auto mapping = co_await std::move(mappingLoad);
    QString plan = MyScheduleInfoBuilder::applyMBP(*shift, ruleSet.get(), mapping, breaks, *times, timeZone);
    co_return plan;
}

/**
 * The shift a swap asked of the user would give (the first request's), and the user's shift it takes;
 * none for any other row.
 */
std::optional<std::pair<ShiftDTOPtr, ShiftDTOPtr>> swapTakenAndGiven(
    const ShiftItemType &row, const std::vector<ShiftDTOPtr> &tradeShifts)
{
    const ShiftDTOPtr own = row.shift();
    const auto trade = own ? own->trade() : std::nullopt;
    if (row.kind() != ShiftItemType::Kind::regular || !trade || trade->type != ShiftTradeType::swapAcceptor
        || !trade->source)
        return std::nullopt;
    const std::int64_t sourceId = trade->source->sourceId;
    const auto taken
        = std::ranges::find_if(tradeShifts, [sourceId](const ShiftDTOPtr &s) { return s && s->shiftID == sourceId; });
    if (taken == tradeShifts.end())
        return std::nullopt;
    return std::pair(*taken, own);
}

QCoro::Task<std::shared_ptr<DayDetailsLoad>> loadDayDetails(std::shared_ptr<MyScheduleDetailsServiceProtocol> service,
    std::shared_ptr<ShiftTradeServiceProtocol> trades, std::shared_ptr<EstimatedEaringsServiceProtocol> earnings,
    std::shared_ptr<ShiftOverlapsServiceProtocol> overlaps, ShiftItemType row, QString timeZone, std::int64_t userId,
    bool plansMeals)
{
    auto loaded = std::make_shared<DayDetailsLoad>();
    // A day part without a shift needs nothing from the server: its one card is its name.
    if (row.kind() == ShiftItemType::Kind::empty) {
        loaded->row = std::move(row);
        co_return loaded;
    }
    auto config = service->fetchScheduleConfig(RefreshPolicy::useCache);
    auto employees = service->fetchEmployees(RefreshPolicy::useCache);
    auto tradeShifts = trades->getTradeShifts(RefreshPolicy::useCache);
    auto offers = service->fetchOffers(RefreshPolicy::useCache, userId);
    auto gotConfig = co_await std::move(config);
    loaded->data.config = std::move(gotConfig);
    auto gotEmployees = co_await std::move(employees);
    loaded->data.employees = std::move(gotEmployees);
    auto gotTrades = co_await std::move(tradeShifts);
    loaded->data.tradeShifts = std::move(gotTrades);
    auto gotOffers = co_await std::move(offers);
    loaded->data.offers = std::move(gotOffers);
    // The costs go into copies: the schedule's own records stay as the server sent them.
    for (auto &shift : loaded->data.tradeShifts)
        shift = shift ? shift->makeCopy() : shift;
    const ShiftItemType priced = DayDetailsCosts::copied(row);
    auto costs = DayDetailsCosts::refresh(earnings, priced, loaded->data.tradeShifts, timeZone);
    co_await std::move(costs);
    if (plansMeals) {
        auto plan = loadMealBreakPlan(service, priced, timeZone);
        auto planned = co_await std::move(plan);
        loaded->mbpInfo = std::move(planned);
    }
    // The user's shifts of that day as the server has them now; a failure fails the load.
    if (const auto swap = overlaps ? swapTakenAndGiven(row, loaded->data.tradeShifts) : std::nullopt) {
        auto check = overlaps->getOverlap(swap->first, {swap->second});
        const auto overlap = co_await std::move(check);
        loaded->overlap = overlap;
    }
    loaded->row = priced;
    co_return loaded;
}

} // namespace kv::daydetailsloads
