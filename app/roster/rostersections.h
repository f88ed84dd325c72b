#pragma once

#include "dto/schedule/clientdaynote.h"
#include "roster/rosterlistitems.h"

#include <QHash>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace kv {

struct ScheduleConfigDTO;

/**
 * What the list's sections read of each row, side by side: the day part and the schedule they group
 * by and the order key they sort by, its last name ranked among the rows' distinct last names. Best
 * collected where the rows are made, while each row, its shift and its owner are in the cache: a large
 * day's rows and records are out of it again by the time the sections are made. The last names are
 * read in place and must live as long as the keys do.
 */
class RosterSectionKeys {
public:
    RosterSectionKeys() = default;
    /** The keys of `rows`, ready. */
    explicit RosterSectionKeys(const std::vector<RosterShiftViewModel> &rows);

    void reserve(std::size_t rows);
    /** The next row's keys; the rows are added in the order the sections are given them. */
    void add(const RosterShiftViewModel &row);
    [[nodiscard]] std::size_t size() const { return m_dayPart.size(); }

    /** Ranks the last names and points each order key at its row in `rows`, the rows added, in order. */
    void finish(const std::vector<RosterShiftViewModel> &rows);

    [[nodiscard]] std::int64_t dayPart(std::size_t row) const { return m_dayPart[row]; }
    [[nodiscard]] std::int64_t schedule(std::size_t row) const { return m_schedule[row]; }
    /** Valid after `finish`, while the rows are. */
    [[nodiscard]] const RosterShiftViewModel::OrderKey &order(std::size_t row) const { return m_order[row]; }

private:
    std::vector<std::int64_t> m_dayPart;
    std::vector<std::int64_t> m_schedule;
    std::vector<RosterShiftViewModel::OrderKey> m_order; ///< last names as positions in `m_names` until `finish`
    std::vector<QStringView> m_names;
    QHash<QStringView, int> m_indexOfName;
};

/**
 * The roster list: the day's notes (newest first) when there are any, then either the empty state
 * or, per day part by start, its schedules by name with their rows in row order. Rows whose day
 * part or schedule the configuration does not know are grouped under an unnamed day part or
 * schedule rather than dropped, so no shift of the day goes missing from the list. The sections
 * and items share `rows` rather than copy them.
 */
[[nodiscard]] std::vector<RosterListItem> createDataSource(const RosterRows &rows, const ScheduleConfigDTO &config,
    const std::optional<std::vector<ClientDayNotePtr>> &dayNotes, const EmptyListViewModel &emptyVM);
/** The same, with the keys of `rows` collected (not finished) as they were made; read afresh when they do not match. */
[[nodiscard]] std::vector<RosterListItem> createDataSource(const RosterRows &rows, const ScheduleConfigDTO &config,
    const std::optional<std::vector<ClientDayNotePtr>> &dayNotes, const EmptyListViewModel &emptyVM,
    RosterSectionKeys keys);

} // namespace kv
