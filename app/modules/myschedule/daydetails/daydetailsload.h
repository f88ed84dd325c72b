#pragma once

#include "myschedule/daydetails/myshiftcards.h"
#include "myschedule/daydetails/shiftoverlaps.h"
#include "myschedule/shiftitemtype.h"

#include <QCoro/QCoroFwd>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace kv {

class EstimatedEaringsServiceProtocol;
class MyScheduleDetailsServiceProtocol;
class ShiftOverlapsServiceProtocol;
class ShiftTradeServiceProtocol;

/** What one load of a schedule row brings for its My Shift cards, in either design. */
struct DayDetailsLoad {
    MyShiftDayData data;
    /** The row's shifts, copied and priced for the cards. */
    std::optional<ShiftItemType> row;
    /** The meal-and-break plan of a regular shift, one item per line; empty without one. */
    QString mbpInfo;
    /** Where the shift a swap asked of the user would give overlaps the user's others that day. */
    std::optional<ShiftOverlaps::Interval> overlap;
};

// Outside any anonymous namespace: the coroutine frame must not hold file-local types.
namespace daydetailsloads {

/**
 * The store's structure, the coworkers, the trade shifts and the offers of a row, its costs refreshed
 * and (when `plansMeals`) its meal-and-break plan, and, with `overlaps`, the overlap a swap asked of
 * the user would bring. All leave at once and are awaited in order; the first failure fails the load.
 */
[[nodiscard]] QCoro::Task<std::shared_ptr<DayDetailsLoad>> loadDayDetails(
    std::shared_ptr<MyScheduleDetailsServiceProtocol> service, std::shared_ptr<ShiftTradeServiceProtocol> trades,
    std::shared_ptr<EstimatedEaringsServiceProtocol> earnings, std::shared_ptr<ShiftOverlapsServiceProtocol> overlaps,
    ShiftItemType row, QString timeZone, std::int64_t userId, bool plansMeals);

} // namespace daydetailsloads

} // namespace kv
