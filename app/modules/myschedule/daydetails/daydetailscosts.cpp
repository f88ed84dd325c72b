/*
 * Prices the shifts of one details row through the earnings service, choosing by row kind and
 * trade type which records to send. The caller first takes copied(row), then passes that copy to
 * refresh, because prices are written into the records themselves. Pending pick-ups go through a
 * second round, where a shortened copy is priced and its cost carried back to the full shift.
 */
#include "myschedule/daydetails/daydetailscosts.h"

#include "myschedule/daydetails/myshiftcards.h"

#include "services/estimatedearingsservice.h"

#include "dto/calendar/storeformatters.h"

#include <QCoro/QCoroTask>

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// Null entries stay null in their places, so the copy has the same length and order as the source.
std::vector<ShiftDTOPtr> costsCopies(const std::vector<ShiftDTOPtr> &shifts)
{
    std::vector<ShiftDTOPtr> out;
    out.reserve(shifts.size());
    for (const auto &shift : shifts)
        out.push_back(shift ? shift->makeCopy() : ShiftDTOPtr());
    return out;
}

ShiftDTOPtr costsTradeShift(const std::vector<ShiftDTOPtr> &tradeShifts, std::int64_t id)
{
    const auto it = std::ranges::find_if(tradeShifts, [id](const ShiftDTOPtr &s) { return s && s->shiftID == id; });
    return it == tradeShifts.end() ? ShiftDTOPtr() : *it;
}

} // namespace

// Kind and day part are kept, and the day part pointer is shared; only the shifts are duplicated.
// An available row carries a list, so it is copied through shifts() and not through the single
// shift.
ShiftItemType DayDetailsCosts::copied(const ShiftItemType &row)
{
    const ShiftDTOPtr shift = row.shift() ? row.shift()->makeCopy() : ShiftDTOPtr();
    using Kind = ShiftItemType::Kind;
    switch (row.kind()) {
    case Kind::empty:
        return row;
    case Kind::regular:
        return ShiftItemType::regular(row.dayPartPtr(), shift);
    case Kind::available:
        return ShiftItemType::available(row.dayPartPtr(), costsCopies(row.shifts()));
    case Kind::scheduledInOtherStore:
        return ShiftItemType::scheduledInOtherStore(row.dayPartPtr(), shift);
    case Kind::remainder:
        return ShiftItemType::remainder(row.dayPartPtr(), shift);
    case Kind::offered:
        return ShiftItemType::offered(row.dayPartPtr(), shift);
    }
    return row;
}

ShiftDTOPtr DayDetailsCosts::pendingPickupCopy(const ShiftDTO &shift, const QString &timeZone)
{
    const auto trade = shift.trade();
    if (!trade || (trade->type != ShiftTradeType::pendingApproval && trade->type != ShiftTradeType::possiblePickup))
        return nullptr;
    if (trade->source && trade->source->tradeDurationMinutes == 0)
        return nullptr;
    ShiftDTOPtr copy = shift.makeCopy();
    // Without a source the traded length is unknown. The copy is still returned, so the shift is
    // sent with 0 minutes instead of being left out.
    if (!trade->source) {
        copy->duration = 0;
        return copy;
    }
    // The traded part may be the shift's end: price its minutes where they are worked, never a
    // negative length.
    const auto part = ShiftItemType::partialDuration(shift, timeZone, false);
    if (!part) {
        // When no partial times can be worked out, the copy keeps the shift's own start and takes
        // only the length: -90 traded minutes become 90.
        copy->duration = std::abs(trade->source->tradeDurationMinutes);
        return copy;
    }
    // Start date and time are both rewritten from the traded part, in the given zone. A part from
    // 13:30 to 17:00 lasts 12600 seconds, which gives a duration of 210 minutes.
    copy->startDate = dateClientTz(timeZone).string(part->first);
    copy->startTime = timeFormatterClientTz(timeZone).string(part->first);
    copy->duration = static_cast<std::int64_t>(std::llround(part->second.secondsSince(part->first) / 60.0));
    return copy;
}

