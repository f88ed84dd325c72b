#include "contactslist.h"

#include <algorithm>

namespace kv {

QString contactsFold(const QString &text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            folded.append(c);
    return folded.toCaseFolded();
}

std::vector<ContactDTO> contactsDisplayList(const std::vector<ContactDTO> &cards, const QString &search)
{
    const QString needle = contactsFold(search.trimmed());
    std::vector<std::pair<QString, const ContactDTO *>> keyed;
    for (const ContactDTO &card : cards) {
        QString key = contactsFold(card.displayText());
        if (needle.isEmpty() || key.contains(needle))
            keyed.emplace_back(std::move(key), &card);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<ContactDTO> shown;
    shown.reserve(keyed.size());
    for (const auto &entry : keyed)
        shown.push_back(*entry.second);
    return shown;
}

QString contactsSectionLetter(const ContactDTO &card)
{
    const QString folded = contactsFold(card.displayText().trimmed());
    if (folded.isEmpty() || !folded.front().isLetter() || folded.front().unicode() > 0x7f)
        return QStringLiteral("#");
    return QString(folded.front().toUpper());
}

} // namespace kv
