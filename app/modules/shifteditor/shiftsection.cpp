/*
 * Holds one shift of the form as a set of linked choices and turns them back into a roster row.
 * The constructor fills the choices from the row it is given; after that the row stays as it was,
 * and edits live in the separate chosen employee, times, job, schedule, location and note. A
 * choice is stored, the value it forms is reported, the rows that depend on it are brought into
 * line, and then the change signal goes out. Lists offered and items chosen are tied by object
 * identity, so an item is normally taken from the list on show. The value is formed anew on
 * request and is empty while anything needed is missing.
 */
#include "shiftsection.h"

#include "roster/configlookups.h"
#include "roster/daypartmatching.h"
#include "roster/mealbreakplanning.h"
#include "roster/rostermodel.h"

#include "dto/calendar/storecalendar.h"
#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/scheduleweekstatusdto.h"
#include "foundation/calendar.h"
#include "foundation/dateformatter.h"
#include "foundation/localized.h"
#include "foundation/timezone.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

DateFormatter sectionFormatter(const QString &pattern, const QString &zone)
{
    DateFormatOptions options;
    options.timeZone = TimeZone::named(zone);
    return DateFormatter::withPattern(pattern, options);
}

/**
 * A time of day in the short time style of a locale (empty: the device's). The row's value is always
 * written as the store formatters write it ("en_US_POSIX"); only the wheel follows the device.
 */
class SectionClock {
public:
    explicit SectionClock(const QString &locale)
        : m_format(DateFormatter::withStyles(DateStyle::none, DateStyle::shortStyle, options(locale)))
    {
    }

    // Takes minutes since midnight, for example 570 for half past nine. They are counted from the
    // start of 1970 in UTC, so the formatter must be in UTC too, or each text would be shifted by
    // the zone's offset.
    [[nodiscard]] QString text(int minutes) const
    {
        // Any day without a clock change will do: only the hour and minute are written.
        return m_format.string(Instant::fromSecondsSince1970(double(minutes) * 60.0));
    }

private:
    static DateFormatOptions options(const QString &locale)
    {
        DateFormatOptions o;
        o.locale = locale;
        o.timeZone = TimeZone::utc();
        return o;
    }

    DateFormatter m_format;
};

QString sectionClock(int minutes)
{
    return SectionClock(u"en_US_POSIX"_s).text(minutes);
}

// Minutes since midnight on the calendar's wall clock: 14:30 gives 14 * 60 + 30 = 870. An absent
// instant stays absent rather than becoming midnight, which is 0.
std::optional<int> sectionMinutesOf(const std::optional<Instant> &at, const Calendar &cal)
{
    if (!at)
        return std::nullopt;
    return cal.component(CalendarComponent::hour, *at) * 60 + cal.component(CalendarComponent::minute, *at);
}

// Finds the item by address, not by id: an equal record from another load gives -1, and the wheel
// then has no selected entry.
template <class Ptr> int sectionIndexOf(const std::optional<std::vector<Ptr>> &list, const void *item)
{
    if (!list || !item)
        return -1;
    for (std::size_t i = 0; i < list->size(); ++i)
        if (static_cast<const void *>((*list)[i].get()) == item)
            return int(i);
    return -1;
}

} // namespace

ShiftSection::ShiftSection(int number, RosterShiftViewModel value, Context context, QObject *parent)
    : QObject(parent), m_number(number), m_value(std::move(value)), m_context(std::move(context))
{
    // Must be set before buildRows(), which reads it directly and through sectionJobs() and
    // sectionSchedules(). It keeps the employee the section was opened with, while m_employee
    // follows the user's choice.
    m_sectionEmployee = m_value.employee;
    buildRows();
}

ShiftSection::~ShiftSection() = default;

// The house as an employee, derived from the given one and the store's jobs, schedules and week
// statuses. Data that is not loaded is passed on as absent. Without a template or a model there is
// no house entry.
EmployeeDTOPtr ShiftSection::houseEmployee(const EmployeeDTOPtr &template_) const
{
    if (!template_ || !m_context.model)
        return nullptr;
    const RosterData &data = m_context.model->data();
    std::optional<std::vector<JobDTOPtr>> jobs;
    std::optional<std::vector<ScheduleDTOPtr>> schedules;
    if (data.config) {
        jobs = data.config->jobs;
        schedules = data.config->schedules;
    }
    std::optional<std::vector<ScheduleStatusDTO>> statuses;
    if (data.scheduleWeekStatus)
        statuses = data.scheduleWeekStatus->statuses;
    return template_->asHouse(jobs, schedules, statuses, m_context.isJobScheduleMappingAllowed);
}

