#include "roster/weekhours.h"

#include "roster/keepfirst.h"

#include <QHash>

#include <algorithm>

namespace kv {

namespace {

using DayOvertime = std::vector<std::pair<QString, double>>;

DayOvertime::const_iterator lowerBound(const DayOvertime &days, const QString &day)
{
    return std::lower_bound(days.begin(), days.end(), day,
        [](const std::pair<QString, double> &entry, const QString &key) { return entry.first < key; });
}

constexpr std::size_t daysOfAWeek = 7;

} // namespace

std::vector<RosterWeekHours> totalHours(const std::vector<ShiftDTOPtr> &weekShifts)
{
    std::vector<RosterWeekHours> totals;
    QHash<std::int64_t, std::size_t> indexOf;
    for (const ShiftDTOPtr &shift : weekShifts) {
        if (!shift)
            continue;
        auto found = indexOf.constFind(shift->ownerID);
        if (found == indexOf.constEnd()) {
            found = indexOf.insert(shift->ownerID, totals.size());
            totals.push_back(RosterWeekHours{shift->ownerID, 0, 0, {}});
        }
        RosterWeekHours &total = totals[*found];
        total.scheduledWeekHours += shift->regHours + shift->ovtHours;
        total.overtimeWeekHours += shift->ovtHours;
        if (shift->ownerID != 0) {
            DayOvertime &days = total.overtimePerDay;
            if (days.empty())
                days.reserve(daysOfAWeek);
            auto at = days.begin() + (lowerBound(days, shift->startDate) - days.cbegin());
            if (at == days.end() || at->first != shift->startDate)
                at = days.emplace(at, shift->startDate, 0.0);
            at->second += shift->ovtHours;
        }
    }
    return totals;
}

void injectHoursInfo(const std::vector<ShiftDTOPtr> &shifts, const HoursAnnotation &annotation)
{
    // Lookups keep the first entry of each key, as a scan from the front would find it.
    QHash<std::int64_t, const RosterWeekHours *> totalOf;
    for (const RosterWeekHours &total : annotation.totals)
        keepFirst(totalOf, total.employeeId, &total);
    QHash<std::int64_t, ShiftNoteDTOPtr> noteOf;
    if (annotation.shiftNotes)
        for (const ShiftNoteDTOPtr &note : *annotation.shiftNotes)
            if (note)
                keepFirst(noteOf, note->shiftId, note);
    QHash<std::int64_t, double> projectedOf;
    for (const WeekHoursReportDTOPtr &entry : annotation.weekHoursReport)
        if (entry)
            keepFirst(projectedOf, entry->employeeId, entry->projectedHours);
    const bool reportEmpty = annotation.weekHoursReport.empty();

    for (const ShiftDTOPtr &shift : shifts) {
        if (!shift)
            continue;
        shift->injectedNote = noteOf.value(shift->shiftID);
        const RosterWeekHours *total = totalOf.value(shift->ownerID, nullptr);
        if (annotation.storeShowsScheduledHours || reportEmpty || shift->house) {
            shift->weekHours = total ? total->scheduledWeekHours : 0;
        } else {
            const auto projected = projectedOf.constFind(shift->ownerID);
            shift->weekHours = projected != projectedOf.constEnd() ? *projected : shift->regHours + shift->ovtHours;
        }
        shift->totalDayOvt = 0;
        if (total) {
            const auto day = lowerBound(total->overtimePerDay, shift->startDate);
            if (day != total->overtimePerDay.end() && day->first == shift->startDate)
                shift->totalDayOvt = day->second;
        }
        shift->weekOvertimeHours = total ? total->overtimeWeekHours : 0;
    }
}

} // namespace kv
