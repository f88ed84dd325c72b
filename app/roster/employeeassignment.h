#pragma once

#include "dto/rules/minorruledto.h"
#include "dto/schedule/employeedto.h"
#include "dto/schedule/schedulestatusdto.h"
#include "dto/schedule/userjobdto.h"
#include "dto/schedule/voluntarystandbylistdto.h"
#include "dto/wellness/wellnessassessmentdto.h"
#include "foundation/calendar.h"
#include "foundation/instant.h"
#include "foundation/kvdatetimeformatter.h"
#include "foundation/timezone.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class BreakRuleEmployeeMapping;
class BreakRuleSet;

/**
 * An employee's age in whole years at the start of a work week: from the birthday, read in the
 * server's zone where birth dates are kept, to the first store day of the week, read in the
 * store's zone. Both are compared as wall-clock times, so the answer depends on neither the
 * device's zone nor today's offsets. Negative when the birth is later; none when the store zone
 * is unknown or there is no week start.
 */
[[nodiscard]] std::optional<int> ageAtWorkWeekStart(double birthDateMilliseconds, std::optional<Instant> workWeekStart,
    const QString &storeTimeZoneName, const TimeZone &serverTimeZone);

/** The same for many employees of one week: the calendars and the week's start are read once. */
class WorkWeekAges {
public:
    WorkWeekAges(
        std::optional<Instant> workWeekStart, const QString &storeTimeZoneName, const TimeZone &serverTimeZone);
    [[nodiscard]] std::optional<int> ageOf(double birthDateMilliseconds) const;

private:
    std::optional<Calendar> m_server;
    std::array<int, 6> m_weekStart{}; ///< year, month, day, hour, minute, second
};

/** Whether the minor-labour rules apply: an age below 18; false without an age. */
[[nodiscard]] bool isMinorAt(std::optional<int> age);

/**
 * The store's minor rule for an age: the first strictly enforced rule whose age range (both ends
 * included) holds it, in the order the store lists its rules (a store in a state with several
 * bands of minors has one rule per band). None without an age or a matching rule.
 */
[[nodiscard]] const MinorRuleDTO *enabledMinorRule(std::optional<int> age, const std::vector<MinorRuleDTO> &rules);

/** Everything the employees' assignments are made from. */
struct EmployeeAssignmentInputs {
    std::vector<ScheduleDTOPtr> schedules;
    std::vector<UserJobDTO> userJobs;
    std::optional<std::vector<UserJobEffectiveDatesDTOPtr>> userJobsEffectiveDates;
    std::vector<JobDTOPtr> jobs;
    std::vector<ScheduleStatusDTO> statuses;
    std::optional<std::vector<WellnessAssessmentDTOPtr>> wellnessAssessment;
    std::optional<std::vector<std::int64_t>> noConsentForWellnessAssessment;
    std::optional<std::vector<std::int64_t>> scheduleInactivationEmployees;
    std::shared_ptr<const BreakRuleSet> mbpRuleSet;
    std::optional<std::vector<std::shared_ptr<const BreakRuleEmployeeMapping>>> mbpRuleSetEmpMapping;
    std::optional<std::vector<VoluntaryStandbyListDTO>> voluntaryStandbyList;

    /** The store limits an employee's jobs to the employee's schedules (client permission 328). */
    bool isJobScheduleMappingAllowed = false;
    /** The user sees wellness states (a session that grants employee permission 400). */
    bool assignsWellness = false;
    std::int64_t clientId = 0;
    /** The selected day (or now): dated jobs starting after it are left out. */
    Instant day;
    /** The start of the work week of the selected day, for the minor mark. */
    std::optional<Instant> workWeekStart;
    QString timeZoneName;
    /** The zone birth dates are kept in. */
    TimeZone serverTimeZone = KVDateTimeFormatter::serverTimeZone();
};

/**
 * Completes each employee record in place: schedules enabled and posted (no repost pending), jobs
 * held on the selected day, the break rule, the minor and stand-by marks, the wellness state and
 * the inactivation mark. Where no schedule, or no job, is left, that field keeps what the record
 * had (the load hands in fresh copies, so nothing of an earlier load is kept); without the dated
 * assignments the jobs are not assigned at all.
 */
void assignEmployees(const std::vector<EmployeeDTOPtr> &employees, const EmployeeAssignmentInputs &inputs);

} // namespace kv
