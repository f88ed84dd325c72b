#pragma once

#include "dto/schedule/shiftdto.h"
#include "dto/schedule/shiftnotedto.h"
#include "dto/schedule/weekhoursreportdto.h"

#include <QString>

#include <cstdint>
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

} // namespace kv
