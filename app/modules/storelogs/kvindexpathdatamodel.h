#pragma once

#include "models/storelogjournals.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace kv {

/**
 * One row of a store-log list: an entry of either journal, or a plain entry of the model's own making (a
 * day placeholder carries only its day; the empty-list marker carries nothing). The kind decides where a
 * write goes: a plain entry goes nowhere.
 */
using StoreLogItem = std::variant<older::TarnleyEntryDTO, older::DailyLogEntryDTO, older::StaffJournalEntryDTO>;

[[nodiscard]] const older::TarnleyEntryDTO &storeLogBase(const StoreLogItem &item);
[[nodiscard]] older::TarnleyEntryDTO &storeLogBase(StoreLogItem &item);

/** A row and section of a sectioned list. */
struct StoreLogIndexPath {
    int section = 0;
    int row = 0;

    bool operator==(const StoreLogIndexPath &) const = default;
};

/**
 * A list cut into sections by a name per item: the sections in the order their names first come up, each
 * holding its items in list order (an item whose name came up before joins that earlier section). Items
 * without a name share one section without a title. The store-log lists are sorted by day, so there is one
 * section per day. An empty list is one section without rows.
 */
class KVIndexPathDataModel {
public:
    using SectionName = std::function<QString(const StoreLogItem &)>;

    KVIndexPathDataModel();
    KVIndexPathDataModel(std::vector<StoreLogItem> items, const SectionName &sectionName);

    [[nodiscard]] int numberOfSections() const { return int(m_sections.size()); }
    [[nodiscard]] int numberOfRowsInSection(int section) const;
    [[nodiscard]] QString sectionTitleForSection(int section) const;
    /** None for a path outside the list. */
    [[nodiscard]] const StoreLogItem *itemAtIndexPath(StoreLogIndexPath path) const;
    /** The items in section and row order. */
    [[nodiscard]] const std::vector<StoreLogItem> &items() const { return m_items; }
    /** The path of the first item with that entry id. */
    [[nodiscard]] std::optional<StoreLogIndexPath> indexPathForLogId(std::int64_t logId) const;

private:
    struct Section {
        QString title;
        std::size_t first = 0;
        std::size_t count = 0;
    };

    std::vector<StoreLogItem> m_items;
    std::vector<Section> m_sections;
};

} // namespace kv
