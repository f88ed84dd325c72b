#pragma once

#include "dto/offers/offermodeldto.h"
#include "dto/schedule/shiftdto.h"
#include "dto/schedule/shifttradesdto.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace kv {

/**
 * Which of the store's open (house) shifts the employee may see: those offered to the employee,
 * those the employee asked to pick up, and those that do not clash with the employee's own
 * shifts. The store's zone and the present moment are read at each call, so a filter stays
 * right across a store switch and over time. Results keep the input order.
 */
class ShiftsFilter {
public:
    using Shifts = std::vector<ShiftDTOPtr>;

    /** `timeZone` answers the store's zone name when a rule runs. */
    explicit ShiftsFilter(std::function<QString()> timeZone);

    /** Open, not offered, starting after the present minute, of one of the user's jobs. */
    [[nodiscard]] Shifts houseShifts(const Shifts &shifts, const std::vector<std::int64_t> &jobIds) const;
    /** Open, offered to the user, starting after the present minute, of one of the user's jobs. */
    [[nodiscard]] Shifts offeredShifts(
        const Shifts &shifts, const std::vector<OfferModelDTO> &offers, const std::vector<std::int64_t> &jobIds) const;
    /** The house shifts the user asked to pick up, waiting for a manager. */
    [[nodiscard]] Shifts houseShiftsPendingApproval(const Shifts &shifts, const std::vector<std::int64_t> &jobIds,
        const ShiftTradesDTO &trades, std::int64_t userId) const;
    /**
     * The house shifts that overlap no own shift by more than the allowance, lie inside none and
     * hold none. A start time given with seconds is cut to hours and minutes on a copy: the
     * shift records the caller shares are never changed.
     */
    [[nodiscard]] Shifts validHouseShifts(
        const Shifts &employeeShifts, const Shifts &houseShifts, std::int64_t minutesForShiftOverlap) const;

private:
    std::function<QString()> m_timeZone;
};

} // namespace kv
