#include "roster/rosterassembly.h"

#include "roster/availabilityinversion.h"
#include "roster/employeeassignment.h"
#include "roster/mealbreakplanning.h"
#include "roster/rosterfilter.h"
#include "roster/rostersections.h"

#include <QSet>

#include <algorithm>
#include <optional>

namespace kv {

std::shared_ptr<RosterData> assembleRoster(RosterPhaseResults results, const RosterAssemblyContext &ctx)
{
    auto &foundation = results.foundation;
    auto &features = results.features;
    auto &mbp = results.mbp;
    if (!foundation.scheduleConfig || !foundation.rosterEmployees || !foundation.rosterWeekSchedule
        || !foundation.userJobs || !foundation.userJobEffectiveDates)
        return nullptr;

    // The cache layers hand the same records to every reader: this load changes its own copies.
    // The employees' copies lie in one block too: every row holds its owner, and a large week's
    // rows would otherwise each count their holds on a record of its own.
    auto employeeCopies = std::make_shared<std::vector<EmployeeDTO>>();
    employeeCopies->reserve(foundation.rosterEmployees->size());
    for (const EmployeeDTOPtr &employee : *foundation.rosterEmployees)
        if (employee)
            employeeCopies->push_back(*employee);
    std::vector<EmployeeDTOPtr> employees;
    employees.reserve(employeeCopies->size());
    for (const EmployeeDTO &copy : *employeeCopies)
        employees.emplace_back(employeeCopies, &copy);
    // Only the day's shown shifts are copied: they are the rows the list, its sections and the shift
    // form read notes, hours and meal-and-break plans from, so the load annotates them. The week's
    // other shifts are read only (their hours, periods and posting status go through the compact
    // view below), so their rows share the cached records: a large week is not copied, annotated and
    // freed again for rows whose annotations nobody reads.
    // The copies lie side by side in blocks that each shares, and share one text of each of the
    // day's few start times: the walks over the day read the records in order and compare a few
    // texts, where a large day of separate records and texts spends its time on cache misses.
    // The rows of other days hold their records through the load's one list of them rather than
    // each record's own count: a large week's rows would otherwise count holds on 10,000 records
    // spread over memory as they are made and freed.
    const auto week = std::make_shared<const std::vector<ShiftDTOPtr>>(std::move(*foundation.rosterWeekSchedule));
    const std::size_t weekSize = week->size();
    // Blocks of a fixed number of records, each given its room when it is started, so that no block
    // moves the copies its pointers share. Not one block with room for the whole week: only the day's
    // share of it is written, and a block of a large week's size (tens of megabytes) is mapped,
    // faulted in page by page and unmapped again by every load, where blocks of this size are
    // reused from the heap.
    constexpr std::size_t copyBlockRecords = 512;
    std::shared_ptr<std::vector<ShiftDTO>> copies;
    QSet<QString> texts;
    const auto shared = [&texts](QString &text, std::optional<QString> &last) {
        // Neighbouring shifts mostly share their start: comparing with the last text spares most lookups.
        if (!last || text != *last)
            last = *texts.insert(text);
        text = *last;
    };
    std::optional<QString> lastTime;
    QSet<std::int64_t> hiddenPeers(features.hiddenPeers.begin(), features.hiddenPeers.end());
    if (ctx.signedInUserId)
        hiddenPeers.remove(*ctx.signedInUserId);
    // The rows leave out hidden peers' and offered shifts: they are picked, and the day's noted, in
    // the same walk rather than in another walk over the week.
    std::vector<ShiftDTOPtr> shownShifts;
    shownShifts.reserve(weekSize);
    // The records the hours are written into, in the view's order: the day's copies, null elsewhere.
    std::vector<ShiftDTOPtr> annotated;
    annotated.reserve(weekSize);
    // The positions of the day's rows among the week's, noted here rather than found by reading every
    // row's record again.
    std::vector<std::uint32_t> dayRowPositions;
    // Each row's day and start time as a position among the week's distinct pairs: the row builder
    // then reads each pair once rather than hashing the texts of every cached record.
    RosterStartKeys startKeys(weekSize);
    // The rules read their few fields of each shift from a compact view, collected in the same walk,
    // rather than walking the week's whole records and rows again.
    RosterWeekViewBuilder weekView(weekSize);
    for (const ShiftDTOPtr &shift : *week)
        if (shift) {
            std::uint32_t row = RosterWeekView::noRow;
            ShiftDTOPtr &dayCopy = annotated.emplace_back();
            if ((hiddenPeers.isEmpty() || !hiddenPeers.contains(shift->ownerID)) && !shift->offered) {
                row = std::uint32_t(shownShifts.size());
                startKeys.add(*shift);
                if (shift->startDate == ctx.dateParam) {
                    if (!copies || copies->size() == copies->capacity()) {
                        copies = std::make_shared<std::vector<ShiftDTO>>();
                        copies->reserve(std::min(copyBlockRecords, weekSize));
                    }
                    ShiftDTO &copy = copies->emplace_back(*shift);
                    copy.mbpCount.reset();
                    copy.startDate = ctx.dateParam;
                    shared(copy.startTime, lastTime);
                    dayCopy = ShiftDTOPtr(copies, &copy);
                    dayRowPositions.push_back(row);
                    shownShifts.push_back(dayCopy);
                } else {
                    shownShifts.emplace_back(week, shift.get());
                }
            }
            weekView.add(*shift, row);
        }

    auto data = std::make_shared<RosterData>();
    data->day = ctx.dateParam;
    data->userJobEffectiveDates = std::move(foundation.userJobEffectiveDates);
    data->scheduleWeekStatus = std::move(foundation.weekScheduleStatus);
    data->availabilityCalendar.reserve(features.availabilityCalendar.size());
    for (const AvailabilityEntryDTO &entry : features.availabilityCalendar)
        data->availabilityCalendar.push_back(copyWithInvertedRanges(entry));
    data->availabilityEmpMapping = groupedByEmployee(data->availabilityCalendar);
    data->dayNotes = std::move(features.rosterDayNotes);
    data->weekHoursReport = features.hoursReport.value_or(std::vector<WeekHoursReportDTOPtr>());
    data->voluntaryStandbyList = std::move(features.voluntaryStandbyList);
    data->shiftNotes = std::move(features.shiftNotes);
    data->preConsentData = std::move(features.preConsentData);
    data->requiredEmployees = std::move(features.requiredEmployees);

    data->config = foundation.scheduleConfig;
    data->userJobs = std::move(foundation.userJobs);
    data->mbpRuleSet = mbp.breakRuleSet;
    data->shiftBreaks = std::move(mbp.shiftBreaks);
    data->mbpRuleSetEmpMapping = std::move(mbp.breakRuleSetEmpMapping);
    data->specialPay = std::move(mbp.specialPayTemplate);
    data->scheduleInactivationEmployees = std::move(mbp.scheduleInactivation);
    data->shiftEditReasonCodes = std::move(mbp.shiftEditsReasonCodes);

    std::optional<std::vector<WellnessAssessmentDTOPtr>> wellness;
    if (results.wellness.wellnessAssessment) {
        wellness.emplace();
        for (const auto &[key, answer] : *results.wellness.wellnessAssessment)
            wellness->push_back(answer);
    }

    auto view = std::make_shared<RosterWeekView>(weekView.finish());
    data->totalWeekHours = std::move(view->totals);

    EmployeeAssignmentInputs assignment;
    assignment.schedules = data->config->schedules;
    assignment.userJobs = *data->userJobs;
    assignment.userJobsEffectiveDates = data->userJobEffectiveDates;
    assignment.jobs = data->config->jobs;
    assignment.statuses = data->scheduleWeekStatus->statuses;
    assignment.wellnessAssessment = std::move(wellness);
    assignment.noConsentForWellnessAssessment = std::move(results.wellness.wellnessAssessmentNoConsent);
    assignment.scheduleInactivationEmployees = data->scheduleInactivationEmployees;
    assignment.mbpRuleSet = data->mbpRuleSet;
    assignment.mbpRuleSetEmpMapping = data->mbpRuleSetEmpMapping;
    assignment.voluntaryStandbyList = data->voluntaryStandbyList;
    assignment.isJobScheduleMappingAllowed = ctx.isJobScheduleMappingAllowed;
    assignment.assignsWellness = ctx.assignsWellness;
    assignment.clientId = ctx.clientId;
    assignment.day = ctx.day;
    assignment.workWeekStart = ctx.workWeekStart;
    assignment.timeZoneName = ctx.timeZoneName;
    assignEmployees(employees, assignment);
    data->employees = employees;

    injectHoursInfo(*view, annotated,
        HoursAnnotation{data->totalWeekHours, data->shiftNotes, data->weekHoursReport, ctx.storeShowsScheduledHours});

    const std::optional<std::vector<ScheduleStatusDTO>> statuses = data->scheduleWeekStatus->statuses;
    std::vector<RosterShiftViewModel> weekRows = RosterShiftViewModel::instance(
        RosterShiftViewModel::Context{*data->config, employees, statuses, data->preConsentData, ctx.selectedDateString,
            ctx.timeZoneName, ctx.showsEndTime, &view->rowPeriods, &startKeys.keys()},
        shownShifts);
    data->weekRosterShifts = std::move(weekRows);
    data->weekView = std::move(view);

    std::vector<RosterShiftViewModel> dayRows;
    dayRows.reserve(dayRowPositions.size());
    for (const std::uint32_t row : dayRowPositions)
        dayRows.push_back(data->weekRosterShifts[row]);
    data->rosterShifts = filtered(std::move(dayRows), ctx.filter);

    injectMealAndBreakPlanning(
        data->rosterShifts, MealBreakInputs{data->mbpRuleSet.get(), &employees, &data->shiftBreaks, ctx.timeZoneName});

    data->dataSource = createDataSource(data->rosterShifts, *data->config, data->dayNotes, ctx.emptyVM);
    return data;
}

} // namespace kv
