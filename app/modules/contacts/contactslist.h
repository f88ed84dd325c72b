#pragma once

#include "dto/contacts/contactdto.h"

#include <QString>

#include <vector>

namespace kv {

/**
 * The cards the list shows: those whose display text holds the search text as typed (not trimmed; case and
 * accents count, canonically equal forms match), sorted by their display text in plain code-point order after
 * canonical normalisation (capitals before small letters, an empty text first), equal texts in the order
 * received. The list has no sections: one order, the same for every store's language.
 */
[[nodiscard]] std::vector<ContactDTO> contactsDisplayList(const std::vector<ContactDTO> &cards, const QString &search);

} // namespace kv