// The employees on offer: the house first, when it can be built, then those eligible for the job
// and schedule. `startTest` also drops employees who do not yet hold the job when the shift
// starts; buildRows() asks for that, the later updates do not.
std::vector<EmployeeDTOPtr> ShiftSection::editChoices(std::optional<std::int64_t> jobId,
    std::optional<std::int64_t> scheduleId, const EmployeeDTOPtr &houseOf, bool startTest) const
{
    std::vector<EmployeeDTOPtr> out;
    if (const auto house = houseEmployee(houseOf))
        out.push_back(house);
    // Without a loaded employee list the section's own employee is still offered, so the row is
    // not left without them.
    if (!m_context.model || !m_context.model->data().employees) {
        if (m_sectionEmployee)
            out.push_back(m_sectionEmployee);
        return out;
    }
    const auto eligible = eligibleEmployees(*m_context.model->data().employees, jobId, scheduleId);
    const QString zone = m_context.model->clientTimeZoneName();
    for (const EmployeeDTOPtr &employee : eligible) {
        // Not offered before the employee's assignment to the job takes effect.
        if (startTest && jobId && m_value.shiftStart && !holdsJobFrom(*employee, *jobId, *m_value.shiftStart, zone))
            continue;
        out.push_back(employee);
    }
    return out;
}

// A real employee gives the assigned jobs, which may be absent. No employee, or the house with id
// 0, gives all the store's jobs that are not disabled.
std::optional<std::vector<JobDTOPtr>> ShiftSection::availableJobs(const EmployeeDTOPtr &employee) const
{
    if (employee && employee->id != 0)
        return employee->assignedJobs;
    if (!m_context.model || !m_context.model->data().config)
        return std::nullopt;
    std::vector<JobDTOPtr> jobs;
    for (const JobDTOPtr &job : m_context.model->data().config->jobs)
        if (job && !job->disabled)
            jobs.push_back(job);
    return jobs;
}

std::optional<std::vector<ScheduleDTOPtr>> ShiftSection::sectionSchedules() const
{
    // The house flag of the row the section was opened with decides here, not the employee chosen
    // since.
    if (!m_value.shiftDTO->house)
        return m_sectionEmployee ? m_sectionEmployee->assignedSchedules : std::nullopt;
    return m_context.model ? m_context.model->availableSchedules() : std::nullopt;
}

std::optional<std::vector<JobDTOPtr>> ShiftSection::sectionJobs() const
{
    if (!m_value.shiftDTO->house)
        return m_sectionEmployee ? m_sectionEmployee->assignedJobs : std::nullopt;
    return availableJobs(nullptr);
}

// Jobs an open shift may take when jobs bring their own schedule: those enabled whose default
// schedule is among the available ones. Absent means the configuration is not loaded; an empty
// list means no job qualifies.
std::optional<std::vector<JobDTOPtr>> ShiftSection::mappedJobsForHouseShift() const
{
    if (!m_context.model || !m_context.model->data().config)
        return std::nullopt;
    const auto schedules = m_context.model->availableSchedules();
    std::vector<JobDTOPtr> out;
    if (!schedules)
        return out;
    for (const JobDTOPtr &job : m_context.model->data().config->jobs)
        if (job && !job->disabled && scheduleById(*schedules, job->defaultScheduleID))
            out.push_back(job);
    return out;
}

