#pragma once

#include "dto/schedule/scheduledto.h"
#include "dto/schedule/scheduleweekstatusdto.h"
#include "dto/schedule/shiftdto.h"
#include "roster/weekhours.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kv {

struct ScheduleConfigDTO;

/**
 * The schedules a manager may add shifts to: enabled, posted in the week and with no repost
 * pending. None without a configuration; empty without a week status.
 */
[[nodiscard]] std::optional<std::vector<ScheduleDTOPtr>> availableSchedules(
    const ScheduleConfigDTO *config, const std::optional<ScheduleWeekStatusDTO> &weekStatus);

/** The three sides of a write: what it creates or changes, what it changes from, what it removes. */
struct ShiftWriteSides {
    const std::vector<ShiftDTOPtr> &newState;
    const std::vector<ShiftDTOPtr> &existingState;
    const std::vector<ShiftDTOPtr> &deletedItems;
};

/** The week's statuses of the schedules the write touches, in server order, each equal status once. */
[[nodiscard]] std::vector<ScheduleStatusDTO> touchedStatuses(
    const std::vector<ScheduleStatusDTO> &statuses, const ShiftWriteSides &sides);

/**
 * The same for a write of every shift of a loaded week, read from its compact view: the statuses of
 * the schedules the week's shifts belong to.
 */
[[nodiscard]] std::vector<ScheduleStatusDTO> touchedStatuses(
    const std::vector<ScheduleStatusDTO> &statuses, const RosterWeekView &week);

/**
 * Refuses a write that touches a schedule with changes pending a repost: throws
 * RosterModelError::saveScheduleWithPendingState with the first such schedule's name (none when the
 * configuration does not know it).
 */
void refusePendingReposts(const std::vector<ScheduleStatusDTO> &touched, const ScheduleConfigDTO *config);

/**
 * Of a batch's touched statuses, those of the schedules whose shifts the batch changes (added, edited or
 * deleted): the day's unchanged shifts that travel with it never post their schedule.
 */
[[nodiscard]] std::vector<ScheduleStatusDTO> changedStatuses(const std::vector<ScheduleStatusDTO> &touched,
    const std::vector<ShiftDTOPtr> &with, const std::vector<ShiftDTOPtr> &deletedItems);

/** The role ids of the statuses that are not posted, in their order (a schedule listed twice, twice). */
[[nodiscard]] std::vector<std::int64_t> unpostedRoleIds(const std::vector<ScheduleStatusDTO> &touched);

} // namespace kv
