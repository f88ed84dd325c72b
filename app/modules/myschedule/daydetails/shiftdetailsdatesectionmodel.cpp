/*
 * Turns a flat list of entries into dated sections. groupBySection() gathers the entries by title,
 * the constructor sorts each group and takes its section date from the result, and the sections
 * are then sorted by that date. The same `now` goes to each section, so undated entries compare
 * alike throughout.
 */
#include "myschedule/daydetails/shiftdetailsdatesectionmodel.h"

#include <algorithm>

namespace kv {

ShiftDetailsDateSectionModel::ShiftDetailsDateSectionModel(QString title, std::vector<Entry> entries, Instant now)
    : sectionTitle(std::move(title)), sectionViewModels(std::move(entries))
{
    std::ranges::stable_sort(sectionViewModels,
        [now](const Entry &a, const Entry &b) { return a.dateSwapping.value_or(now) < b.dateSwapping.value_or(now); });
    // Relies on the sort above: only then is the front entry the earliest one.
    m_date = sectionViewModels.empty() ? now : sectionViewModels.front().dateSwapping.value_or(now);
}

std::vector<ShiftDetailsDateSectionModel> ShiftDetailsDateSectionModel::groupBySection(
    const std::vector<Entry> &entries, Instant now)
{
    // Titles in the order first met, each with its entries in input order.
    std::vector<std::pair<QString, std::vector<Entry>>> groups;
    for (const Entry &entry : entries) {
        auto group
            = std::ranges::find_if(groups, [&entry](const auto &g) { return g.first == entry.dateSwappingTitle; });
        if (group == groups.end())
            groups.emplace_back(entry.dateSwappingTitle, std::vector<Entry>{entry});
        else
            group->second.push_back(entry);
    }
    std::vector<ShiftDetailsDateSectionModel> sections;
    sections.reserve(groups.size());
    for (auto &[title, list] : groups)
        sections.emplace_back(title, std::move(list), now);
    // Stable, so sections with equal dates stay in the order their titles were first met.
    std::ranges::stable_sort(
        sections, [](const ShiftDetailsDateSectionModel &a, const ShiftDetailsDateSectionModel &b) {
            return a.dateSwapping() < b.dateSwapping();
        });
    return sections;
}

} // namespace kv