// Fills the choices in order of dependence: the employee and times first, then the job, then the
// schedule and location, which are both looked up from the job. It emits nothing, as it runs
// inside the constructor.
void ShiftSection::buildRows()
{
    const ShiftDTO &shift = *m_value.shiftDTO;
    // Employee row: only the chosen employee when creating; the house and the eligible ones when editing.
    m_employee = m_sectionEmployee;
    if (m_sectionEmployee) {
        if (m_context.mode == FormDataMode::edit)
            m_employees = editChoices(shift.jobID, shift.roleID, m_sectionEmployee, true);
        else
            m_employees = {m_sectionEmployee};
    }
    if (m_context.model) {
        const Calendar cal = clientCalendar(m_context.model->clientTimeZoneName());
        // The times are read in the store's zone, which comes from the model; without a model they
        // stay unset and the section counts as incomplete.
        m_startMinutes = sectionMinutesOf(m_value.shiftStart, cal);
        m_endMinutes = sectionMinutesOf(m_value.shiftEnd, cal);
    }
    // Job row: an open shift of a store that maps jobs to schedules offers the jobs of the week's posted
    // schedules only, so a chosen job always brings a schedule the shift may take.
    if (m_context.isJobScheduleMappingAllowed && shift.ownerID == 0) {
        m_jobs = mappedJobsForHouseShift();
        if (m_jobs)
            m_job = jobById(*m_jobs, shift.jobID);
    } else {
        const auto jobs = sectionJobs();
        m_jobs = availableJobs(m_value.employee);
        if (jobs)
            m_job = jobById(*jobs, shift.jobID);
    }
    // Schedule row.
    const auto schedules = sectionSchedules();
    if (m_context.isJobScheduleMappingAllowed) {
        // With mapping, the job dictates the schedule, so the list holds that one entry, or none
        // when the job is missing or its default schedule is not on offer.
        m_schedules = std::vector<ScheduleDTOPtr>{};
        if (m_job && schedules)
            if (const ScheduleDTOPtr schedule = scheduleById(*schedules, m_job->defaultScheduleID)) {
                m_schedule = schedule;
                m_schedules = std::vector<ScheduleDTOPtr>{schedule};
            }
    } else {
        m_schedules = schedules;
        // The record keeps the schedule's id in roleID; formValue() writes it back to the same
        // field.
        if (schedules)
            m_schedule = scheduleById(*schedules, shift.roleID);
    }
    // Location row: the shift's active location, else the job's "no location" entry.
    if (m_job) {
        m_locations = activeLocations(m_job->locationListDTO);
        m_location = jobLocationById(*m_locations, shift.locationID);
        // The fallback is looked up in the job's full location list, not in the active ones on
        // offer.
        if (!m_location)
            m_location = jobLocationById(m_job->locationListDTO, -1);
    }
    // An injected note takes precedence over the shift's own. Either way the text ends up in
    // m_note, from which formValue() writes a plain shift note.
    if (shift.injectedNote)
        m_note = shift.injectedNote->note;
    else if (shift.shiftNote)
        m_note = shift.shiftNote;
}

QString ShiftSection::employeeName() const
{
    if (!m_employee)
        return localized("No Name");
    return m_employee->id == 0 ? localized("House Shift") : m_employee->firstname + u' ' + m_employee->lastname;
}

bool ShiftSection::canChooseEmployee() const
{
    // A single entry leaves nothing to choose, which is the case when creating, where the list
    // holds just the section's employee.
    return !m_employeeLocked && m_employees.size() > 1;
}

QString ShiftSection::startText() const
{
    return m_startMinutes ? sectionClock(*m_startMinutes) : QString();
}

QString ShiftSection::endText() const
{
    return m_endMinutes ? sectionClock(*m_endMinutes) : QString();
}

QString ShiftSection::scheduleText() const
{
    return m_schedule ? m_schedule->name : localized("Select schedule");
}

QString ShiftSection::jobText() const
{
    return m_job ? m_job->name : localized("Select job");
}

QString ShiftSection::locationText() const
{
    return m_location ? m_location->name : localized("Select job location");
}

QString ShiftSection::noteText() const
{
    // An empty note that came with the shift is shown as it is; one emptied in the form reads as
    // "None", as does an absent note.
    return m_note && (!m_noteEdited || !m_note->isEmpty()) ? *m_note : localized("None");
}

QString ShiftSection::mealBreakText() const
{
    return displayString(m_value.shiftDTO->mbpCount).value_or(QString());
}

bool ShiftSection::hasMealBreakPlan() const
{
    return m_value.shiftDTO->mbpCount.has_value();
}

