/*
 * Stores a sectioned list as one flat vector of items plus sections that each record a title, a
 * first position and a count. The constructor groups the items by name and lays the groups end to
 * end, and the lookups turn a section and row into a flat position or back. At least one section
 * exists after either constructor.
 */
#include "kvindexpathdatamodel.h"

#include <algorithm>

namespace kv {

const older::TarnleyEntryDTO &storeLogBase(const StoreLogItem &item)
{
    // The explicit return type gives the visitor one common type for the three alternatives and
    // returns a reference to the stored entry, not a copy.
    return std::visit([](const auto &entry) -> const older::TarnleyEntryDTO & { return entry; }, item);
}

older::TarnleyEntryDTO &storeLogBase(StoreLogItem &item)
{
    return std::visit([](auto &entry) -> older::TarnleyEntryDTO & { return entry; }, item);
}

KVIndexPathDataModel::KVIndexPathDataModel() : m_sections{{QString(), 0, 0}}
{
}

KVIndexPathDataModel::KVIndexPathDataModel(std::vector<StoreLogItem> items, const SectionName &sectionName)
{
    // Sections in the order their names first come up; each keeps its items in list order.
    std::vector<QString> titles;
    std::vector<std::vector<StoreLogItem>> grouped;
    for (StoreLogItem &item : items) {
        // The name is taken before the item is moved away. Without a naming function, all items
        // share the empty title.
        const QString title = sectionName ? sectionName(item) : QString();
        const auto found = std::find(titles.begin(), titles.end(), title);
        if (found == titles.end()) {
            titles.push_back(title);
            grouped.emplace_back();
            grouped.back().push_back(std::move(item));
        } else {
            grouped[std::size_t(found - titles.begin())].push_back(std::move(item));
        }
    }
    for (std::size_t s = 0; s < grouped.size(); ++s) {
        // The first position is the flat size before this group is appended. Names A, B, A give A
        // first 0, count 2 and B first 2, count 1.
        m_sections.push_back({titles[s], m_items.size(), grouped[s].size()});
        for (StoreLogItem &item : grouped[s])
            m_items.push_back(std::move(item));
    }
    if (m_sections.empty())
        m_sections.push_back({QString(), 0, 0});
}

int KVIndexPathDataModel::numberOfRowsInSection(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return 0;
    return int(m_sections[std::size_t(section)].count);
}

QString KVIndexPathDataModel::sectionTitleForSection(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return {};
    return m_sections[std::size_t(section)].title;
}

const StoreLogItem *KVIndexPathDataModel::itemAtIndexPath(StoreLogIndexPath path) const
{
    // A bad section has zero rows, so this one test rejects it as well.
    if (path.row < 0 || path.row >= numberOfRowsInSection(path.section))
        return nullptr;
    // The pointer refers into the model's own storage and must not outlive it.
    return &m_items[m_sections[std::size_t(path.section)].first + std::size_t(path.row)];
}

std::optional<StoreLogIndexPath> KVIndexPathDataModel::indexPathForLogId(std::int64_t logId) const
{
    for (std::size_t s = 0; s < m_sections.size(); ++s)
        for (std::size_t r = 0; r < m_sections[s].count; ++r)
            if (storeLogBase(m_items[m_sections[s].first + r]).logId == logId)
                return StoreLogIndexPath{int(s), int(r)};
    return std::nullopt;
}

} // namespace kv
