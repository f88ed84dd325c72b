#pragma once

#include "dto/schedule/shiftdto.h"
#include "roster/rostershiftviewmodel.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kv {

/** An employee's rows around an edited day, by day; a day without rows is none, never empty. */
struct RelatedShifts {
    std::optional<std::vector<RosterShiftViewModel>> nextDayShifts;
    std::optional<std::vector<RosterShiftViewModel>> prevDayShifts;
    std::optional<std::vector<RosterShiftViewModel>> selectedDayShifts;
};

/** Splits rows by their shift's store date text; rows of other days are dropped. */
[[nodiscard]] RelatedShifts groupRelatedShifts(const std::vector<RosterShiftViewModel> &rows, const QString &prevDay,
    const QString &selectedDay, const QString &nextDay);

/**
 * Hands out the temporary ids of shifts not stored yet. They are negative, so they can be told
 * from the stored shifts' ids (positive) and from "not stored" (0), and never repeat.
 */
class TemporaryShiftIds {
public:
    [[nodiscard]] std::int64_t next() { return --m_last; }

private:
    std::int64_t m_last = 0;
};

/** The body of a cost recalculation: copies of the rows' shifts, new ones numbered, and the numbers given. */
struct CostRequestBody {
    std::vector<ShiftDTOPtr> shifts;
    std::vector<std::int64_t> temporaryIds;
};

[[nodiscard]] CostRequestBody costRequestBody(const std::vector<RosterShiftViewModel> &rows, TemporaryShiftIds &ids);

/** What a predictability-pay request is made from. */
struct PredictabilityPayInputs {
    const std::optional<std::vector<ShiftDTOPtr>> &state; ///< the week as the cost recalculation returned it
    const std::vector<RosterShiftViewModel> &justEditedState;
    const std::optional<std::vector<ShiftDTOPtr>> &deletedItemsUpdatedCost;
    std::int64_t employeeId = 0;
    const std::vector<std::int64_t> &justCreatedShiftsIDs;
};

/**
 * Copies of the employee's non-house shifts of the edited day, marked involuntary and as edited or
 * added, followed by copies of the removed shifts marked deleted. The caller's records are never
 * changed.
 */
[[nodiscard]] std::vector<ShiftDTOPtr> predictabilityPayBody(const PredictabilityPayInputs &inputs);

/**
 * Copies of the edited shifts (new ones marked added; changed ones that were unmarked, edited)
 * followed by copies of the removed ones (unmarked ones marked deleted).
 */
[[nodiscard]] std::vector<ShiftDTOPtr> consentCheckBody(const std::vector<ShiftDTOPtr> &shifts,
    const std::vector<ShiftDTOPtr> &deletedShifts, const std::vector<ShiftDTOPtr> &serverShifts);

/**
 * The shifts of a batch save: the edited list as given, followed by a copy, marked deleted, of
 * each removed stored shift that the list does not already carry. A removal is never lost because
 * the caller kept it out of the list.
 */
[[nodiscard]] std::vector<ShiftDTOPtr> batchSaveShifts(
    const std::vector<ShiftDTOPtr> &with, const std::vector<ShiftDTOPtr> &deletedItems);

} // namespace kv
