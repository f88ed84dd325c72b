#pragma once

#include "dto/schedule/shiftsfilterdto.h"
#include "foundation/instant.h"
#include "roster/rosterdata.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace kv {

/** What the assembly needs of the session and the model besides the load's results. */
struct RosterAssemblyContext {
    QString dateParam; ///< the load's store day, "yyyy-MM-dd"
    QString timeZoneName;
    std::optional<Instant> selectedDate;
    std::optional<QString> selectedDateString;
    /** The day dated jobs are compared with: the selected day, or now. */
    Instant day;
    /** The start of the selected day's work week, for the minor marks. */
    std::optional<Instant> workWeekStart;
    /** The signed-in employee, never hidden from their own roster; none without a session record. */
    std::optional<std::int64_t> signedInUserId;
    std::int64_t clientId = 0;
    bool isJobScheduleMappingAllowed = false;
    bool assignsWellness = false;
    bool storeShowsScheduledHours = true;
    bool showsEndTime = false;
    std::optional<ShiftsFilterDTO> filter;
    EmptyListViewModel emptyVM;
};

/**
 * Turns one load's results into the roster's picture: employees assigned, the day's shifts
 * annotated with hours, notes and meal-and-break plans, the week's and the day's rows, and the
 * list items. Works on copies of the day's shift records and of the employee records. None when
 * the configuration, the employees, the week's shifts, the jobs or the dated jobs are missing.
 */
[[nodiscard]] std::shared_ptr<RosterData> assembleRoster(
    RosterPhaseResults results, const RosterAssemblyContext &context);

} // namespace kv
