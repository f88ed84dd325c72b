/*
 * Condenses a week's shifts into totals per owner, overtime per owner and day, and position
 * tables, and writes such figures back into shift records. The builder takes shifts one at a time
 * through `add`, which hands out positions for owners and days; `finish` then groups and sorts by
 * them and moves the view out, so a builder serves one week. The two `injectHoursInfo` overloads
 * differ in how they find a shift's total: one by owner id, the other by the position stored in
 * the view.
 */
#include "roster/weekhours.h"

#include "roster/keepfirst.h"

#include <QHash>

#include <algorithm>

namespace kv {

namespace {

using DayOvertime = std::vector<std::pair<QString, double>>;

// Needs the days sorted by text, as `finish` lists them. The result may be the end or a later day,
// so the caller must still compare the day.
DayOvertime::const_iterator lowerBound(const DayOvertime &days, const QString &day)
{
    return std::lower_bound(days.begin(), days.end(), day,
        [](const std::pair<QString, double> &entry, const QString &key) { return entry.first < key; });
}

} // namespace

RosterWeekViewBuilder::RosterWeekViewBuilder(std::size_t expectedShifts) : m_ownerIndex(expectedShifts)
{
    m_view.shifts.reserve(expectedShifts);
    m_pending.reserve(expectedShifts);
    // Each owner's shifts are counted as they are added; `finish` turns the counts into positions.
    m_view.ownerStart.push_back(0);
}

void RosterWeekViewBuilder::add(const ShiftDTO &shift, std::uint32_t row)
{
    // Neighbouring shifts mostly share their day: comparing with the last one spares most lookups.
    if (m_days.empty() || shift.startDate != m_days[m_lastDay]) {
        auto found = m_dayIndex.constFind(shift.startDate);
        if (found == m_dayIndex.constEnd()) {
            found = m_dayIndex.insert(shift.startDate, std::uint32_t(m_days.size()));
            m_days.push_back(shift.startDate);
        }
        m_lastDay = *found;
    }
    const auto next = std::uint32_t(m_view.totals.size());
    // The next free position is offered for the owner; getting it back means the owner is new.
    // Owners 40, 7, 40 get positions 0, 1, 0.
    const std::uint32_t owner = m_ownerIndex.keepFirst(shift.ownerID, next);
    if (owner == next) {
        if (shift.ownerID == 0)
            m_noOwner = owner;
        m_view.totals.push_back(RosterWeekHours{shift.ownerID, 0, 0, {}});
        m_view.ownerStart.push_back(0);
    }
    // Counted one place to the right, so that the running sum in `finish` yields start positions:
    // two owners with 2 and 1 shifts are held as 0, 2, 1 and become 0, 2, 3.
    ++m_view.ownerStart[owner + 1];
    RosterWeekHours &total = m_view.totals[owner];
    // Scheduled hours include overtime: a shift of 6 regular and 2 overtime hours adds 8 here and
    // 2 below.
    total.scheduledWeekHours += shift.regHours + shift.ovtHours;
    total.overtimeWeekHours += shift.ovtHours;
    m_view.shifts.push_back(RosterWeekView::Shift{
        shift.shiftID, shift.ownerID, shift.roleID, shift.regHours, shift.ovtHours, owner, row, shift.house});
    m_pending.push_back(Pending{owner, m_lastDay, shift.ovtHours, row});
}

RosterWeekView RosterWeekViewBuilder::finish()
{
    // The owners' days are listed by date: rank the week's few dates once and index by rank.
    std::vector<std::uint32_t> byDate(m_days.size());
    for (std::uint32_t d = 0; d < byDate.size(); ++d)
        byDate[d] = d;
    std::sort(byDate.begin(), byDate.end(), [this](std::uint32_t a, std::uint32_t b) { return m_days[a] < m_days[b]; });
    // The inverse of `byDate`: days first met as 03, 01, 02 give `byDate` 1, 2, 0 and `rank` 2, 0,
    // 1. The order is that of the date texts.
    std::vector<std::uint32_t> rank(m_days.size());
    for (std::uint32_t r = 0; r < byDate.size(); ++r)
        rank[byDate[r]] = r;

    const std::size_t owners = m_view.totals.size();
    const std::size_t days = m_days.size();
    const std::size_t count = m_pending.size();
    // A week has a few dates, so a table of every owner's every date stays small; data spread over
    // many dates falls back to a hash of the owner-days that occur.
    const bool table = owners * days <= 16 * count + 1024;
    // With 1000 shifts the limit is 17024 cells: 200 owners over 7 dates need 1400 and use the
    // table, while 100 owners over 365 dates need 36500 and use the hash, leaving this vector
    // empty.
    std::vector<std::uint32_t> slotOf(table ? owners * days : 0, RosterWeekView::noDay);
    QHash<std::uint64_t, std::uint32_t> slotHash;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> occurring; // (owner, rank) key and its slot
    std::vector<std::uint32_t> daysOf(owners); // each owner's days, so its list is allocated once
    m_view.dayOvertime.reserve(count);
    m_view.shiftDays.assign(count, RosterWeekView::noDay);
    // The owners' shifts are grouped by the counts `add` kept, placing them in order. This walk reads
    // the few fields noted for it rather than the shifts themselves.
    for (std::size_t o = 0; o < owners; ++o)
        m_view.ownerStart[o + 1] += m_view.ownerStart[o];
    m_view.ownerRows.resize(count);
    // The next free place of each owner, kept apart because `periodsOf` needs the starts
    // unchanged. Shifts of owners A, B, A with starts 0, 2, 3 land at places 0, 2, 1, so an
    // owner's rows keep the order they were added in.
    std::vector<std::uint32_t> placed(m_view.ownerStart.begin(), m_view.ownerStart.end() - 1);
    for (std::size_t i = 0; i < count; ++i) {
        const Pending &shift = m_pending[i];
        m_view.ownerRows[placed[shift.total]++] = shift.row;
        // Shifts with owner id 0 are grouped and totalled like others but get no day overtime:
        // their day stays `noDay`.
        if (shift.total == m_noOwner)
            continue;
        // Ascending keys run by owner, then by date, and `list` takes them apart again: with 7
        // days, owner 2 and rank 3 give 17, and 17 / 7 is 2 with remainder 3.
        const std::uint64_t key = std::uint64_t(shift.total) * days + rank[shift.day];
        std::uint32_t *slot = nullptr;
        if (table) {
            slot = &slotOf[key];
        } else {
            auto found = slotHash.find(key);
            if (found == slotHash.end())
                found = slotHash.insert(key, RosterWeekView::noDay);
            // Points into the hash, so it is good only until the next insertion; it is used within
            // this pass alone.
            slot = &*found;
        }
        if (*slot == RosterWeekView::noDay) {
            *slot = std::uint32_t(m_view.dayOvertime.size());
            m_view.dayOvertime.push_back(0);
            ++daysOf[shift.total];
            if (!table)
                occurring.emplace_back(key, *slot);
        }
        m_view.dayOvertime[*slot] += shift.ovtHours;
        m_view.shiftDays[i] = *slot;
    }
    for (std::size_t o = 0; o < owners; ++o)
        m_view.totals[o].overtimePerDay.reserve(daysOf[o]);
    const auto list = [this, days, &byDate](std::uint64_t key, std::uint32_t slot) {
        m_view.totals[key / days].overtimePerDay.emplace_back(m_days[byDate[key % days]], m_view.dayOvertime[slot]);
    };
    // Both branches visit the keys in ascending order, which leaves each owner's days sorted for
    // `lowerBound`.
    if (table) {
        for (std::uint64_t key = 0; key < slotOf.size(); ++key)
            if (slotOf[key] != RosterWeekView::noDay)
                list(key, slotOf[key]);
    } else {
        std::sort(occurring.begin(), occurring.end());
        for (const auto &[key, slot] : occurring)
            list(key, slot);
    }
    // A member is not moved implicitly on return; without the move the whole view would be copied.
    return std::move(m_view);
}

std::vector<std::optional<TimeSpan>> RosterWeekView::periodsOf(std::size_t owner) const
{
    std::vector<std::optional<TimeSpan>> periods;
    if (owner >= ownerCount())
        return periods;
    periods.reserve(ownerStart[owner + 1] - ownerStart[owner]);
    // A row beyond `rowPeriods` is skipped, so the result can be shorter than the owner's list of
    // shifts; a row whose period is none keeps its entry.
    for (std::uint32_t k = ownerStart[owner]; k < ownerStart[owner + 1]; ++k)
        if (const std::uint32_t row = ownerRows[k]; row < rowPeriods.size())
            periods.push_back(rowPeriods[row]);
    return periods;
}

std::vector<RosterWeekHours> totalHours(const std::vector<ShiftDTOPtr> &weekShifts)
{
    RosterWeekViewBuilder builder(weekShifts.size());
    for (const ShiftDTOPtr &shift : weekShifts)
        if (shift)
            builder.add(*shift);
    return builder.finish().totals;
}

namespace {

/** The annotation's notes and projected hours by key; lookups keep the first entry of each key. */
struct AnnotationLookups {
    QHash<std::int64_t, ShiftNoteDTOPtr> noteOf;
    ProjectedWeekHours projected;
    bool reportEmpty = true;

