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
 * What the sections read of each row, collected in one walk over the day's rows: the day part and the
 * schedule they group by and the order key they sort by, its last name given as its rank among the
 * rows' distinct last names. A large day's rows and records do not stay in the cache between walks,
 * and ranking the few distinct names once lets the sorts compare integers instead of names read from
 * employee records spread over memory.
 */
struct RowKeys {
    std::vector<std::int64_t> dayPart;
    std::vector<std::int64_t> schedule;
    std::vector<RosterShiftViewModel::OrderKey> order;

    explicit RowKeys(const std::vector<RosterShiftViewModel> &rows)
    {
        dayPart.reserve(rows.size());
        schedule.reserve(rows.size());
        order.reserve(rows.size());
        std::vector<QStringView> names;
        QHash<QStringView, int> indexOf;
        for (const RosterShiftViewModel &row : rows) {
            dayPart.push_back(row.shiftDTO->dayPartID);
            schedule.push_back(row.shiftDTO->roleID);
            int name = -1;
            if (row.employee) {
                const QStringView lastname = row.employee->lastname;
                auto found = indexOf.constFind(lastname);
                if (found == indexOf.constEnd()) {
                    found = indexOf.insert(lastname, int(names.size()));
                    names.push_back(lastname);
                }
                name = *found;
            }
            order.push_back(row.orderKey(name));
        }
        // The same comparison as the row order's: equal names share a rank.
        std::vector<int> byName(names.size());
        std::iota(byName.begin(), byName.end(), 0);
        std::sort(byName.begin(), byName.end(), [&names](int a, int b) { return names[a] < names[b]; });
        std::vector<int> rankOf(names.size());
        for (std::size_t r = 0; r < byName.size(); ++r)
            rankOf[byName[r]] = int(r);
        for (RosterShiftViewModel::OrderKey &key : order)
            if (key.lastnameRank >= 0)
                key.lastnameRank = rankOf[key.lastnameRank];
    }
};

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

    const RowKeys keys(rows.rows());
    std::vector<std::size_t> positions(rows.size());
    std::iota(positions.begin(), positions.end(), std::size_t(0));
    std::vector<RosterDayPartViewModel> dayParts;
    for (const auto &[dayPartId, partRows] :
        groupedInOrder(positions, [&keys](std::size_t i) { return keys.dayPart[i]; })) {
        RosterDayPartViewModel dayPart;
        dayPart.dayPartId = dayPartId;
        if (const DayPartDTOPtr known = dayPartById(config.dayParts, dayPartId)) {
            dayPart.name = known->name;
            dayPart.dayPartClientId = known->clientID;
        }
        dayPart.dayPartStart = rows[partRows.front()].dayPartStart;
        dayPart.dayPartEnd = rows[partRows.front()].dayPartEnd;
        for (auto &[scheduleId, scheduleRows] :
            groupedInOrder(partRows, [&keys](std::size_t i) { return keys.schedule[i]; })) {
            RosterScheduleViewModel schedule;
            schedule.id = scheduleId;
            if (const auto name = scheduleName(config.schedules, scheduleId))
                schedule.name = *name;
            // The sort compares the rows' keys side by side rather than reaching into rows and
            // employees spread over the day: in a large day most comparisons would miss the cache.
            std::vector<std::pair<RosterShiftViewModel::OrderKey, std::size_t>> order;
            order.reserve(scheduleRows.size());
            for (const std::size_t i : scheduleRows)
                order.emplace_back(keys.order[i], i);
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
