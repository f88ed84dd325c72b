/*
 * Fills in the fields of employee records that depend on the store's configuration, and works out
 * ages at the start of a work week. assignEmployees first indexes its inputs by id, then visits
 * each employee once: schedules, then jobs, break rule, minor and standby flags, wellness status
 * and certificate flag. Schedules come before jobs because assignJobs may filter by them. The
 * minor, standby and certificate flags are rewritten on each run, while the other fields keep
 * their old value when their input is absent.
 */
#include "roster/employeeassignment.h"

#include "dto/calendar/storecalendar.h"
#include "dto/rules/breakruleemployeemapping.h"
#include "dto/rules/breakruleset.h"
#include "dto/schedule/jobdto.h"
#include "dto/schedule/scheduledto.h"
#include "dto/schedule/userjobeffectivedatesdto.h"
#include "foundation/calendar.h"
#include "foundation/timezone.h"

#include "roster/configlookups.h"
#include "roster/keepfirst.h"

#include <QHash>
#include <QSet>

#include <array>
#include <tuple>

namespace kv {

namespace {

using WallClock = std::array<int, 6>; // year, month, day, hour, minute, second

// The fields run from the largest unit to the smallest, so comparing two arrays compares the
// readings in time order. A missing component counts as 0.
WallClock wallClock(const Calendar &calendar, Instant instant)
{
    const DateComponents c = calendar.components(instant);
    return {c.year.value_or(0), c.month.value_or(0), c.day.value_or(0), c.hour.value_or(0), c.minute.value_or(0),
        c.second.value_or(0)};
}

/** Whole years from `from` to the later `to`, read as wall clocks. */
int yearsBetween(const WallClock &from, const WallClock &to)
{
    // The year difference is one too high until the anniversary is reached: from 10 June 2008 to 8
    // June 2026 it is 18, but (6, 8) is before (6, 10), so the result is 17.
    int years = to[0] - from[0];
    if (std::tie(to[1], to[2], to[3], to[4], to[5]) < std::tie(from[1], from[2], from[3], from[4], from[5]))
        --years;
    return years;
}

} // namespace

std::optional<int> ageAtWorkWeekStart(double birthDateMilliseconds, std::optional<Instant> workWeekStart,
    const QString &storeTimeZoneName, const TimeZone &serverTimeZone)
{
    // Sets up the calendars for a single age; for many employees, build one WorkWeekAges and reuse
    // it, as assignEmployees does.
    return WorkWeekAges(workWeekStart, storeTimeZoneName, serverTimeZone).ageOf(birthDateMilliseconds);
}

WorkWeekAges::WorkWeekAges(
    std::optional<Instant> workWeekStart, const QString &storeTimeZoneName, const TimeZone &serverTimeZone)
{
    // Returning early leaves m_server unset, and ageOf reads that as "age unknown". The same
    // happens below for a store zone that cannot be resolved.
    if (!workWeekStart)
        return;
    const auto storeZone = clientTZ(storeTimeZoneName);
    if (!storeZone)
        return;
    const Calendar store = Calendar::gregorian(QStringLiteral("en_US_POSIX"), *storeZone);
    // The week starts at the beginning of its first store day, whatever time the week start carries.
    m_weekStart = wallClock(store, store.startOfDay(*workWeekStart));
    m_server = Calendar::gregorian(QStringLiteral("en_US_POSIX"), serverTimeZone);
}

std::optional<int> WorkWeekAges::ageOf(double birthDateMilliseconds) const
{
    if (!m_server)
        return std::nullopt;
    // The birth date is read in the server's zone and the week start in the store's; the two are
    // then compared as plain readings, so the offset between the zones does not shift a birthday.
    const WallClock birth = wallClock(*m_server, Instant::fromMilliseconds(birthDateMilliseconds));
    // yearsBetween needs the earlier reading first, so a birth after the week start swaps the
    // arguments and negates the result. Less than a year ahead gives 0.
    if (birth <= m_weekStart)
        return yearsBetween(birth, m_weekStart);
    return -yearsBetween(m_weekStart, birth);
}

bool isMinorAt(std::optional<int> age)
{
    // An unknown age is not a minor, while a negative one is.
    return age && *age < 18;
}

// The first matching rule wins and both age limits are included. A rule without the enforcement
// setting counts as off. The pointer refers into `rules`, so it is valid only while that vector
// lives unchanged.
const MinorRuleDTO *enabledMinorRule(std::optional<int> age, const std::vector<MinorRuleDTO> &rules)
{
    if (!age)
        return nullptr;
    for (const MinorRuleDTO &rule : rules)
        if (rule.config().strictEnforcementEnabled.value_or(false) && rule.ageFrom() <= *age && *age <= rule.ageTo())
            return &rule;
    return nullptr;
}

namespace {

/**
 * The employee's enabled jobs (limited to its schedules where the store maps jobs to schedules),
 * less those whose first dated assignment starts after the selected day. No job left leaves the
 * fields as they were.
 */
void assignJobs(const EmployeeDTO &e, const std::vector<std::int64_t> &linkedJobs,
    const std::vector<UserJobEffectiveDatesDTOPtr> &employeeDates, const QHash<std::int64_t, JobDTOPtr> &enabledJob,
    const EmployeeAssignmentInputs &in)
{
    // Ids without an enabled job give a null pointer and are dropped, so the steps below can
    // dereference each job.
    std::vector<JobDTOPtr> jobs;
    for (const std::int64_t jobId : linkedJobs)
        if (const JobDTOPtr job = enabledJob.value(jobId))
            jobs.push_back(job);
    // With the mapping on, a job stays only if its default schedule is among the employee's
    // assigned ones. An employee without such a list therefore loses all jobs here.
    if (in.isJobScheduleMappingAllowed) {
        const std::vector<ScheduleDTOPtr> none;
        const auto &schedules = e.assignedSchedules ? *e.assignedSchedules : none;
        std::erase_if(
            jobs, [&schedules](const JobDTOPtr &job) { return !scheduleById(schedules, job->defaultScheduleID); });
    }
    // This check comes before the filter by date: if the dates then remove the last job, the empty
    // list is stored.
    if (jobs.empty())
        return;
    // Collected before jobs are dropped by date, so the entries of a job that starts later stay in
    // the stored dates. The filter below still reads this list, so it may be moved into the record
    // only afterwards.
    std::vector<UserJobEffectiveDatesDTOPtr> dated;
    for (const UserJobEffectiveDatesDTOPtr &entry : employeeDates)
        if (jobById(jobs, entry->jobId))
            dated.push_back(entry);
    // A job whose first dated assignment starts after the selected day is not held yet.
    std::erase_if(
        jobs, [&](const JobDTOPtr &job) { return !isJobAvailable(dated, e.id, job->jobID, in.day, in.timeZoneName); });
    // Written through a const reference: these fields can change in a const record, and other
    // holders of the same record see the change.
    e.assignedJobs = std::move(jobs);
    e.assignedJobsEffectiveDates = std::move(dated);
}

} // namespace

void assignEmployees(const std::vector<EmployeeDTOPtr> &employees, const EmployeeAssignmentInputs &in)
{
    // A schedule can be assigned only if its id appears as the role of a posted status with no
    // repost pending; without such a status it is left out below.
    QSet<std::int64_t> postedRoles;
    for (const ScheduleStatusDTO &status : in.statuses)
        if (status.status == ScheduleStatus::posted && !status.pendingRepostSince)
            postedRoles.insert(status.roleId);
    QHash<std::int64_t, ScheduleDTOPtr> assignableSchedule;
    for (const ScheduleDTOPtr &schedule : in.schedules)
        if (schedule && !schedule->disabled && postedRoles.contains(schedule->scheduleID))
            keepFirst(assignableSchedule, schedule->scheduleID, schedule);
    QHash<std::int64_t, JobDTOPtr> enabledJob;
    for (const JobDTOPtr &job : in.jobs)
        if (job && !job->disabled)
            keepFirst(enabledJob, job->jobID, job);
    QHash<std::int64_t, std::vector<std::int64_t>> jobLinks;
    for (const UserJobDTO &link : in.userJobs)
        jobLinks[link.employeeId].push_back(link.jobId);
    // Null entries are left out here because assignJobs dereferences each entry unchecked.
    QHash<std::int64_t, std::vector<UserJobEffectiveDatesDTOPtr>> datedJobs;
    if (in.userJobsEffectiveDates)
        for (const UserJobEffectiveDatesDTOPtr &dated : *in.userJobsEffectiveDates)
            if (dated)
                datedJobs[dated->employeeId].push_back(dated);
    QHash<std::int64_t, std::int64_t> mappedRule;
    if (in.mbpRuleSetEmpMapping)
        for (const auto &mapping : *in.mbpRuleSetEmpMapping)
            if (mapping)
                keepFirst(mappedRule, mapping->employeeId(), mapping->ruleId());
    QSet<std::int64_t> optedIn;
    if (in.voluntaryStandbyList)
        for (const VoluntaryStandbyListDTO &entry : *in.voluntaryStandbyList)
            if (entry.clientId == in.clientId && entry.optIn)
                optedIn.insert(entry.employeeId);
    QHash<std::int64_t, WellnessAssessmentDTOPtr> answerOf;
    if (in.wellnessAssessment)
        for (const WellnessAssessmentDTOPtr &answer : *in.wellnessAssessment)
            if (answer)
                keepFirst(answerOf, answer->userId, answer);
    QSet<std::int64_t> noConsent;
    if (in.noConsentForWellnessAssessment)
        noConsent
            = QSet<std::int64_t>(in.noConsentForWellnessAssessment->begin(), in.noConsentForWellnessAssessment->end());
    QSet<std::int64_t> inactive;
    if (in.scheduleInactivationEmployees)
        inactive
            = QSet<std::int64_t>(in.scheduleInactivationEmployees->begin(), in.scheduleInactivationEmployees->end());

    // Named empty lists let both arms of the conditionals below be references to existing vectors.
    // They must outlive the loop.
    const std::vector<std::int64_t> noLinks;
    const std::vector<UserJobEffectiveDatesDTOPtr> noDates;
    const bool minorKnown = in.workWeekStart.has_value();
    const WorkWeekAges ages(in.workWeekStart, in.timeZoneName, in.serverTimeZone);

    for (const EmployeeDTOPtr &employee : employees) {
        if (!employee)
            continue;
        const EmployeeDTO &e = *employee;

        std::vector<ScheduleDTOPtr> schedules;
        for (const std::int64_t id : e.schedules)
            if (const ScheduleDTOPtr schedule = assignableSchedule.value(id))
                schedules.push_back(schedule);
        // Nothing assignable leaves the field as it was: a record no load assigned keeps no list at
        // all, so an employee without a posted schedule is never offered for a new shift.
        if (!schedules.empty())
            e.assignedSchedules = std::move(schedules);
        // Without the dated assignments no jobs are assigned at all, even if job links are
        // present.
        if (in.userJobsEffectiveDates) {
            // Read in place: a copy of each employee's lists would be two allocations an employee.
            const auto links = jobLinks.constFind(e.id);
            const auto dated = datedJobs.constFind(e.id);
            assignJobs(e, links == jobLinks.cend() ? noLinks : *links, dated == datedJobs.cend() ? noDates : *dated,
                enabledJob, in);
        }

        if (in.mbpRuleSet) {
            // The store's default applies first and the employee's own mapping, if there is one,
            // replaces it.
            e.defaultMbpRuleId = in.mbpRuleSet->defaultRuleId();
            if (const auto mapped = mappedRule.constFind(e.id); mapped != mappedRule.constEnd())
                e.defaultMbpRuleId = *mapped;
        }

        // An unknown week start or store zone sets the flag to false rather than keeping an
        // earlier value.
        e.isMinor = minorKnown && isMinorAt(ages.ageOf(e.birthDate));
        e.isVSLOptIn = optedIn.contains(e.id);

        if (in.assignsWellness) {
            // An answer outranks a missing consent, and any status but red counts as safe to work.
            // Without an answer, noConsent is possible only if the list of refusals was supplied.
            if (const WellnessAssessmentDTOPtr answer = answerOf.value(e.id))
                e.assignedWellnessStatus = answer->assessmentStatus == WellnessAssessmentStatus::red
                    ? WellnessStatusAggregator::notSafeToWork
                    : WellnessStatusAggregator::safeToWork;
            else if (in.noConsentForWellnessAssessment)
                e.assignedWellnessStatus
                    = noConsent.contains(e.id) ? WellnessStatusAggregator::noConsent : WellnessStatusAggregator::noData;
            else
                e.assignedWellnessStatus = WellnessStatusAggregator::noData;
        }

        // eligibleEmployees excludes employees by this flag. Without an inactivation list the set
        // is empty, so the flag is cleared.
        e.isScheduleInactiveCertificate = inactive.contains(e.id);
    }
}

} // namespace kv
