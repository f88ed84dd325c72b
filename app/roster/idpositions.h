#pragma once

#include <QHash>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace kv {

/**
 * Positions by record id, the first one kept for each id. A store's ids mostly lie close together from a
 * small start: those below a bound are found in a table indexed by the id, which a large week's walks
 * read within a few pages, where a hash's buckets spread the same reads over memory. Other ids go in a
 * hash.
 */
class IdPositions {
public:
    static constexpr std::uint32_t none = std::numeric_limits<std::uint32_t>::max();

    /** `expected`: about how many ids there will be; the table stays within a few times that. */
    explicit IdPositions(std::size_t expected) : m_bound(std::int64_t(4 * expected + 4096)) {}

    [[nodiscard]] std::uint32_t find(std::int64_t id) const
    {
        if (id >= 0 && id < m_bound)
            return std::size_t(id) < m_table.size() ? m_table[std::size_t(id)] : none;
        const auto found = m_others.constFind(id);
        return found == m_others.cend() ? none : *found;
    }

    /** The position of `id`: the one it was given first, or `position` for an id not seen before. */
    std::uint32_t keepFirst(std::int64_t id, std::uint32_t position)
    {
        if (id >= 0 && id < m_bound) {
            if (std::size_t(id) >= m_table.size())
                m_table.resize(std::size_t(id) + 1, none);
            std::uint32_t &slot = m_table[std::size_t(id)];
            if (slot == none)
                slot = position;
            return slot;
        }
        const auto found = m_others.constFind(id);
        if (found != m_others.cend())
            return *found;
        m_others.insert(id, position);
        return position;
    }

private:
    std::int64_t m_bound;
    std::vector<std::uint32_t> m_table;
    QHash<std::int64_t, std::uint32_t> m_others;
};

} // namespace kv
