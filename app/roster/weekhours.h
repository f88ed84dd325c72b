#pragma once

#include "dto/schedule/shiftdto.h"
#include "dto/schedule/shiftnotedto.h"
#include "dto/schedule/weekhoursreportdto.h"

#include <QHash>
#include <QString>

#include <cstddef>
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

/**
 * Sums the week's shifts one at a time, so a walk that already reads each shift (a load copying
 * its week) sums them on the way rather than in a walk of its own.
 */
class WeekHoursTally {
public:
    void add(const ShiftDTO &shift);
    /** One total per owner of the shifts added, in the order the owners first appear. */
    [[nodiscard]] std::vector<RosterWeekHours> totals() && { return std::move(m_totals); }

private:
    std::vector<RosterWeekHours> m_totals;
    QHash<std::int64_t, std::size_t> m_indexOf;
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
