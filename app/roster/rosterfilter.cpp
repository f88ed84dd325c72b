/*
 * Narrows a list of roster rows one criterion after another, each erasing from what the earlier
 * ones left, so a row must meet every criterion that is set while survivors keep their order.
 * Within schedules, jobs or wellness states, matching one chosen value is enough.
 */
#include "roster/rosterfilter.h"

#include "dto/schedule/daypartdto.h"
#include "dto/schedule/jobdto.h"
#include "dto/schedule/scheduledto.h"
#include "dto/schedule/shiftsfilterdto.h"

#include <QSet>

#include <algorithm>

namespace kv {

std::vector<RosterShiftViewModel> filtered(
    std::vector<RosterShiftViewModel> rows, const std::optional<ShiftsFilterDTO> &filter)
{
    if (!filter || filter->isDefault())
        return rows;
    if (filter->dayPart) {
        const std::int64_t dayPart = filter->dayPart->dayPartID;
        std::erase_if(rows, [dayPart](const RosterShiftViewModel &r) { return r.shiftDTO->dayPartID != dayPart; });
    }
    // An empty list counts as no choice; tested as a set of ids it would match nothing and remove
    // every row.
    if (filter->schedules && !filter->schedules->empty()) {
        QSet<std::int64_t> ids;
        // Null entries add no id, but they do make the list non-empty, so a list holding only
        // nulls lets no row through.
        for (const ScheduleDTOPtr &schedule : *filter->schedules)
            if (schedule)
                ids.insert(schedule->scheduleID);
        std::erase_if(rows, [&ids](const RosterShiftViewModel &r) { return !ids.contains(r.shiftDTO->roleID); });
    }
    if (filter->jobs && !filter->jobs->empty()) {
        QSet<std::int64_t> ids;
        for (const JobDTOPtr &job : *filter->jobs)
            if (job)
                ids.insert(job->jobID);
        std::erase_if(rows, [&ids](const RosterShiftViewModel &r) { return !ids.contains(r.shiftDTO->jobID); });
    }
    if (filter->wellnessStatuses && !filter->wellnessStatuses->empty()) {
        const auto &states = *filter->wellnessStatuses;
        std::erase_if(rows, [&states](const RosterShiftViewModel &r) {
            return !r.employee
                || std::find(states.begin(), states.end(), r.employee->assignedWellnessStatus) == states.end();
        });
    }
    return rows;
}

} // namespace kv
