/*
 * Decides whether a request collides with a blocked day or with another request. requestOverlaps
 * combines the rest: it asks for the clashing blocked days first, then walks the requests with
 * overlapping dates and passes over the denied ones and the request itself. Both searches rest on
 * areDatesOverlapping and find nothing for a request without a start or an end. The lists, the
 * states and useTimeRanges are only read here, so they have to be filled before the first
 * question.
 */
#include "requestoverlaps.h"

#include "dto/calendar/storecalendar.h"

#include <algorithm>

namespace kv {

namespace {

bool overlapRulesShareShift(const std::vector<std::int64_t> &mine, const std::vector<std::int64_t> &theirs)
{
    return std::ranges::any_of(theirs, [&mine](std::int64_t id) { return std::ranges::find(mine, id) != mine.end(); });
}

} // namespace

// The unit decides what counts as equal: without hours, 23:00 on the 5th lies between 08:00 and
// 09:00 on the 5th, because the three share a day.
bool RequestOverlapRules::isBetween(Instant date, Instant start, Instant end, bool useHours)
{
    const Calendar server = serverCalendar();
    const CalendarComponent unit = useHours ? CalendarComponent::minute : CalendarComponent::day;
    return server.compare(date, start, unit) >= 0 && server.compare(date, end, unit) <= 0;
}

bool RequestOverlapRules::areDatesOverlapping(
    Instant start, Instant end, Instant otherStart, Instant otherEnd, bool useHours)
{
    // The last two tests catch a range that encloses the other: for 1-10 against 3-4, neither 1
    // nor 10 lies within 3-4, but 3 lies within 1-10.
    return isBetween(start, otherStart, otherEnd, useHours) || isBetween(end, otherStart, otherEnd, useHours)
        || isBetween(otherStart, start, end, useHours) || isBetween(otherEnd, start, end, useHours);
}

std::optional<QString> RequestOverlapRules::statusOf(const older::UserRequestSet &request) const
{
    // The key is the object's address, so an equal copy of a listed request finds no state.
    const auto it = statuses.find(&request);
    return it == statuses.end() ? std::nullopt : std::optional<QString>(it->second);
}

bool RequestOverlapRules::isDenied(const older::UserRequestSet &request) const
{
    // An empty optional is unequal to the text, so a request without a recorded state counts as
    // not denied.
    return statusOf(request) == QStringLiteral("Denied");
}

std::vector<RequestOverlapRules::Request> RequestOverlapRules::overlappingRequests(
    const older::UserRequestSet &request) const
{
    std::vector<Request> out;
    if (!request.startDate || !request.endDate)
        return out;
    for (const Request &other : requests)
        if (other->startDate && other->endDate
            && areDatesOverlapping(
                *request.startDate, *request.endDate, *other->startDate, *other->endDate, useTimeRanges))
            out.push_back(other);
    return out;
}

std::vector<older::BlockedRequestSet> RequestOverlapRules::overlappingBlockedDays(
    const older::UserRequestSet &request) const
{
    std::vector<older::BlockedRequestSet> out;
    if (!request.startDate || !request.endDate)
        return out;
    for (const older::BlockedRequestSet &day : blocked) {
        if (!day.startDate || !day.endDate
            || !areDatesOverlapping(*request.startDate, *request.endDate, *day.startDate, *day.endDate, useTimeRanges))
            continue;
        if (useTimeRanges) {
            out.push_back(day);
            continue;
        }
        // By day, a shared shift is needed too: a blocked day or a request without shifts adds
        // nothing here.
        for (const older::ClientShiftModel &shift : day.clientShifts)
            if (shift.shiftId && std::ranges::find(request.clientShifts, *shift.shiftId) != request.clientShifts.end())
                out.push_back(day);
    }
    return out;
}

bool RequestOverlapRules::requestOverlaps(const older::UserRequestSet &request) const
{
    const bool overridesBlocked
        = request.requestTypeInfoObject && request.requestTypeInfoObject->allowOverrideBlockedDays;
    // An exemption lifts the blocked days alone; the comparison with other requests below still
    // applies.
    if (!overlappingBlockedDays(request).empty() && request.requestType != older::RequestKind::requestToWork
        && !overridesBlocked)
        return true;
    for (const Request &other : overlappingRequests(request)) {
        // The id must be set before it is compared, or two requests without one would pass for the
        // same request.
        if (isDenied(*other) || (other->requestId && other->requestId == request.requestId))
            continue;
        // The candidates already overlap at the granularity in force.
        if (useTimeRanges || overlapRulesShareShift(request.clientShifts, other->clientShifts))
            return true;
    }
    return false;
}

} // namespace kv
