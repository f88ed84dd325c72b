/*
 * Narrows lists of shifts by start time, job, offers, trade requests or overlap. Each public
 * method asks the stored function for the zone name once per call and gets shift times from
 * ShiftItemType::duration, so a candidate whose times cannot be computed is dropped.
 * houseShiftsPendingApproval narrows the result of houseShifts; the other methods stand alone.
 * Results share the caller's shift pointers, except for the copies validHouseShifts makes.
 */
#include "shiftsfilter.h"

#include "myscheduleconstants.h"
#include "shiftitemtype.h"

#include "dto/calendar/storedates.h"

#include <algorithm>

namespace kv {

ShiftsFilter::ShiftsFilter(std::function<QString()> timeZone) : m_timeZone(std::move(timeZone))
{
}

namespace {

// The start must lie strictly after `now`, so a shift starting exactly at that instant is out.
// `interval` is tested first because a later operand reads through it.
bool isFutureHouseShiftOfJobs(
    const ShiftDTO &shift, bool offered, const std::vector<std::int64_t> &jobIds, const QString &zone, Instant now)
{
    const auto interval = ShiftItemType::duration(shift, zone);
    return interval && shift.house && shift.offered == offered && interval->first > now
        && std::ranges::find(jobIds, shift.jobID) != jobIds.end();
}

} // namespace

ShiftsFilter::Shifts ShiftsFilter::houseShifts(const Shifts &shifts, const std::vector<std::int64_t> &jobIds) const
{
    const QString zone = m_timeZone();
    const Instant now = todayExactAtClient(zone);
    Shifts kept;
    for (const auto &shift : shifts)
        if (isFutureHouseShiftOfJobs(*shift, false, jobIds, zone, now))
            kept.push_back(shift);
    return kept;
}

ShiftsFilter::Shifts ShiftsFilter::offeredShifts(
    const Shifts &shifts, const std::vector<OfferModelDTO> &offers, const std::vector<std::int64_t> &jobIds) const
{
    const QString zone = m_timeZone();
    const Instant now = todayExactAtClient(zone);
    Shifts kept;
    for (const auto &shift : shifts) {
        const bool isOffer = std::ranges::any_of(
            offers, [&shift](const OfferModelDTO &offer) { return offer.shiftId == shift->shiftID; });
        if (isOffer && isFutureHouseShiftOfJobs(*shift, true, jobIds, zone, now))
            kept.push_back(shift);
    }
    return kept;
}

ShiftsFilter::Shifts ShiftsFilter::houseShiftsPendingApproval(const Shifts &shifts,
    const std::vector<std::int64_t> &jobIds, const ShiftTradesDTO &trades, std::int64_t userId) const
{
    Shifts kept;
    for (const auto &shift : houseShifts(shifts, jobIds)) {
        // Both halves must meet in one source: it names this shift with owner -1, and a target of
        // that same source names the user.
        const bool asked = std::ranges::any_of(trades.sources, [&](const ShiftTradeSourceDTO &source) {
            return source.sourceId == shift->shiftID && source.ownerId == -1
                && std::ranges::any_of(trades.targets, [&](const ShiftTradeTargetDTO &target) {
                       return target.tradeId == source.id && target.targetId == userId;
                   });
        });
        if (asked)
            kept.push_back(shift);
    }
    return kept;
}

ShiftsFilter::Shifts ShiftsFilter::validHouseShifts(
    const Shifts &employeeShifts, const Shifts &houseShifts, std::int64_t minutesForShiftOverlap) const
{
    const QString zone = m_timeZone();
    std::vector<ShiftItemType::Interval> own;
    for (const auto &shift : employeeShifts)
        if (const auto interval = ShiftItemType::duration(*shift, zone))
            own.push_back(*interval);
    // Minutes become seconds to match secondsSince: 30 gives 1800.0.
    const double allowance = static_cast<double>(minutesForShiftOverlap) * 60.0;

    Shifts kept;
    for (ShiftDTOPtr shift : houseShifts) {
        // The cut comes before duration() runs, so the times are worked out from the shortened
        // text.
        if (shift->startTime.size() > MyScheduleUIConstants::timeStrLength) {
            shift = shift->makeCopy();
            shift->startTime.truncate(MyScheduleUIConstants::timeStrLength);
        }
        const auto house = ShiftItemType::duration(*shift, zone);
        if (!house)
            continue;
        const double houseLength = house->second.secondsSince(house->first);
        const bool clashes = std::ranges::any_of(own, [&](const ShiftItemType::Interval &mine) {
            const Instant from = std::max(house->first, mine.first);
            const Instant to = std::min(house->second, mine.second);
            // Shifts that only touch have `to` equal to `from` and go on with an overlap of 0.
            if (to < from)
                return false;
            const double overlap = to.secondsSince(from);
            // With an allowance of 30 and an own shift 9:00-17:00, a house shift 16:30-20:00
            // overlaps 1800 s and stays, while one from 16:29 overlaps 1860 s and clashes. One at
            // 10:00-10:20 overlaps just 1200 s but clashes because that is its whole length.
            return overlap > allowance || overlap == houseLength || overlap == mine.second.secondsSince(mine.first);
        });
        if (!clashes)
            kept.push_back(shift);
    }
    return kept;
}

} // namespace kv
