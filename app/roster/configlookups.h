#pragma once

#include "dto/schedule/daypartdto.h"
#include "dto/schedule/employeedto.h"
#include "dto/schedule/jobdto.h"
#include "dto/schedule/joblocationdto.h"
#include "dto/schedule/laborpositiondto.h"
#include "dto/schedule/scheduledto.h"
#include "dto/schedule/shiftdto.h"
#include "roster/daypartmatching.h"
#include "foundation/instant.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kv {

/*
 * The lookups the roster, the shift form and the schedule screens share on the store's schedule
 * configuration and its employees. Each reads its list in order, takes the first match and never
 * changes a record; the day part of a shift is `dayPartFor` (daypartmatching.h).
 */

[[nodiscard]] DayPartDTOPtr dayPartById(const std::vector<DayPartDTOPtr> &dayParts, std::int64_t dayPartId);
/** The day part of that id of that store. */
[[nodiscard]] DayPartDTOPtr dayPartById(
    const std::vector<DayPartDTOPtr> &dayParts, std::int64_t dayPartId, std::int64_t clientId);
/** The list adapter's identifier of a day part: its id followed by its store's ("3450" for 3 of 450). */
[[nodiscard]] QString dayPartDiffIdentifier(const DayPartDTO &dayPart);

[[nodiscard]] ScheduleDTOPtr scheduleById(const std::vector<ScheduleDTOPtr> &schedules, std::int64_t scheduleId);
[[nodiscard]] std::optional<QString> scheduleName(
    const std::vector<ScheduleDTOPtr> &schedules, std::int64_t scheduleId);
[[nodiscard]] JobDTOPtr jobById(const std::vector<JobDTOPtr> &jobs, std::int64_t jobId);
[[nodiscard]] JobLocationDTOPtr jobLocationById(
    const std::vector<JobLocationDTOPtr> &locations, std::int64_t locationId);
/** The locations that are not disabled. */
[[nodiscard]] std::vector<JobLocationDTOPtr> activeLocations(const std::vector<JobLocationDTOPtr> &locations);

[[nodiscard]] EmployeeDTOPtr employeeById(const std::vector<EmployeeDTOPtr> &employees, std::int64_t employeeId);
/** The visible employees holding the job (with their jobs and schedules assigned); none without a job id. */
[[nodiscard]] std::vector<EmployeeDTOPtr> relatedEmployees(
    const std::vector<EmployeeDTOPtr> &employees, std::optional<std::int64_t> jobId);
/** By last name, ordinary text order; equal names keep their order. */
[[nodiscard]] std::vector<EmployeeDTOPtr> sortedByLastName(std::vector<EmployeeDTOPtr> employees);
/**
 * The employees a shift may be given to: visible, holding the job and the schedule (either test off
 * when its id is absent), without an inactive certificate, by last name.
 */
[[nodiscard]] std::vector<EmployeeDTOPtr> eligibleEmployees(const std::vector<EmployeeDTOPtr> &employees,
    std::optional<std::int64_t> jobId, std::optional<std::int64_t> scheduleId);

/**
 * Whether the employee holds the job at `start` by the dated assignments the roster handed it (the
 * store's day of the first one); an employee without them holds it.
 */
[[nodiscard]] bool holdsJobFrom(
    const EmployeeDTO &employee, std::int64_t jobId, Instant start, const QString &timeZoneName);

/** The positions' display texts in the zone that are not empty, one per line; none when none has one. */
[[nodiscard]] std::optional<QString> laborPositionsDisplayString(
    const std::vector<LaborPositionDTOPtr> &positions, const QString &timeZoneName);

/**
 * Shift records by their start-time text, stably; a text ending in "AM" comes before one that does not
 * (with the server's "HH:mm" texts, the order of the day).
 */
[[nodiscard]] std::vector<ShiftDTOPtr> sortedByStartTime(std::vector<ShiftDTOPtr> shifts);

} // namespace kv
