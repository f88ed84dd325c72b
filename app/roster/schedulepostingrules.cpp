/*
 * Works out from a week's schedule statuses which schedules can take shifts and which ones a write
 * involves. The touched statuses are picked first, by walking the write's shifts or a week view;
 * that list is the input for refusing pending reposts, narrowing to the changed schedules and
 * listing the unposted role ids. Role ids tie the steps together: a shift's role, a status's role
 * and a schedule's id are compared as the same number.
 */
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
    // A role listed more than once counts as soon as one of its statuses is posted with no repost
    // pending.
    for (const ScheduleStatusDTO &status : weekStatus->statuses)
        if (status.status == ScheduleStatus::posted && !status.pendingRepostSince)
            postedRoles.insert(status.roleId);
    for (const ScheduleDTOPtr &schedule : config->schedules)
        if (schedule && !schedule->disabled && postedRoles.contains(schedule->scheduleID))
            out.push_back(schedule);
    return out;
}

namespace {

/** The statuses of the roles `forEachRole` names, in server order, each equal status once. */
template <class ForEachRole>
std::vector<ScheduleStatusDTO> statusesOfRoles(const std::vector<ScheduleStatusDTO> &statuses, ForEachRole forEachRole)
{
    // Only the schedules that have a status count: a walk over many shifts ends once every one of
    // them is found.
    QSet<std::int64_t> unfound;
    for (const ScheduleStatusDTO &status : statuses)
        unfound.insert(status.roleId);
    QSet<std::int64_t> roles;
    // The callback answers whether the walk should go on. Removing succeeds only at a role's first
    // sighting, so repeats and roles without a status change nothing. With statuses for roles 3
    // and 5 and shifts of roles 3, 3, 9 and 5, it answers true three times and ends the walk at
    // the fourth shift.
    forEachRole([&](std::int64_t role) {
        if (unfound.remove(role))
            roles.insert(role);
        return !unfound.isEmpty();
    });
    std::vector<ScheduleStatusDTO> touched;
    std::unordered_set<ScheduleStatusDTO> seen;
    // The roles only select here; order comes from the status list, and two differing statuses of
    // one role both stay.
    for (const ScheduleStatusDTO &status : statuses)
        if (roles.contains(status.roleId) && seen.insert(status).second)
            touched.push_back(status);
    return touched;
}

} // namespace

std::vector<ScheduleStatusDTO> touchedStatuses(
    const std::vector<ScheduleStatusDTO> &statuses, const ShiftWriteSides &sides)
{
    // A large write's shifts are each a record of their own, far apart in memory.
    return statusesOfRoles(statuses, [&sides](const auto &found) {
        for (const auto *side : {&sides.newState, &sides.existingState, &sides.deletedItems})
            for (const ShiftDTOPtr &shift : *side)
                if (shift && !found(shift->roleID))
                    return;
    });
}

std::vector<ScheduleStatusDTO> touchedStatuses(
    const std::vector<ScheduleStatusDTO> &statuses, const RosterWeekView &week)
{
    return statusesOfRoles(statuses, [&week](const auto &found) {
        for (const RosterWeekView::Shift &shift : week.shifts)
            if (!found(shift.roleID))
                return;
    });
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
    // A nonzero id marked `created` is the one combination taken as unchanged; a shift with id 0
    // counts whatever its mark.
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
