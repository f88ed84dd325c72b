#pragma once

#include "foundation/instant.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

namespace kv {

/**
 * The incoming swap requests of one shift, grouped by the day of the shift each request offers: one
 * section per day title, the sections and the requests within them earliest first. A request whose
 * shift has no start counts as taking place now.
 */
struct ShiftDetailsDateSectionModel {
    /** One request as the sections see it; `index` says which. */
    struct Entry {
        std::optional<Instant> dateSwapping;
        QString dateSwappingTitle;
        std::size_t index = 0;
    };

    /** Keeps the entries sorted by date (stably; no date counts as `now`). */
    ShiftDetailsDateSectionModel(QString title, std::vector<Entry> entries, Instant now);

    QString sectionTitle;
    std::vector<Entry> sectionViewModels;

    /** Sections never share a title. */
    [[nodiscard]] const QString &id() const { return sectionTitle; }
    /** The first entry's date; `now` for an empty section or a first entry without one. */
    [[nodiscard]] Instant dateSwapping() const { return m_date; }

    /** One section per title, in the input's order within a title, earliest section first. */
    [[nodiscard]] static std::vector<ShiftDetailsDateSectionModel> groupBySection(
        const std::vector<Entry> &entries, Instant now);

private:
    Instant m_date;
};

} // namespace kv
