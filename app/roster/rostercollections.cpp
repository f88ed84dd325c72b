/*
 * Sorts, selects and measures lists of roster rows with plain scans that keep no state between
 * calls. othersShifts and dataSource copy the rows they pick and pass the copies to
 * sortedByShiftStart, so the caller's list stays as it was. The overlap tests build on one
 * another: the employee form narrows its second list and calls the list form, which calls the
 * single-row form. Start and end are optional, so the time functions test them before reading; the
 * shift record is read without a test and must not be null where an owner, day part or role is
 * compared.
 */
#include "roster/rostercollections.h"

#include "roster/overlappolicy.h"

#include <algorithm>

namespace kv {

std::vector<RosterShiftViewModel> sortedByShiftStart(std::vector<RosterShiftViewModel> rows)
{
    // Rows without a start keep their place relative to every other row: sort the rows that have
    // one among themselves and put them back into the slots they held.
    std::vector<std::size_t> slots;
    std::vector<RosterShiftViewModel> timed;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].shiftStart) {
            // For starts 10:00, none, 08:00 the slots are 0 and 2; after the sort 08:00 goes to
            // slot 0 and 10:00 to slot 2, while the untimed row stays at 1.
            slots.push_back(i);
            timed.push_back(std::move(rows[i]));
        }
    // Only timed rows reach the comparator, so both dereferences are valid. Treating a missing
    // start as equal to any other would break the strict weak ordering std::stable_sort requires.
    std::stable_sort(timed.begin(), timed.end(),
        [](const RosterShiftViewModel &a, const RosterShiftViewModel &b) { return *a.shiftStart < *b.shiftStart; });
    // Slots and timed rows have equal length, so each row moved out above is filled again.
    for (std::size_t i = 0; i < slots.size(); ++i)
        rows[slots[i]] = std::move(timed[i]);
    return rows;
}

std::optional<std::vector<RosterShiftViewModel>> othersShifts(
    const std::vector<RosterShiftViewModel> &rows, std::optional<std::int64_t> employeeId)
{
    if (!employeeId)
        return std::nullopt;
    std::vector<RosterShiftViewModel> mine;
    for (const RosterShiftViewModel &row : rows)
        if (row.shiftDTO->ownerID == *employeeId)
            mine.push_back(row);
    if (mine.empty())
        return std::nullopt;
    return sortedByShiftStart(std::move(mine));
}

std::optional<Instant> earliestShiftStart(const std::vector<RosterShiftViewModel> &rows)
{
    std::optional<Instant> earliest;
    for (const RosterShiftViewModel &row : rows)
        if (row.shiftStart && (!earliest || *row.shiftStart < *earliest))
            earliest = row.shiftStart;
    return earliest;
}

std::optional<Instant> latestShiftEnd(const std::vector<RosterShiftViewModel> &rows)
{
    std::optional<Instant> latest;
    for (const RosterShiftViewModel &row : rows)
        if (row.shiftEnd && (!latest || *latest < *row.shiftEnd))
            latest = row.shiftEnd;
    return latest;
}

bool doesOverlap(const std::vector<RosterShiftViewModel> &rows, const RosterShiftViewModel &row)
{
    if (rows.empty() || !row.shiftStart || !row.shiftEnd)
        return false;
    const TimeSpan period{*row.shiftStart, *row.shiftEnd};
    const TouchingAllowedOverlapPolicy policy;
    // A row that is itself in the list is compared like any other, so a caller that does not want
    // it counted must leave it out beforehand.
    return std::any_of(rows.begin(), rows.end(), [&](const RosterShiftViewModel &other) {
        return other.shiftStart && other.shiftEnd
            && policy.overlaps(TimeSpan{*other.shiftStart, *other.shiftEnd}, period);
    });
}

bool doesOverlap(const std::vector<RosterShiftViewModel> &rows, const std::vector<RosterShiftViewModel> &other)
{
    if (rows.empty() || other.empty())
        return false;
    return std::any_of(
        rows.begin(), rows.end(), [&other](const RosterShiftViewModel &row) { return doesOverlap(other, row); });
}

bool doesOverlap(const std::vector<RosterShiftViewModel> &rows, std::int64_t employeeId,
    const std::vector<RosterShiftViewModel> &other)
{
    std::vector<RosterShiftViewModel> theirs;
    for (const RosterShiftViewModel &row : other)
        if (row.shiftDTO->ownerID == employeeId)
            theirs.push_back(row);
    // An employee without rows leaves this list empty, and the answer is then false.
    return doesOverlap(rows, theirs);
}

std::vector<ShiftDTOPtr> shifts(const std::vector<RosterShiftViewModel> &rows)
{
    std::vector<ShiftDTOPtr> out;
    out.reserve(rows.size());
    for (const RosterShiftViewModel &row : rows)
        out.push_back(row.shiftDTO);
    return out;
}

std::vector<std::optional<TimeSpan>> timePeriods(const std::vector<RosterShiftViewModel> &rows)
{
    std::vector<std::optional<TimeSpan>> out;
    out.reserve(rows.size());
    // A row without both times still adds an entry, so that index i here always belongs to row i.
    for (const RosterShiftViewModel &row : rows)
        out.push_back(
            row.shiftStart && row.shiftEnd ? std::optional(TimeSpan{*row.shiftStart, *row.shiftEnd}) : std::nullopt);
    return out;
}

std::vector<RosterShiftViewModel> dataSource(const std::vector<RosterShiftViewModel> &rows,
    std::optional<std::int64_t> partId, std::optional<std::int64_t> scheduleId)
{
    std::vector<RosterShiftViewModel> out;
    for (const RosterShiftViewModel &row : rows)
        if ((!partId || row.shiftDTO->dayPartID == *partId) && (!scheduleId || row.shiftDTO->roleID == *scheduleId))
            out.push_back(row);
    return sortedByShiftStart(std::move(out));
}

} // namespace kv
