#include "kvindexpathdatamodel.h"

namespace kv {

const older::TarnleyEntryDTO &storeLogBase(const StoreLogItem &item)
{
    return std::visit([](const auto &entry) -> const older::TarnleyEntryDTO & { return entry; }, item);
}

older::TarnleyEntryDTO &storeLogBase(StoreLogItem &item)
{
    return std::visit([](auto &entry) -> older::TarnleyEntryDTO & { return entry; }, item);
}

KVIndexPathDataModel::KVIndexPathDataModel(std::vector<StoreLogItem> items, const SectionName &sectionName)
    : m_items(std::move(items))
{
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const QString title = sectionName ? sectionName(m_items[i]) : QString();
        if (m_sections.empty() || m_sections.back().title != title)
            m_sections.push_back({title, i, 0});
        ++m_sections.back().count;
    }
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
    if (path.row < 0 || path.row >= numberOfRowsInSection(path.section))
        return nullptr;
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
