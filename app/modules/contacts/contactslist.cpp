#include "contactslist.h"

#include <algorithm>

namespace kv {

std::vector<ContactDTO> contactsDisplayList(const std::vector<ContactDTO> &cards, const QString &search)
{
    const QString needle = search.normalized(QString::NormalizationForm_C);
    std::vector<std::pair<QList<uint>, const ContactDTO *>> keyed;
    for (const ContactDTO &card : cards) {
        const QString text = card.displayText().normalized(QString::NormalizationForm_C);
        if (needle.isEmpty() || text.contains(needle, Qt::CaseSensitive))
            keyed.emplace_back(text.toUcs4(), &card);
    }
    // Code points, not UTF-16 units: a character beyond the basic plane sorts after every one inside it.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<ContactDTO> shown;
    shown.reserve(keyed.size());
    for (const auto &entry : keyed)
        shown.push_back(*entry.second);
    return shown;
}

} // namespace kv
