#pragma once

#include "dto/contacts/contactdto.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kv {

/** The text a card is sorted and searched by, without case and without accents. */
[[nodiscard]] QString contactsFold(const QString &text);

/**
 * The cards the list shows: those whose display text holds the search text (trimmed; case and accents
 * ignored), sorted by their display text the same way, cards of equal texts in the order received.
 */
[[nodiscard]] std::vector<ContactDTO> contactsDisplayList(const std::vector<ContactDTO> &cards, const QString &search);

/** The index letter of a card: the first letter of its display text without accent, "#" for anything else. */
[[nodiscard]] QString contactsSectionLetter(const ContactDTO &card);

} // namespace kv
