#pragma once

#include "dto/schedule/clientdaynote.h"
#include "roster/rosterlistitems.h"

#include <optional>
#include <vector>

namespace kv {

struct ScheduleConfigDTO;

/**
 * The roster list: the day's notes (newest first) when there are any, then either the empty state
 * or, per day part by start, its schedules by name with their rows in row order. Rows whose day
 * part or schedule the configuration does not know are grouped under an unnamed day part or
 * schedule rather than dropped, so no shift of the day goes missing from the list. The sections
 * and items share `rows` rather than copy them.
 */
[[nodiscard]] std::vector<RosterListItem> createDataSource(const RosterRows &rows, const ScheduleConfigDTO &config,
    const std::optional<std::vector<ClientDayNotePtr>> &dayNotes, const EmptyListViewModel &emptyVM);

} // namespace kv