QStringList ShiftSection::options(Row row) const
{
    QStringList out;
    switch (row) {
    case Row::Start:
    case Row::End: {
        // The wheel reads times as the device does (a 24-hour wheel where the locale says so).
        const SectionClock deviceClock{QString()};
        // The step is at least 1, or the loop would never end. Entry i stands for i * step
        // minutes, which selectedIndex() and choose() rely on: a step of 15 gives 96 entries, the
        // last at 23:45.
        for (int minutes = 0, step = std::max(1, m_context.minuteStep); minutes < 24 * 60; minutes += step)
            out.append(deviceClock.text(minutes));
        break;
    }
    case Row::Schedule:
        if (m_schedules)
            for (const auto &s : *m_schedules)
                out.append(s->name);
        break;
    case Row::Job:
        if (m_jobs)
            for (const auto &j : *m_jobs)
                out.append(j->name);
        break;
    case Row::Location:
        if (m_locations)
            for (const auto &l : *m_locations)
                out.append(l->name);
        break;
    }
    return out;
}

int ShiftSection::selectedIndex(Row row) const
{
    const int step = std::max(1, m_context.minuteStep);
    switch (row) {
    case Row::Start:
        // A time off the grid has no entry on the wheel. With a step of 15, 9:30 is 570 and gives
        // index 38, while 9:10 is 550, leaves a remainder of 10 and gives -1.
        return m_startMinutes && *m_startMinutes % step == 0 ? *m_startMinutes / step : -1;
    case Row::End:
        return m_endMinutes && *m_endMinutes % step == 0 ? *m_endMinutes / step : -1;
    case Row::Schedule:
        return sectionIndexOf(m_schedules, m_schedule.get());
    case Row::Job:
        return sectionIndexOf(m_jobs, m_job.get());
    case Row::Location:
        return sectionIndexOf(m_locations, m_location.get());
    }
    return -1;
}

// Takes the index of an entry in options() for the same row. An index outside the list returns
// before anything is stored or signalled.
void ShiftSection::choose(Row row, int index)
{
    if (index < 0)
        return;
    const int step = std::max(1, m_context.minuteStep);
    switch (row) {
    case Row::Start:
    case Row::End:
        // Index 38 with a step of 15 stores 570, or 9:30; index 96 would be 1440, the next
        // midnight, and is refused.
        if (index * step >= 24 * 60)
            return;
        (row == Row::Start ? m_startMinutes : m_endMinutes) = index * step;
        report();
        break;
    case Row::Schedule:
        if (!m_schedules || std::size_t(index) >= m_schedules->size())
            return;
        m_schedule = (*m_schedules)[std::size_t(index)];
        report();
        updateForSchedule();
        break;
    case Row::Job:
        if (!m_jobs || std::size_t(index) >= m_jobs->size())
            return;
        m_job = (*m_jobs)[std::size_t(index)];
        report();
        updateForJob();
        break;
    case Row::Location:
        if (!m_locations || std::size_t(index) >= m_locations->size())
            return;
        m_location = (*m_locations)[std::size_t(index)];
        report();
        break;
    }
    Q_EMIT changed();
}

void ShiftSection::chooseEmployee(const EmployeeDTOPtr &employee)
{
    if (!employee || m_employeeLocked)
        return;
    m_employee = employee;
    report();
    // Employees are compared by id, as a reload can bring a new object for the same person. Adding
    // another shift is allowed while the section is on the employee it was opened with and was not
    // opened on a house shift.
    Q_EMIT addAnotherAllowed(m_sectionEmployee && m_sectionEmployee->id == employee->id && !m_value.shiftDTO->house);
    updateForEmployee();
    Q_EMIT changed();
}

void ShiftSection::setNote(std::optional<QString> note)
{
    m_note = std::move(note);
    // Lets noteText() tell a note cleared in the form from one that was empty when loaded.
    m_noteEdited = true;
    report();
    Q_EMIT changed();
}

void ShiftSection::lockEmployee()
{
    // Locking again does nothing, so the form may call this repeatedly without causing needless
    // updates.
    if (m_employeeLocked)
        return;
    m_employeeLocked = true;
    Q_EMIT changed();
}

void ShiftSection::report()
{
    // An incomplete section reports an empty value, so the listener must expect one.
    Q_EMIT valueReported(formValue());
}

