#pragma once

#include "myschedule/shiftitemtype.h"

#include "dto/schedule/shiftdto.h"

#include <QCoro/QCoroFwd>
#include <QString>

#include <memory>
#include <vector>

namespace kv {

class EstimatedEaringsServiceProtocol;

/**
 * The estimated earnings the My Shift cards show, refreshed for one row before its cards are made.
 * The rows share the schedule's records, so the prices go into copies, never into those records.
 */
class DayDetailsCosts {
public:
    /** The row with a copy of each shift it carries. */
    [[nodiscard]] static ShiftItemType copied(const ShiftItemType &row);

    /**
     * The copy a pending pick-up is priced by: only the traded minutes, at the end of the shift the
     * sign of the trade's minutes names (negative: the end, positive: the beginning). None for a shift
     * that is not a pending or possible pick-up, or whose trade names 0 minutes; a trade with no source
     * prices nothing (0 minutes).
     */
    [[nodiscard]] static ShiftDTOPtr pendingPickupCopy(const ShiftDTO &shift, const QString &timeZone);

    /** Prices the pending pick-ups among `shifts` by their traded part; a price of 0 keeps the shift's cost. */
    [[nodiscard]] static QCoro::Task<void> pricePendingPickups(
        std::shared_ptr<EstimatedEaringsServiceProtocol> earnings, std::vector<ShiftDTOPtr> shifts, QString timeZone);

    /**
     * Refreshes the costs of a (copied) row as its cards need them: open shifts and pending pick-ups
     * (also by their traded part), released and offered shifts, and the coworkers' shifts of a swap.
     * A regular shift, another store's and a remainder keep the server's figure. Never throws.
     */
    [[nodiscard]] static QCoro::Task<void> refresh(std::shared_ptr<EstimatedEaringsServiceProtocol> earnings,
        ShiftItemType row, std::vector<ShiftDTOPtr> tradeShifts, QString timeZone);
};

} // namespace kv
