#include "roster/rostersections.h"

#include "dto/schedule/daypartdto.h"
#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/scheduledto.h"

#include <QHash>

#include <algorithm>

namespace kv {

namespace {

/** Groups in the order their key first appears; each keeps its members' order. */
template <class Item, class KeyOf> auto groupedInOrder(std::vector<Item> items, KeyOf keyOf)
{
    std::vector<std::pair<std::int64_t, std::vector<Item>>> groups;
    QHash<std::int64_t, std::size_t> indexOf;
    for (Item &item : items) {
        const std::int64_t key = keyOf(item);
        auto found = indexOf.constFind(key);
        if (found == indexOf.constEnd()) {
            found = indexOf.insert(key, groups.size());
            groups.emplace_back(key, std::vector<Item>());
        }
        groups[*found].second.push_back(std::move(item));
    }
    return groups;
}

} // namespace

std::vector<RosterListItem> createDataSource(const std::vector<RosterShiftViewModel> &rows,
    const ScheduleConfigDTO &config, const std::optional<std::vector<ClientDayNotePtr>> &dayNotes,
    const EmptyListViewModel &emptyVM)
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

    std::vector<RosterDayPartViewModel> dayParts;
    for (auto &[dayPartId, partRows] :
        groupedInOrder(rows, [](const RosterShiftViewModel &r) { return r.shiftDTO->dayPartID; })) {
        RosterDayPartViewModel dayPart;
        dayPart.dayPartId = dayPartId;
        for (const DayPartDTOPtr &known : config.dayParts)
            if (known && known->dayPartID == dayPartId) {
                dayPart.name = known->name;
                dayPart.dayPartClientId = known->clientID;
                break;
            }
        dayPart.dayPartStart = partRows.front().dayPartStart;
        dayPart.dayPartEnd = partRows.front().dayPartEnd;
        for (auto &[scheduleId, scheduleRows] :
            groupedInOrder(std::move(partRows), [](const RosterShiftViewModel &r) { return r.shiftDTO->roleID; })) {
            RosterScheduleViewModel schedule;
            schedule.id = scheduleId;
            for (const ScheduleDTOPtr &known : config.schedules)
                if (known && known->scheduleID == scheduleId) {
                    schedule.name = known->name;
                    break;
                }
            std::stable_sort(scheduleRows.begin(), scheduleRows.end(),
                [](const RosterShiftViewModel &a, const RosterShiftViewModel &b) { return a.precedes(b); });
            schedule.shifts = std::move(scheduleRows);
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
