#pragma once

#include "dto/schedule/shiftdto.h"
#include "dto/schedule/shiftnotedto.h"
#include "dto/schedule/weekhoursreportdto.h"
#include "roster/daypartmatching.h"
#include "roster/idpositions.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace kv {

/** One employee's hours of the week, summed as the server sent them per shift. */
struct RosterWeekHours {
    std::int64_t employeeId = 0; ///< 0 for the shifts of no employee
    double scheduledWeekHours = 0; ///< regular plus overtime hours
    double overtimeWeekHours = 0;
    /**
     * Store date -> overtime hours, by date; empty for employee 0. An employee works a few days a
     * week: a sorted list in one block rather than a tree of separately allocated nodes.
     */
    std::vector<std::pair<QString, double>> overtimePerDay;

    bool operator==(const RosterWeekHours &) const = default;
};

/**
 * The fields of a week's shifts that the roster's rules read (hours, posting status, each owner's
 * periods), laid out side by side for one walk, with each shift's owner, owner-day and row resolved
 * to positions. A load builds it once, as it copies the week: the rules then read about 56 bytes a
 * shift rather than each whole shift record and its row.
 */
struct RosterWeekView {
    struct Shift {
        std::int64_t shiftID = 0;
        std::int64_t ownerID = 0;
        std::int64_t roleID = 0;
        double regHours = 0;
        double ovtHours = 0;
        std::uint32_t total = 0; ///< position of the owner's entry in `totals` (and in `ownerStart`)
        std::uint32_t row = 0; ///< position of the shift's row among the week's rows, or `noRow`
        bool house = false;
    };
    static constexpr std::uint32_t noDay = UINT32_MAX;
    static constexpr std::uint32_t noRow = UINT32_MAX;

    std::vector<Shift> shifts; ///< the week's non-null shifts, in order
    /** Each shift's owner-day by its position in `shifts`: a position in `dayOvertime`, or `noDay` for employee 0. */
    std::vector<std::uint32_t> shiftDays;
    std::vector<double> dayOvertime; ///< overtime hours of each owner's day
    /** As `totalHours` gives them; a load moves them into its data and keeps the positions. */
    std::vector<RosterWeekHours> totals;
    /**
     * The owners' shifts grouped: owner `o`'s shifts' row positions are `ownerRows[ownerStart[o]]`
     * up to `ownerRows[ownerStart[o + 1]]`, in the week's order (`noRow` for a shift without a row).
     * Their periods are then read without reaching into `shifts` at positions spread over the week.
     */
    std::vector<std::uint32_t> ownerStart;
    std::vector<std::uint32_t> ownerRows;
    /** The period of each of the week's rows, by row position; none where the row has no start or end. */
    std::vector<std::optional<TimeSpan>> rowPeriods;

    /** How many owners the week has. */
    [[nodiscard]] std::size_t ownerCount() const { return ownerStart.empty() ? 0 : ownerStart.size() - 1; }
    /** The periods of owner `owner`'s shifts that have a row, in the week's order. */
    [[nodiscard]] std::vector<std::optional<TimeSpan>> periodsOf(std::size_t owner) const;
};

/** Collects a `RosterWeekView` one shift at a time, in the week's order. */
class RosterWeekViewBuilder {
public:
    explicit RosterWeekViewBuilder(std::size_t expectedShifts = 0);
    /** Adds the next shift; `row` is the position of its row among the week's rows, if it has one. */
    void add(const ShiftDTO &shift, std::uint32_t row = RosterWeekView::noRow);
    [[nodiscard]] RosterWeekView finish();

private:
    /**
     * What `finish` reads of each shift, noted by `add`: by then a large week's shifts have left the
     * cache, so the walk reads these rather than the shifts.
     */
    struct Pending {
        std::uint32_t total = 0;
        std::uint32_t day = 0; ///< a position in `m_days`
        double ovtHours = 0;
        std::uint32_t row = RosterWeekView::noRow;
    };
    RosterWeekView m_view;
    std::vector<Pending> m_pending;
    std::vector<QString> m_days;
    QHash<QString, std::uint32_t> m_dayIndex;
    IdPositions m_ownerIndex;
    std::uint32_t m_lastDay = 0;
    std::uint32_t m_noOwner = UINT32_MAX; ///< the position of employee 0's entry in `totals`, if any
};

/** One total per owner of the week's shifts, in the order the owners first appear. */
[[nodiscard]] std::vector<RosterWeekHours> totalHours(const std::vector<ShiftDTOPtr> &weekShifts);

/** What the week's shifts are annotated from. */
struct HoursAnnotation {
    const std::vector<RosterWeekHours> &totals;
    const std::optional<std::vector<ShiftNoteDTOPtr>> &shiftNotes;
    const std::vector<WeekHoursReportDTOPtr> &weekHoursReport;
    /**
     * The roster shows scheduled hours rather than the report's projected ones: the session or its
     * store record is missing, or the store setting asks for scheduled hours.
     */
    bool storeShowsScheduledHours = true;
};

/**
 * Writes the note, the week hours, the day's overtime and the week's overtime into each record.
 * House shifts, and every shift while the report is empty, show scheduled hours; otherwise the
 * owner's projected hours, or the shift's own hours when the report lacks the owner.
 */
void injectHoursInfo(const std::vector<ShiftDTOPtr> &shifts, const HoursAnnotation &annotation);

/**
 * The same, reading the shifts' fields from `view`: `shifts` are the records of the view's shifts in
 * its order (null where a shift is not to be annotated), and `annotation.totals` its totals.
 */
void injectHoursInfo(
    const RosterWeekView &view, const std::vector<ShiftDTOPtr> &shifts, const HoursAnnotation &annotation);

} // namespace kv
