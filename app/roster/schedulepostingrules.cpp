#include "roster/schedulepostingrules.h"

#include "dto/schedule/scheduleconfigdto.h"
#include "roster/rostermodelerror.h"
#include "roster/configlookups.h"

#include <QSet>

#include <algorithm>
#include <iterator>

#include <unordered_set>

namespace kv {

std::optional<std::vector<ScheduleDTOPtr>> availableSchedules(
    const ScheduleConfigDTO *config, const std::optional<ScheduleWeekStatusDTO> &weekStatus)
{
    if (!config)
        return std::nullopt;
    std::vector<ScheduleDTOPtr> out;
    if (!weekStatus)
        return out;
    QSet<std::int64_t> postedRoles;
    for (const ScheduleStatusDTO &status : weekStatus->statuses)
        if (status.status == ScheduleStatus::posted && !status.pendingRepostSince)
            postedRoles.insert(status.roleId);
    for (const ScheduleDTOPtr &schedule : config->schedules)
        if (schedule && !schedule->disabled && postedRoles.contains(schedule->scheduleID))
            out.push_back(schedule);
    return out;
}

std::vector<ScheduleStatusDTO> touchedStatuses(
    const std::vector<ScheduleStatusDTO> &statuses, const ShiftWriteSides &sides)
{
    // Only the schedules that have a status count: the walk over a large write's shifts (each a record of
    // its own, far apart in memory) ends once every one of them is found.
    QSet<std::int64_t> unfound;
    for (const ScheduleStatusDTO &status : statuses)
        unfound.insert(status.roleId);
    QSet<std::int64_t> roles;
    for (const auto *side : {&sides.newState, &sides.existingState, &sides.deletedItems})
        for (auto shift = side->begin(); shift != side->end() && !unfound.isEmpty(); ++shift)
            if (*shift && unfound.remove((*shift)->roleID))
                roles.insert((*shift)->roleID);
    std::vector<ScheduleStatusDTO> touched;
    std::unordered_set<ScheduleStatusDTO> seen;
    for (const ScheduleStatusDTO &status : statuses)
        if (roles.contains(status.roleId) && seen.insert(status).second)
            touched.push_back(status);
    return touched;
}

void refusePendingReposts(const std::vector<ScheduleStatusDTO> &touched, const ScheduleConfigDTO *config)
{
    for (const ScheduleStatusDTO &status : touched) {
        if (!status.pendingRepostSince)
            continue;
        std::optional<QString> name = config ? scheduleName(config->schedules, status.roleId) : std::nullopt;
        throw RosterModelError::saveScheduleWithPendingState(std::move(name));
    }
}

std::vector<ScheduleStatusDTO> changedStatuses(const std::vector<ScheduleStatusDTO> &touched,
    const std::vector<ShiftDTOPtr> &with, const std::vector<ShiftDTOPtr> &deletedItems)
{
    QSet<std::int64_t> roles;
    for (const ShiftDTOPtr &shift : with)
        if (shift && (shift->operationId != OperationStatusId::created || shift->shiftID == 0))
            roles.insert(shift->roleID);
    for (const ShiftDTOPtr &shift : deletedItems)
        if (shift)
            roles.insert(shift->roleID);
    std::vector<ScheduleStatusDTO> changed;
    std::copy_if(touched.begin(), touched.end(), std::back_inserter(changed),
        [&roles](const ScheduleStatusDTO &status) { return roles.contains(status.roleId); });
    return changed;
}

std::vector<std::int64_t> unpostedRoleIds(const std::vector<ScheduleStatusDTO> &touched)
{
    std::vector<std::int64_t> ids;
    for (const ScheduleStatusDTO &status : touched)
        if (status.status != ScheduleStatus::posted)
            ids.push_back(status.roleId);
    return ids;
}

} // namespace kv