// The parameters are taken by value because the coroutine outlives the call while it waits. The
// service must not be null here; refresh checks that before calling.
QCoro::Task<void> DayDetailsCosts::pricePendingPickups(
    std::shared_ptr<EstimatedEaringsServiceProtocol> earnings, std::vector<ShiftDTOPtr> shifts, QString timeZone)
{
    std::vector<ShiftDTOPtr> copies;
    for (const auto &shift : shifts) {
        if (shift) {
            if (ShiftDTOPtr copy = pendingPickupCopy(*shift, timeZone))
                copies.push_back(std::move(copy));
        }
    }
    auto update = earnings->updateWithCost(copies);
    co_await std::move(update);
    for (const auto &shift : shifts) {
        if (!shift)
            continue;
        // The copies list is shorter than shifts when some are not pending, so the two are matched
        // by shift id and not by position.
        const ShiftDTOPtr copy = costsTradeShift(copies, shift->shiftID);
        if (copy && copy->totalCost > 0)
            shift->totalCost = copy->totalCost;
    }
}

// Expects a row made by copied(), and trade shifts that are copies too, since the costs land in
// the records passed in.
QCoro::Task<void> DayDetailsCosts::refresh(std::shared_ptr<EstimatedEaringsServiceProtocol> earnings, ShiftItemType row,
    std::vector<ShiftDTOPtr> tradeShifts, QString timeZone)
{
    if (!earnings)
        co_return;
    using Kind = ShiftItemType::Kind;
    const ShiftDTOPtr shift = row.shift();
    switch (row.kind()) {
    case Kind::available: {
        auto update = earnings->updateWithCost(row.shifts());
        co_await std::move(update);
        // Must come after the full pricing above: the traded part's cost replaces the whole
        // shift's cost, and in the opposite order the full price would overwrite it.
        auto pending = pricePendingPickups(earnings, row.shifts(), timeZone);
        co_await std::move(pending);
        co_return;
    }
    case Kind::offered: {
        auto update = earnings->updateWithCost(std::vector{shift});
        co_await std::move(update);
        co_return;
    }
    case Kind::regular:
        break;
    case Kind::empty:
    case Kind::scheduledInOtherStore:
    case Kind::remainder:
        co_return;
    }
    // An ordinary shift without a trade stops here and keeps the cost it came with.
    const auto trade = shift ? shift->trade() : std::nullopt;
    if (!trade)
        co_return;
    switch (trade->type) {
    case ShiftTradeType::pickup:
    case ShiftTradeType::possiblePickup:
        co_return;
    case ShiftTradeType::pendingApproval: {
        auto update = earnings->updateWithCost(std::vector{shift});
        co_await std::move(update);
        auto pending = pricePendingPickups(earnings, std::vector{shift}, timeZone);
        co_await std::move(pending);
        co_return;
    }
    case ShiftTradeType::release:
    case ShiftTradeType::partialRelease: {
        auto update = earnings->updateWithCost(std::vector{shift});
        co_await std::move(update);
        co_return;
    }
    case ShiftTradeType::swapInitiator:
    case ShiftTradeType::swapAcceptor: {
        std::vector<ShiftDTOPtr> swaps;
        if (trade->type == ShiftTradeType::swapInitiator) {
            // The coworker's shift the card shows: the one asked for, else the one the trade comes from.
            if (ShiftDTOPtr other = MyShiftCards::swappingShift(*shift, tradeShifts))
                swaps.push_back(std::move(other));
        } else {
            // Several coworkers may have asked for the same shift, so each request of this type is
            // looked up. Those whose shift is not in the list are skipped.
            for (const auto &t : shift->trades)
                if (t.type == trade->type && t.source)
                    if (ShiftDTOPtr other = costsTradeShift(tradeShifts, t.source->sourceId))
                        swaps.push_back(std::move(other));
        }
        // With no coworker's shift found there is nothing to price, and the service is not called.
        if (swaps.empty())
            co_return;
        auto update = earnings->updateWithCost(shift, swaps);
        co_await std::move(update);
        co_return;
    }
    }
}

} // namespace kv