// Brings the rows that hang on the job into line. The employee list comes last because it is
// filtered by the schedule, which the job may just have changed.
void ShiftSection::updateForJob()
{
    if (!m_job)
        return;
    const auto locations = activeLocations(m_job->locationListDTO);
    m_locations = locations;
    // The location moves to the new job's first active one even if the previous location is also
    // on its list; updateForEmployee(), in contrast, keeps a location that is still offered.
    if (!locations.empty())
        m_location = locations.front();
    if (m_context.isJobScheduleMappingAllowed)
        if (const auto schedules = sectionSchedules())
            if (const ScheduleDTOPtr schedule = scheduleById(*schedules, m_job->defaultScheduleID)) {
                m_schedules = std::vector<ScheduleDTOPtr>{schedule};
                m_schedule = schedule;
            }
    if (m_context.mode == FormDataMode::edit && m_employee) {
        auto choices = editChoices(
            m_job->jobID, m_schedule ? std::optional(m_schedule->scheduleID) : std::nullopt, m_employee, false);
        // Drops employees whose known jobs do not include the chosen one. An employee whose jobs
        // are absent stays in the list, as nothing rules them out.
        std::erase_if(choices, [this](const EmployeeDTOPtr &e) {
            const auto jobs = availableJobs(e);
            return jobs && !jobById(*jobs, m_job->jobID);
        });
        m_employees = std::move(choices);
    }
}

void ShiftSection::updateForSchedule()
{
    // When creating, the employee is fixed before the form opens, so the list is rebuilt in edit
    // mode alone.
    if (m_context.mode != FormDataMode::edit || !m_employee || !m_schedule)
        return;
    m_employees
        = editChoices(m_job ? std::optional(m_job->jobID) : std::nullopt, m_schedule->scheduleID, m_employee, false);
}

void ShiftSection::updateForEmployee()
{
    // Jobs: the chosen employee's, keeping the job when it is among them. An employee without jobs offers
    // none: the job chosen before stays, but the wheel no longer offers the previous employee's.
    const auto jobs = availableJobs(m_employee);
    m_jobs = jobs;
    if (jobs) {
        // The job is kept by id; if the new employee does not hold it, the first of their jobs
        // takes its place, and the schedule and locations below follow from that job.
        const bool kept = m_job && jobById(*jobs, m_job->jobID);
        if (!kept && !jobs->empty())
            m_job = jobs->front();
    }
    if (m_context.isJobScheduleMappingAllowed) {
        if (m_job && m_employee->assignedSchedules)
            if (const ScheduleDTOPtr schedule = scheduleById(*m_employee->assignedSchedules, m_job->defaultScheduleID))
                m_schedule = schedule;
        m_schedules = std::vector<ScheduleDTOPtr>{};
    } else if (m_employee->assignedSchedules) {
        const auto &schedules = *m_employee->assignedSchedules;
        m_schedules = schedules;
        // Schedules are kept by id: a new load brings new objects for the same schedule.
        if (const ScheduleDTOPtr kept = m_schedule ? scheduleById(schedules, m_schedule->scheduleID) : nullptr)
            m_schedule = kept;
        else if (!schedules.empty())
            m_schedule = schedules.front();
    } else if (m_employee->id == 0 && m_context.model) {
        m_schedules = m_context.model->availableSchedules();
        if (m_schedules && !m_schedules->empty() && sectionIndexOf(m_schedules, m_schedule.get()) < 0)
            m_schedule = m_schedules->front();
    } else {
        m_schedules = std::nullopt;
    }
    if (m_job) {
        const auto locations = activeLocations(m_job->locationListDTO);
        m_locations = locations;
        // The job may have changed above, so the location is checked against the active locations
        // of the job now chosen, by id.
        const bool kept = m_location && jobLocationById(locations, m_location->locationID);
        if (!kept && !locations.empty())
            m_location = locations.front();
    }
}

std::optional<Instant> ShiftSection::formStartDate() const
{
    if (!m_startMinutes || !m_context.model)
        return std::nullopt;
    const QString zone = m_context.model->clientTimeZoneName();
    // The chosen time is placed on the day of the section's record, so changing it never moves the
    // shift to another day. 870 minutes splits into hour 14 and minute 30.
    return shiftform::timeOnDay(m_value.shiftDTO->startDate, *m_startMinutes / 60, *m_startMinutes % 60,
        sectionFormatter(u"yyyy-MM-dd"_s, zone), clientCalendar(zone));
}

