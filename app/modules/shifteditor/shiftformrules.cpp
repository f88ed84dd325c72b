/*
 * Works out what the shift form needs from rows, store times and rule lists alone, with no server
 * call and no state kept between calls. The row functions match a saved row to its edited value by
 * shift id, through one shared helper, so the overlap check and the state handed to the save agree
 * on what counts as replaced. The time functions turn wall times into instants through the
 * calendar passed in, whose zone therefore decides the result. Shift records are held by shared
 * pointers, so code here that changes a record builds a new one first. Rows passed in must carry a
 * record, since shiftDTO is read without a null test.
 */
#include "shiftformrules.h"

#include "dto/calendar/storedates.h"
#include "dto/schedule/jobdto.h"
#include "dto/schedule/scheduledto.h"
#include "foundation/calendar.h"
#include "foundation/dateformatter.h"

#include <algorithm>

namespace kv::shiftform {

namespace {

bool shiftFormReplaced(const RosterShiftViewModel &row, const std::vector<RosterShiftViewModel> &values)
{
    // Ids alone decide, so a moved or reassigned shift still replaces its saved row. An added
    // shift has id 0 and so replaces no row that was saved under another id.
    return std::any_of(values.begin(), values.end(),
        [&row](const RosterShiftViewModel &value) { return value.shiftDTO->shiftID == row.shiftDTO->shiftID; });
}

/** A later row overlaps an earlier one: starts inside it, lies inside it or ends inside it. */
bool shiftFormOverlap(const RosterShiftViewModel &later, const RosterShiftViewModel &earlier)
{
    // A row whose times are unknown cannot be compared and counts as not overlapping.
    if (!later.shiftStart || !later.shiftEnd || !earlier.shiftStart || !earlier.shiftEnd)
        return false;
    const Instant ns = *later.shiftStart;
    const Instant ne = *later.shiftEnd;
    const Instant es = *earlier.shiftStart;
    const Instant ee = *earlier.shiftEnd;
    // The strict comparisons let shifts touch: after 9:00-12:00, a shift of 12:00-15:00 fails all
    // three tests, while 11:00-13:00 meets the last one.
    return (ns < es && ne > es) || (ns >= es && ne <= ee) || (ns < ee && ne > ee);
}

} // namespace

bool overlapsWithin(
    const std::vector<RosterShiftViewModel> &values, const std::vector<RosterShiftViewModel> &originalState)
{
    std::vector<RosterShiftViewModel> ownValues;
    std::copy_if(values.begin(), values.end(), std::back_inserter(ownValues),
        [](const RosterShiftViewModel &row) { return !row.shiftDTO->house; });
    std::vector<RosterShiftViewModel> candidates;
    for (const RosterShiftViewModel &row : originalState)
        if (!row.shiftDTO->house && !shiftFormReplaced(row, ownValues))
            candidates.push_back(row);
    candidates.insert(candidates.end(), ownValues.begin(), ownValues.end());
    std::stable_sort(candidates.begin(), candidates.end(),
        [](const auto &a, const auto &b) { return a.shiftStart && b.shiftStart && *a.shiftStart < *b.shiftStart; });
    // Every pair is compared, not just neighbours: with 8:00-18:00, 9:00-10:00 and 11:00-12:00,
    // the last shift is clear of the one before it but lies inside the first.
    for (std::size_t i = 1; i < candidates.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (shiftFormOverlap(candidates[i], candidates[j]))
                return true;
    return false;
}

std::vector<RosterShiftViewModel> fullState(
    const std::vector<RosterShiftViewModel> &values, const std::vector<RosterShiftViewModel> &originalState)
{
    std::vector<RosterShiftViewModel> state;
    for (const RosterShiftViewModel &row : originalState)
        if (!row.shiftDTO->house && !shiftFormReplaced(row, values))
            state.push_back(row);
    state.insert(state.end(), values.begin(), values.end());
    return state;
}

std::optional<MinorRuleConfigDTO> enabledMinorRule(std::optional<int> age, const std::vector<MinorRuleDTO> &minorRules)
{
    if (!age)
        return std::nullopt;
    // A rule without the enforcement flag counts as not enforced. Where age bands overlap, the
    // order of the list decides.
    for (const MinorRuleDTO &rule : minorRules)
        if (rule.config().strictEnforcementEnabled.value_or(false) && rule.ageFrom() <= *age && *age <= rule.ageTo())
            return rule.config();
    return std::nullopt;
}

std::vector<RosterShiftViewModel> reassignedRows(
    const std::vector<RosterShiftViewModel> &state, std::int64_t employeeId)
{
    std::vector<RosterShiftViewModel> out;
    std::copy_if(state.begin(), state.end(), std::back_inserter(out), [employeeId](const RosterShiftViewModel &row) {
        return row.shiftDTO->ownerID != employeeId && row.shiftDTO->ownerID != 0;
    });
    return out;
}

std::vector<std::int64_t> newOwners(const std::vector<RosterShiftViewModel> &reassigned)
{
    std::vector<std::int64_t> owners;
    for (const RosterShiftViewModel &row : reassigned)
        if (std::find(owners.begin(), owners.end(), row.shiftDTO->ownerID) == owners.end())
            owners.push_back(row.shiftDTO->ownerID);
    return owners;
}

std::optional<Instant> timeOnDay(
    const QString &dayText, int hour, int minute, const DateFormatter &dateFmt, const Calendar &cal)
{
    const auto day = dateFmt.date(dayText);
    if (!day)
        return std::nullopt;
    return cal.bySettingTime(hour, minute, 0, *day);
}

std::optional<Instant> endAfter(Instant start, int endHour, int endMinute, const Calendar &cal)
{
    const auto end = cal.bySettingTime(endHour, endMinute, 0, start);
    if (!end)
        return std::nullopt;
    // Both times are compared as seconds since midnight by hour and minute. From 22:00 to 06:00,
    // 21600 is less than 79200, so the end falls on the next day; from 09:00 to 17:00 it stays on
    // the start's day.
    const int startOfDaySeconds
        = cal.component(CalendarComponent::hour, start) * 3600 + cal.component(CalendarComponent::minute, start) * 60;
    if (endHour * 3600 + endMinute * 60 < startOfDaySeconds) {
        // Past midnight: the same wall time on the next day, found from that day so a clock change between
        // the two days is counted.
        const auto nextDay = cal.adding(CalendarComponent::day, 1, cal.startOfDay(start));
        if (!nextDay)
            return std::nullopt;
        return cal.bySettingTime(endHour, endMinute, 0, *nextDay);
    }
    return end;
}

std::int64_t durationMinutes(Instant start, Instant end)
{
    return std::int64_t(end.secondsSince(start) / 60.0);
}

Instant addedShiftStart(const std::optional<Instant> &lastEnd, Instant now, int minuteStep, const QString &zone)
{
    if (lastEnd)
        return *lastEnd;
    // A step of zero or less falls back to 15, so the rounding always has a usable multiple. With
    // 15, 10:07 becomes 10:00 and 10:08 becomes 10:15.
    return rounded(now, CalendarComponent::minute, minuteStep > 0 ? minuteStep : 15, zone);
}

ShiftDTOPtr generateNewShift(const ShiftDTO &selected, Instant start, const DateFormatter &timeFmt)
{
    auto shift = std::make_shared<ShiftDTO>();
    shift->operationId = OperationStatusId::created;
    // The zero id, together with the created status, marks a record that has no saved row behind
    // it.
    shift->shiftID = 0;
    shift->ownerID = selected.ownerID;
    shift->startDate = selected.startDate;
    shift->startTime = timeFmt.string(start);
    shift->duration = 60;
    shift->jobID = selected.jobID;
    shift->roleID = selected.roleID;
    shift->locationID = selected.locationID;
    shift->dayPartID = selected.dayPartID;
    shift->clientID = selected.clientID;
    return shift;
}

bool gfeViolation(const std::optional<std::vector<ShiftDTOPtr>> &costState,
    const std::vector<RosterShiftViewModel> &justEdited, std::int64_t employeeId)
{
    if (!costState || justEdited.empty())
        return false;
    // The form edits a single day, so the first row's date stands for all of them.
    const QString day = justEdited.front().shiftDTO->startDate;
    bool any = false;
    for (const ShiftDTOPtr &shift : *costState) {
        if (!shift || shift->ownerID != employeeId || shift->startDate != day || shift->house)
            continue;
        // One shift inside the estimate settles the answer: two records outside give true, one
        // outside and one inside give false, and no matching record leaves `any` false.
        if (!shift->outsideGoodFaithEstimates)
            return false;
        any = true;
    }
    return any;
}

std::vector<RosterShiftViewModel> withReason(const std::vector<RosterShiftViewModel> &rows,
    const std::optional<QString> &reason, const std::optional<EditReasonType> &type, const std::optional<QString> &code)
{
    std::vector<RosterShiftViewModel> out = rows;
    for (RosterShiftViewModel &row : out) {
        // Copying the vector copies just the pointers, so each record must be duplicated before it
        // is written to. Empty arguments clear a reason the record already had.
        auto copy = std::make_shared<ShiftDTO>(*row.shiftDTO);
        copy->reason = reason;
        copy->reasonType = type;
        copy->reasonCode = code;
        row.shiftDTO = std::move(copy);
    }
    return out;
}

} // namespace kv::shiftform
