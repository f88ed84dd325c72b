/*
 * Finds, filters and sorts the records of a store's schedule configuration. The lookups by id
 * share firstOf, while the employee filters rest on holdsJob and holdsSchedule, which read the
 * assigned lists held in each employee record. Those lists and the inactive-certificate flag are
 * written by assignEmployees, so the filters give current answers only after it has run. Null
 * entries in a list are tolerated throughout.
 */
#include "roster/configlookups.h"

#include "dto/schedule/userjobeffectivedatesdto.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// Skips null entries before calling `match`, so the predicates may take a reference. The result is
// the list's own pointer, not a copy of the record, and null when nothing matches.
template <class List, class Match> typename List::value_type firstOf(const List &list, Match match)
{
    const auto found = std::ranges::find_if(list, [&](const auto &item) { return item && match(*item); });
    return found == list.end() ? nullptr : *found;
}

// An employee whose job list was never assigned holds no job here, unlike in holdsJobFrom, where
// absent dates mean yes.
bool holdsJob(const EmployeeDTO &employee, std::int64_t jobId)
{
    return employee.assignedJobs && std::ranges::any_of(*employee.assignedJobs, [&](const JobDTOPtr &job) {
        return job && job->jobID == jobId;
    });
}

bool holdsSchedule(const EmployeeDTO &employee, std::int64_t scheduleId)
{
    return employee.assignedSchedules && std::ranges::any_of(*employee.assignedSchedules, [&](const ScheduleDTOPtr &s) {
        return s && s->scheduleID == scheduleId;
    });
}

} // namespace

DayPartDTOPtr dayPartById(const std::vector<DayPartDTOPtr> &dayParts, std::int64_t dayPartId)
{
    return firstOf(dayParts, [&](const DayPartDTO &p) { return p.dayPartID == dayPartId; });
}

DayPartDTOPtr dayPartById(const std::vector<DayPartDTOPtr> &dayParts, std::int64_t dayPartId, std::int64_t clientId)
{
    return firstOf(dayParts, [&](const DayPartDTO &p) { return p.dayPartID == dayPartId && p.clientID == clientId; });
}

QString dayPartDiffIdentifier(const DayPartDTO &dayPart)
{
    return QString::number(dayPart.dayPartID) + QString::number(dayPart.clientID);
}

ScheduleDTOPtr scheduleById(const std::vector<ScheduleDTOPtr> &schedules, std::int64_t scheduleId)
{
    return firstOf(schedules, [&](const ScheduleDTO &s) { return s.scheduleID == scheduleId; });
}

std::optional<QString> scheduleName(const std::vector<ScheduleDTOPtr> &schedules, std::int64_t scheduleId)
{
    // A missing schedule gives none, which callers can tell from a schedule with an empty name.
    const ScheduleDTOPtr schedule = scheduleById(schedules, scheduleId);
    return schedule ? std::optional(schedule->name) : std::nullopt;
}

JobDTOPtr jobById(const std::vector<JobDTOPtr> &jobs, std::int64_t jobId)
{
    return firstOf(jobs, [&](const JobDTO &j) { return j.jobID == jobId; });
}

JobLocationDTOPtr jobLocationById(const std::vector<JobLocationDTOPtr> &locations, std::int64_t locationId)
{
    return firstOf(locations, [&](const JobLocationDTO &l) { return l.locationID == locationId; });
}

std::vector<JobLocationDTOPtr> activeLocations(const std::vector<JobLocationDTOPtr> &locations)
{
    std::vector<JobLocationDTOPtr> out;
    std::ranges::copy_if(
        locations, std::back_inserter(out), [](const JobLocationDTOPtr &l) { return l && !l->disabled; });
    return out;
}

EmployeeDTOPtr employeeById(const std::vector<EmployeeDTOPtr> &employees, std::int64_t employeeId)
{
    return firstOf(employees, [&](const EmployeeDTO &e) { return e.id == employeeId; });
}

