/*
 * Gives the roster list's entries their identity and equality, and flattens day parts, schedules
 * and rows into the sequence the list shows. RosterListItem visits its variant and hands each
 * question to the held type, going through the pointer for shared groups and rows, which therefore
 * must not be null. The identifier says which entries correspond, and equality says whether their
 * compared fields still agree.
 */
#include "roster/rosterlistitems.h"

#include "foundation/localized.h"

#include <algorithm>

namespace kv {

QString RosterScheduleViewModel::diffIdentifier() const
{
    if (shifts.empty())
        return QString::number(id);
    // The first row stands for the whole group, so its rows must share day part and store.
    // Schedule 12 of store 450 gives "123450" in day part 3 and "124450" in day part 4, which
    // keeps the two headers apart.
    const ShiftDTO &first = *shifts.front()->shiftDTO;
    return QString::number(id) + QString::number(first.dayPartID) + QString::number(first.clientID);
}

bool RosterScheduleViewModel::operator==(const RosterScheduleViewModel &other) const
{
    // Day part and store can only be read from a row, so when either side has none the names are
    // compared instead.
    if (!shifts.empty() && !other.shifts.empty()) {
        const ShiftDTO &a = *shifts.front()->shiftDTO;
        const ShiftDTO &b = *other.shifts.front()->shiftDTO;
        return id == other.id && a.dayPartID == b.dayPartID && a.clientID == b.clientID;
    }
    return id == other.id && name == other.name;
}

bool RosterDayPartViewModel::precedes(const RosterDayPartViewModel &other) const
{
    // Parts that start together keep the order the day's rows gave them; only a part without a
    // start is placed by name.
    if (dayPartStart && other.dayPartStart)
        return *dayPartStart < *other.dayPartStart;
    return name < other.name;
}

QString RosterDayNotesViewModel::diffIdentifier() const
{
    QString out;
    for (const ClientDayNotePtr &note : dayNotes)
        out += note->diffIdentifier();
    return out;
}

bool RosterDayNotesViewModel::operator==(const RosterDayNotesViewModel &other) const
{
    // Passing both end iterators makes lists of different length unequal instead of reading past
    // the shorter one; the order of the notes counts too.
    return std::equal(dayNotes.begin(), dayNotes.end(), other.dayNotes.begin(), other.dayNotes.end(),
        [](const ClientDayNotePtr &a, const ClientDayNotePtr &b) { return a->isEqual(*b); });
}

EmptyListViewModel EmptyListViewModel::roster()
{
    return EmptyListViewModel{
        .image = QStringLiteral("timeManagement"),
        .title = localized(QT_TRANSLATE_NOOP("Localizable", "No shifts scheduled")),
        .descr = localized(QT_TRANSLATE_NOOP("Localizable", "Stay tuned for upcoming shifts.")),
        .titleFont = QStringLiteral("openSansMedium_20"),
        .descrFont = QStringLiteral("openSansRegular_14"),
        .textColor = 0x1A1C1C,
    };
}

QString RosterListItem::identifier() const
{
    return std::visit(
        [](const auto &v) -> QString {
            using V = std::decay_t<decltype(v)>;
            // The choice is made at compile time because the branches do not compile for every
            // alternative: pointers need the arrow, values the dot.
            if constexpr (std::is_same_v<V, EmptyListViewModel>)
                return QStringLiteral("empty");
            else if constexpr (std::is_same_v<V, RosterDayPartPtr> || std::is_same_v<V, RosterSchedulePtr>
                || std::is_same_v<V, RosterRowPtr>)
                return v->diffIdentifier();
            else
                return v.diffIdentifier();
        },
        value);
}

bool RosterListItem::isEqual(const RosterListItem &other) const
{
    // This must come before the visit, since std::get throws when the other item holds a different
    // alternative.
    if (value.index() != other.value.index())
        return false;
    return std::visit(
        [&other](const auto &v) -> bool {
            using V = std::decay_t<decltype(v)>;
            const V &w = std::get<V>(other.value);
            // Comparing the pointers themselves would compare addresses, and equal entries built
            // separately would then count as changed.
            if constexpr (std::is_same_v<V, RosterDayPartPtr> || std::is_same_v<V, RosterSchedulePtr>
                || std::is_same_v<V, RosterRowPtr>)
                return *v == *w;
            else
                return v == w;
        },
        value);
}

std::vector<RosterListItem> stacked(const std::vector<RosterDayPartPtr> &dayParts)
{
    // One slot per day part, plus one per schedule and one per row: a day part with schedules of 3
    // and 2 rows needs 1 + (1 + 3) + (1 + 2) = 8.
    std::size_t count = dayParts.size();
    for (const RosterDayPartPtr &dayPart : dayParts)
        for (const RosterScheduleViewModel &schedule : dayPart->schedule)
            count += 1 + schedule.shifts.size();
    std::vector<RosterListItem> items;
    items.reserve(count);
    for (const RosterDayPartPtr &dayPart : dayParts) {
        items.push_back({dayPart});
        // The schedule has to be bound by reference: the header item stores the address of this
        // very element and keeps the day part alive around it, whereas the address of a loop copy
        // would dangle.
        for (const RosterScheduleViewModel &schedule : dayPart->schedule) {
            // The header shares its group with the day part's item.
            items.push_back({RosterSchedulePtr(dayPart, &schedule)});
            for (const RosterRowPtr &row : schedule.shifts)
                items.push_back({row});
        }
    }
    return items;
}

} // namespace kv
