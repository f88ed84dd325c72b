#pragma once

#include "foundation/instant.h"
#include "roster/daypartmatching.h"
#include "roster/rostershiftviewmodel.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kv {

/**
 * Operations on lists of roster rows that the roster screens and the shift form share. Sorting by
 * start is stable and never moves a row without a start past another row.
 */
[[nodiscard]] std::vector<RosterShiftViewModel> sortedByShiftStart(std::vector<RosterShiftViewModel> rows);

/** The employee's rows by start, the caller's own row included; none (never empty) without any. */
[[nodiscard]] std::optional<std::vector<RosterShiftViewModel>> othersShifts(
    const std::vector<RosterShiftViewModel> &rows, std::optional<std::int64_t> employeeId);

/**
 * The earliest start and the latest end among the rows that have one. Rows without a start (or end)
 * are passed over, so one such row first in the list does not hide the others' times.
 */
[[nodiscard]] std::optional<Instant> earliestShiftStart(const std::vector<RosterShiftViewModel> &rows);
[[nodiscard]] std::optional<Instant> latestShiftEnd(const std::vector<RosterShiftViewModel> &rows);

/** Some row of `rows` overlaps `row` by the roster's rule (rows that only touch do not). */
[[nodiscard]] bool doesOverlap(const std::vector<RosterShiftViewModel> &rows, const RosterShiftViewModel &row);

/** Some row of `rows` overlaps some row of `other`; false, looking at no row, when either is empty. */
[[nodiscard]] bool doesOverlap(
    const std::vector<RosterShiftViewModel> &rows, const std::vector<RosterShiftViewModel> &other);

/** As above, against only the rows of `other` that `employeeId` owns. */
[[nodiscard]] bool doesOverlap(const std::vector<RosterShiftViewModel> &rows, std::int64_t employeeId,
    const std::vector<RosterShiftViewModel> &other);

/** The shift records of the rows, in row order. */
[[nodiscard]] std::vector<ShiftDTOPtr> shifts(const std::vector<RosterShiftViewModel> &rows);

/** Each row's period from its start to its end, in row order; none for a row without both. */
[[nodiscard]] std::vector<std::optional<TimeSpan>> timePeriods(const std::vector<RosterShiftViewModel> &rows);

/**
 * The rows of a day part, of a schedule (the shift's `roleID`) or of both, sorted by start; a criterion
 * not given selects every row.
 */
[[nodiscard]] std::vector<RosterShiftViewModel> dataSource(const std::vector<RosterShiftViewModel> &rows,
    std::optional<std::int64_t> partId, std::optional<std::int64_t> scheduleId = std::nullopt);

} // namespace kv