// The end depends on the start: an end of 360 (6:00) after a start of 1320 (22:00) falls on the
// next day, so moving the start can also move the end's day.
std::optional<Instant> ShiftSection::formEndDate() const
{
    const auto start = formStartDate();
    if (!start || !m_endMinutes)
        return std::nullopt;
    // The model can be used here without a test, as formStartDate() gives no start when there is
    // none.
    return shiftform::endAfter(
        *start, *m_endMinutes / 60, *m_endMinutes % 60, clientCalendar(m_context.model->clientTimeZoneName()));
}

// Names the first thing missing, in a fixed order; an empty text means the section is complete.
QString ShiftSection::missingText() const
{
    if (!m_employee)
        return localized("Select an employee");
    if (!m_startMinutes)
        return localized("Start");
    if (!m_endMinutes)
        return localized("End");
    if (!m_schedule)
        return localized("Select schedule");
    if (!m_job)
        return localized("Select job");
    if (!m_location)
        return localized("Select job location");
    // Everything is chosen, yet a value can still fail to form, for example when no day part fits
    // the times.
    return formValue() ? QString() : localized("Error");
}

// Builds the row from the current choices, or gives none when a choice, the model, its
// configuration, a valid time or a matching day part is missing. Each call makes a new record, so
// a caller may hold on to an earlier value while the form changes.
std::optional<RosterShiftViewModel> ShiftSection::formValue() const
{
    if (!m_employee || !m_schedule || !m_job || !m_location || !m_context.model || !m_context.model->data().config)
        return std::nullopt;
    const auto start = formStartDate();
    const auto end = formEndDate();
    if (!start || !end)
        return std::nullopt;
    const QString zone = m_context.model->clientTimeZoneName();
    const DayPartDTOPtr dayPart = dayPartFor(m_context.model->data().config->dayParts, TimeSpan{*start, *end}, zone);
    if (!dayPart)
        return std::nullopt;
    const ShiftDTO &was = *m_value.shiftDTO;
    // Starting from a copy leaves the shared record untouched and carries over what the form does
    // not edit. The shift id is among it, by which fullState() lets this value replace its saved
    // row.
    auto shift = std::make_shared<ShiftDTO>(was);
    // buildRows() prefers an injected note, so one left on the record would hide the note written
    // below when a section is built from this value.
    shift->injectedNote = nullptr;
    shift->mbpCount = std::nullopt;
    shift->ownerID = m_employee->id;
    shift->startDate = sectionFormatter(u"yyyy-MM-dd"_s, zone).string(*start);
    shift->startTime = sectionFormatter(u"HH:mm"_s, zone).string(*start);
    // The length is taken between instants, so 22:00 to 06:00 gives 480 minutes on an ordinary
    // night and an hour more or less when the clock changes in between.
    shift->duration = shiftform::durationMinutes(*start, *end);
    shift->jobID = m_job->jobID;
    shift->roleID = m_schedule->scheduleID;
    shift->locationID = m_location->locationID;
    // Set from the same id as the owner, so the flag and the owner cannot disagree.
    shift->house = m_employee->id == 0;
    shift->dayPartID = dayPart->dayPartID;
    // A reason belongs to a particular save, so an earlier one is not carried along;
    // shiftform::withReason() puts the reason on copies of the rows.
    shift->reason = std::nullopt;
    shift->reasonType = std::nullopt;
    shift->reasonCode = std::nullopt;
    shift->shiftNote = m_note;
    shift->laborPositions = std::nullopt;
    shift->consentRequired = false;
    shift->consentSent = false;
    shift->weekHours = 0;
    shift->totalDayOvt = 0;
    shift->weekOvertimeHours = 0;
    shift->trades.clear();

    RosterShiftViewModel value;
    value.shiftDTO = std::move(shift);
    value.employee = m_employee;
    value.dayPartName = dayPart->name;
    value.locationName = m_location->name;
    value.jobName = m_job->name;
    value.scheduleName = m_schedule->name;
    value.shiftStart = start;
    value.shiftEnd = end;
    return value;
}

} // namespace kv
