#pragma once

#include <QString>

namespace kv {

/** The app's string-table text for an English key; the key itself when the table has no entry. */
[[nodiscard]] QString localizedText(const char *englishKey);

} // namespace kv
