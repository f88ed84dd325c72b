#include "roster/rostersections.h"

#include "dto/schedule/daypartdto.h"
#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/scheduledto.h"
#include "roster/configlookups.h"

#include <QHash>

#include <algorithm>
#include <numeric>

namespace kv {

namespace {

/**
 * Positions grouped by their key in the order each key first appears; each group keeps its members'
 * order. The list groups and sorts the rows' positions, not the rows, which it shares rather than copies.
 */
template <class KeyOf>
std::vector<std::pair<std::int64_t, std::vector<std::size_t>>> groupedInOrder(
    const std::vector<std::size_t> &positions, KeyOf keyOf)
{
    std::vector<std::pair<std::int64_t, std::vector<std::size_t>>> groups;
    QHash<std::int64_t, std::size_t> indexOf;
    for (const std::size_t position : positions) {
        const std::int64_t key = keyOf(position);
        auto found = indexOf.constFind(key);
        if (found == indexOf.constEnd()) {
            found = indexOf.insert(key, groups.size());
            groups.emplace_back(key, std::vector<std::size_t>());
        }
        groups[*found].second.push_back(position);
    }
    return groups;
}

/**
 * Each row's last name ranked among the rows' distinct last names (-1 without an employee). A day
 * has far fewer last names than rows, so ranking them once lets the sections' sorts compare
 * integers instead of names read from employee records spread over memory.
 */
std::vector<int> lastnameRanks(const std::vector<RosterShiftViewModel> &rows)
{
    std::vector<int> ranks(rows.size(), -1);
    std::vector<QStringView> names;
    QHash<QStringView, int> indexOf;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].employee)
            continue;
        const QStringView name = rows[i].employee->lastname;
        auto found = indexOf.constFind(name);
        if (found == indexOf.constEnd()) {
            found = indexOf.insert(name, int(names.size()));
            names.push_back(name);
        }
        ranks[i] = *found;
    }
    // The same comparison as the row order's: equal names share a rank.
    std::vector<int> byName(names.size());
    std::iota(byName.begin(), byName.end(), 0);
    std::sort(byName.begin(), byName.end(), [&names](int a, int b) { return names[a] < names[b]; });
    std::vector<int> rankOf(names.size());
    for (std::size_t r = 0; r < byName.size(); ++r)
        rankOf[byName[r]] = int(r);
    for (int &rank : ranks)
        if (rank >= 0)
            rank = rankOf[rank];
    return ranks;
}

} // namespace

std::vector<RosterListItem> createDataSource(const RosterRows &rows, const ScheduleConfigDTO &config,
    const std::optional<std::vector<ClientDayNotePtr>> &dayNotes, const EmptyListViewModel &emptyVM)
{
    std::vector<RosterListItem> items;
    if (dayNotes && !dayNotes->empty()) {
        std::vector<ClientDayNotePtr> notes = *dayNotes;
        std::stable_sort(notes.begin(), notes.end(),
            [](const ClientDayNotePtr &a, const ClientDayNotePtr &b) { return a->precedes(*b); });
        items.push_back({RosterDayNotesViewModel{std::move(notes)}});
    }
    if (rows.empty()) {
        items.push_back({emptyVM});
        return items;
    }

    const std::vector<int> ranks = lastnameRanks(rows.rows());
    std::vector<std::size_t> positions(rows.size());
    std::iota(positions.begin(), positions.end(), std::size_t(0));
    std::vector<RosterDayPartViewModel> dayParts;
    for (const auto &[dayPartId, partRows] :
        groupedInOrder(positions, [&rows](std::size_t i) { return rows[i].shiftDTO->dayPartID; })) {
        RosterDayPartViewModel dayPart;
        dayPart.dayPartId = dayPartId;
        if (const DayPartDTOPtr known = dayPartById(config.dayParts, dayPartId)) {
            dayPart.name = known->name;
            dayPart.dayPartClientId = known->clientID;
        }
        dayPart.dayPartStart = rows[partRows.front()].dayPartStart;
        dayPart.dayPartEnd = rows[partRows.front()].dayPartEnd;
        for (auto &[scheduleId, scheduleRows] :
            groupedInOrder(partRows, [&rows](std::size_t i) { return rows[i].shiftDTO->roleID; })) {
            RosterScheduleViewModel schedule;
            schedule.id = scheduleId;
            if (const auto name = scheduleName(config.schedules, scheduleId))
                schedule.name = *name;
            // The sort compares the rows' keys side by side rather than reaching into rows and
            // employees spread over the day: in a large day most comparisons would miss the cache.
            std::vector<std::pair<RosterShiftViewModel::OrderKey, std::size_t>> order;
            order.reserve(scheduleRows.size());
            for (const std::size_t i : scheduleRows)
                order.emplace_back(rows[i].orderKey(ranks[i]), i);
            std::stable_sort(
                order.begin(), order.end(), [](const auto &a, const auto &b) { return a.first.precedes(b.first); });
            schedule.shifts.reserve(order.size());
            for (const auto &entry : order)
                schedule.shifts.push_back(rows.share(entry.second));
            dayPart.schedule.push_back(std::move(schedule));
        }
        std::stable_sort(dayPart.schedule.begin(), dayPart.schedule.end(),
            [](const RosterScheduleViewModel &a, const RosterScheduleViewModel &b) { return a.precedes(b); });
        dayParts.push_back(std::move(dayPart));
    }
    std::stable_sort(dayParts.begin(), dayParts.end(),
        [](const RosterDayPartViewModel &a, const RosterDayPartViewModel &b) { return a.precedes(b); });
    std::vector<RosterDayPartPtr> shared;
    shared.reserve(dayParts.size());
    for (RosterDayPartViewModel &dayPart : dayParts)
        shared.push_back(std::make_shared<const RosterDayPartViewModel>(std::move(dayPart)));
    std::vector<RosterListItem> stackedItems = stacked(shared);
    items.insert(
        items.end(), std::make_move_iterator(stackedItems.begin()), std::make_move_iterator(stackedItems.end()));
    return items;
}

} // namespace kv
