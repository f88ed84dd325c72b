#pragma once

#include "dto/schedule/clientdaynote.h"
#include "foundation/instant.h"
#include "roster/rostershiftviewmodel.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace kv {

using RosterRowPtr = std::shared_ptr<const RosterShiftViewModel>;

/**
 * Rows held once and shared by whoever reads them: the roster's day rows, which the list's sections
 * and items refer to rather than copy (a large day's rows would otherwise be copied and freed twice
 * a load). Reads as the vector it holds; the rows never change once held, and a change replaces
 * the whole set.
 */
class RosterRows {
public:
    RosterRows() = default;
    RosterRows(std::vector<RosterShiftViewModel> rows)
        : m_rows(std::make_shared<const std::vector<RosterShiftViewModel>>(std::move(rows)))
    {
    }

    [[nodiscard]] const std::vector<RosterShiftViewModel> &rows() const { return m_rows ? *m_rows : none(); }
    operator const std::vector<RosterShiftViewModel> &() const { return rows(); }
    [[nodiscard]] auto begin() const { return rows().begin(); }
    [[nodiscard]] auto end() const { return rows().end(); }
    [[nodiscard]] std::size_t size() const { return rows().size(); }
    [[nodiscard]] bool empty() const { return rows().empty(); }
    [[nodiscard]] const RosterShiftViewModel &front() const { return rows().front(); }
    [[nodiscard]] const RosterShiftViewModel &operator[](std::size_t i) const { return rows()[i]; }
    /** Row `i`, sharing the set: it lives as long as the pointer does. */
    [[nodiscard]] RosterRowPtr share(std::size_t i) const { return RosterRowPtr(m_rows, &(*m_rows)[i]); }

private:
    static const std::vector<RosterShiftViewModel> &none()
    {
        static const std::vector<RosterShiftViewModel> empty;
        return empty;
    }
    std::shared_ptr<const std::vector<RosterShiftViewModel>> m_rows;
};

/** The rows of one schedule within one day part of the roster day. */
struct RosterScheduleViewModel {
    std::int64_t id = 0;
    QString name;
    /** Never null; shared with the day's rows they come from. */
    std::vector<RosterRowPtr> shifts;

    /** The id, then the day part and store of the first row when there is one ("12" + "3" + "450"). */
    [[nodiscard]] QString diffIdentifier() const;
    /** Same schedule in the same day part and store; the rows themselves are not compared. */
    bool operator==(const RosterScheduleViewModel &other) const;
    [[nodiscard]] bool precedes(const RosterScheduleViewModel &other) const { return name < other.name; }
};

/** One day part of the roster day with its schedule groups. */
struct RosterDayPartViewModel {
    QString name;
    std::int64_t dayPartId = 0;
    std::int64_t dayPartClientId = 0;
    std::optional<Instant> dayPartStart;
    std::optional<Instant> dayPartEnd;
    std::vector<RosterScheduleViewModel> schedule;

    [[nodiscard]] QString diffIdentifier() const
    {
        return QString::number(dayPartId) + QString::number(dayPartClientId);
    }
    bool operator==(const RosterDayPartViewModel &other) const
    {
        return dayPartId == other.dayPartId && dayPartClientId == other.dayPartClientId && name == other.name;
    }
    /** The earlier start first (equal starts keep their order); by name when either has no start. */
    [[nodiscard]] bool precedes(const RosterDayPartViewModel &other) const;
};

/** The day's notes shown above the day parts. */
struct RosterDayNotesViewModel {
    std::vector<ClientDayNotePtr> dayNotes;

    /** The notes' own identifiers, one after the other. */
    [[nodiscard]] QString diffIdentifier() const;
    bool operator==(const RosterDayNotesViewModel &other) const;
};

/** What the roster list shows when the day has no rows. */
struct EmptyListViewModel {
    QString image;
    QString title;
    QString descr;
    QString titleFont; ///< the theme font of the title
    QString descrFont; ///< the theme font of the description
    std::uint32_t textColor = 0; ///< RGB, opaque

    /** The roster's empty state: "No shifts scheduled" and "Stay tuned for upcoming shifts." */
    [[nodiscard]] static EmptyListViewModel roster();
    bool operator==(const EmptyListViewModel &) const = default;
};

using RosterDayPartPtr = std::shared_ptr<const RosterDayPartViewModel>;
using RosterSchedulePtr = std::shared_ptr<const RosterScheduleViewModel>;

/**
 * One item of the roster list, with the identity the list's diffing matches it by. The items of a day
 * part, its schedules and their rows share the day part's group rather than copy it.
 */
struct RosterListItem {
    using Value
        = std::variant<RosterDayNotesViewModel, RosterDayPartPtr, RosterSchedulePtr, RosterRowPtr, EmptyListViewModel>;

    Value value;

    [[nodiscard]] QString identifier() const;
    /** The item's own equality (the list redraws an item of the same identity when it changed). */
    [[nodiscard]] bool isEqual(const RosterListItem &other) const;
};

/** Per day part its item, then per schedule the schedule's item followed by one item per row. */
[[nodiscard]] std::vector<RosterListItem> stacked(const std::vector<RosterDayPartPtr> &dayParts);

} // namespace kv