std::vector<EmployeeDTOPtr> relatedEmployees(
    const std::vector<EmployeeDTOPtr> &employees, std::optional<std::int64_t> jobId)
{
    std::vector<EmployeeDTOPtr> out;
    // No job id means an empty result here, whereas eligibleEmployees drops its job test in that
    // case. The result keeps the list's order.
    if (!jobId)
        return out;
    std::ranges::copy_if(employees, std::back_inserter(out),
        [&](const EmployeeDTOPtr &e) { return e && e->visible && e->assignedSchedules && holdsJob(*e, *jobId); });
    return out;
}

// Works on its own copy of the list, so the caller's order is untouched. Names compare by
// character code, which puts "Zimmer" before "adams"; a null entry compares as an empty name
// instead of being dereferenced.
std::vector<EmployeeDTOPtr> sortedByLastName(std::vector<EmployeeDTOPtr> employees)
{
    std::ranges::stable_sort(employees, [](const EmployeeDTOPtr &a, const EmployeeDTOPtr &b) {
        return (a ? a->lastname : QString()) < (b ? b->lastname : QString());
    });
    return employees;
}

std::vector<EmployeeDTOPtr> eligibleEmployees(const std::vector<EmployeeDTOPtr> &employees,
    std::optional<std::int64_t> jobId, std::optional<std::int64_t> scheduleId)
{
    std::vector<EmployeeDTOPtr> out;
    std::ranges::copy_if(employees, std::back_inserter(out), [&](const EmployeeDTOPtr &e) {
        // An absent id switches its own test off; with both absent, visibility and the certificate
        // flag alone decide. An id that is given fails for an employee without the matching
        // assigned list.
        return e && e->visible && (!jobId || holdsJob(*e, *jobId)) && (!scheduleId || holdsSchedule(*e, *scheduleId))
            && !e->isScheduleInactiveCertificate;
    });
    return sortedByLastName(std::move(out));
}

// Absent dates are not the same as an empty list: absent means held, while an empty list goes on
// to isJobAvailable, which decides.
bool holdsJobFrom(const EmployeeDTO &employee, std::int64_t jobId, Instant start, const QString &timeZoneName)
{
    return !employee.assignedJobsEffectiveDates
        || isJobAvailable(*employee.assignedJobsEffectiveDates, employee.id, jobId, start, timeZoneName);
}

std::optional<QString> laborPositionsDisplayString(
    const std::vector<LaborPositionDTOPtr> &positions, const QString &timeZoneName)
{
    QStringList lines;
    // Null positions and empty texts are passed over, so the joined text has no blank lines.
    for (const LaborPositionDTOPtr &position : positions)
        if (const auto text = position ? position->itemDisplayName(timeZoneName) : std::nullopt;
            text && !text->isEmpty())
            lines << *text;
    return lines.isEmpty() ? std::nullopt : std::optional(lines.join(u'\n'));
}

std::vector<ShiftDTOPtr> sortedByStartTime(std::vector<ShiftDTOPtr> shifts)
{
    const auto key = [](const ShiftDTOPtr &s) { return s ? s->startTime : QString(); };
    std::ranges::stable_sort(shifts, [&](const ShiftDTOPtr &a, const ShiftDTOPtr &b) {
        const QString left = key(a);
        const QString right = key(b);
        const bool leftAm = left.endsWith(u"AM"_s);
        const bool rightAm = right.endsWith(u"AM"_s);
        // Only a mixed pair is settled by the suffix: "09:00 AM" comes before "01:00 PM", which
        // plain text order would reverse. Pairs alike in this compare as text, as "09:00" and
        // "13:00" do. A null shift has an empty key, so it lands after the "AM" texts and before
        // the others.
        if (leftAm != rightAm)
            return leftAm;
        return left < right;
    });
    return shifts;
}

} // namespace kv
