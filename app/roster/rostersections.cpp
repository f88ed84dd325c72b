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

} // namespace

RosterSectionKeys::RosterSectionKeys(const std::vector<RosterShiftViewModel> &rows)
{
    reserve(rows.size());
    for (const RosterShiftViewModel &row : rows)
        add(row);
    finish(rows);
}

void RosterSectionKeys::reserve(std::size_t rows)
{
    m_dayPart.reserve(rows);
    m_schedule.reserve(rows);
    m_order.reserve(rows);
}

void RosterSectionKeys::add(const RosterShiftViewModel &row)
{
    m_dayPart.push_back(row.shiftDTO->dayPartID);
    m_schedule.push_back(row.shiftDTO->roleID);
    int name = -1;
    if (row.employee) {
        const QStringView lastname = row.employee->lastname;
        auto found = m_indexOfName.constFind(lastname);
        if (found == m_indexOfName.constEnd()) {
            found = m_indexOfName.insert(lastname, int(m_names.size()));
            m_names.push_back(lastname);
        }
        name = *found;
    }
    m_order.push_back(row.orderKey(name));
}

void RosterSectionKeys::finish(const std::vector<RosterShiftViewModel> &rows)
{
    // The same comparison as the row order's: equal names share a rank.
    std::vector<int> byName(m_names.size());
    std::iota(byName.begin(), byName.end(), 0);
    std::sort(byName.begin(), byName.end(), [this](int a, int b) { return m_names[a] < m_names[b]; });
    std::vector<int> rankOf(m_names.size());
    for (std::size_t r = 0; r < byName.size(); ++r)
        rankOf[byName[r]] = int(r);
    for (std::size_t i = 0; i < m_order.size(); ++i) {
        RosterShiftViewModel::OrderKey &key = m_order[i];
        if (key.lastnameRank >= 0)
            key.lastnameRank = rankOf[key.lastnameRank];
        key.name = &rows[i].employeeName;
    }
}

std::vector<RosterListItem> createDataSource(const RosterRows &rows, const ScheduleConfigDTO &config,
    const std::optional<std::vector<ClientDayNotePtr>> &dayNotes, const EmptyListViewModel &emptyVM)
{
    return createDataSource(rows, config, dayNotes, emptyVM, RosterSectionKeys());
}

std::vector<RosterListItem> createDataSource(const RosterRows &rows, const ScheduleConfigDTO &config,
    const std::optional<std::vector<ClientDayNotePtr>> &dayNotes, const EmptyListViewModel &emptyVM,
    RosterSectionKeys keys)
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

    if (keys.size() == rows.size())
        keys.finish(rows.rows());
    else
        keys = RosterSectionKeys(rows.rows());
    std::vector<std::size_t> positions(rows.size());
    std::iota(positions.begin(), positions.end(), std::size_t(0));
    std::vector<RosterDayPartViewModel> dayParts;
    for (const auto &[dayPartId, partRows] :
        groupedInOrder(positions, [&keys](std::size_t i) { return keys.dayPart(i); })) {
        RosterDayPartViewModel dayPart;
        dayPart.dayPartId = dayPartId;
        if (const DayPartDTOPtr known = dayPartById(config.dayParts, dayPartId)) {
            dayPart.name = known->name;
            dayPart.dayPartClientId = known->clientID;
        }
        dayPart.dayPartStart = rows[partRows.front()].dayPartStart;
        dayPart.dayPartEnd = rows[partRows.front()].dayPartEnd;
        for (auto &[scheduleId, scheduleRows] :
            groupedInOrder(partRows, [&keys](std::size_t i) { return keys.schedule(i); })) {
            RosterScheduleViewModel schedule;
            schedule.id = scheduleId;
            if (const auto name = scheduleName(config.schedules, scheduleId))
                schedule.name = *name;
            // The sort compares the rows' keys side by side rather than reaching into rows and
            // employees spread over the day: in a large day most comparisons would miss the cache.
            std::vector<std::pair<RosterShiftViewModel::OrderKey, std::size_t>> order;
            order.reserve(scheduleRows.size());
            for (const std::size_t i : scheduleRows)
                order.emplace_back(keys.order(i), i);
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