    explicit AnnotationLookups(const HoursAnnotation &annotation) : projected(annotation.weekHoursReport)
    {
        if (annotation.shiftNotes)
            for (const ShiftNoteDTOPtr &note : *annotation.shiftNotes)
                if (note)
                    keepFirst(noteOf, note->shiftId, note);
        reportEmpty = annotation.weekHoursReport.empty();
    }

    [[nodiscard]] double weekHours(const HoursAnnotation &annotation, const RosterWeekHours *total, bool house,
        std::int64_t ownerID, double ownHours) const
    {
        // These cases use the computed week total, or 0 without one. Otherwise the projected hours
        // apply, and an owner missing from the report falls back to the hours of this one shift.
        if (annotation.storeShowsScheduledHours || reportEmpty || house)
            return total ? total->scheduledWeekHours : 0;
        return projected.of(ownerID).value_or(ownHours);
    }
};

} // namespace

void injectHoursInfo(const std::vector<ShiftDTOPtr> &shifts, const HoursAnnotation &annotation)
{
    // Lookups keep the first entry of each key, as a scan from the front would find it.
    QHash<std::int64_t, const RosterWeekHours *> totalOf;
    // The map points into the annotation's totals, which must stay in place during the call.
    for (const RosterWeekHours &total : annotation.totals)
        keepFirst(totalOf, total.employeeId, &total);
    const AnnotationLookups lookups(annotation);

    for (const ShiftDTOPtr &shift : shifts) {
        if (!shift)
            continue;
        // A shift without a note gets a default value, replacing whatever an earlier call left
        // there.
        shift->injectedNote = lookups.noteOf.value(shift->shiftID);
        const RosterWeekHours *total = totalOf.value(shift->ownerID, nullptr);
        shift->weekHours
            = lookups.weekHours(annotation, total, shift->house, shift->ownerID, shift->regHours + shift->ovtHours);
        shift->totalDayOvt = 0;
        if (total) {
            const auto day = lowerBound(total->overtimePerDay, shift->startDate);
            if (day != total->overtimePerDay.end() && day->first == shift->startDate)
                shift->totalDayOvt = day->second;
        }
        shift->weekOvertimeHours = total ? total->overtimeWeekHours : 0;
    }
}

void injectHoursInfo(
    const RosterWeekView &view, const std::vector<ShiftDTOPtr> &shifts, const HoursAnnotation &annotation)
{
    const AnnotationLookups lookups(annotation);
    // The lists are matched by position, so entry i must be the same shift in both; a null entry
    // still takes up its place.
    const std::size_t count = std::min(view.shifts.size(), shifts.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (!shifts[i])
            continue;
        const RosterWeekView::Shift &facts = view.shifts[i];
        ShiftDTO &shift = *shifts[i];
        shift.injectedNote = lookups.noteOf.value(facts.shiftID);
        // Found by position, so the annotation's totals must be in the view's owner order; a
        // position past their end counts as no total.
        const RosterWeekHours *total
            = facts.total < annotation.totals.size() ? &annotation.totals[facts.total] : nullptr;
        shift.weekHours
            = lookups.weekHours(annotation, total, facts.house, facts.ownerID, facts.regHours + facts.ovtHours);
        const std::uint32_t day = i < view.shiftDays.size() ? view.shiftDays[i] : RosterWeekView::noDay;
        shift.totalDayOvt = total && day != RosterWeekView::noDay ? view.dayOvertime[day] : 0;
        shift.weekOvertimeHours = total ? total->overtimeWeekHours : 0;
    }
}

} // namespace kv
