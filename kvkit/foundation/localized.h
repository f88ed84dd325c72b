#pragma once

#include <QString>

namespace kv {

/** The app's string table ("Localizable"): the text of a key, the key itself where no translation exists. */
[[nodiscard]] QString localized(const char *key);

} // namespace kv
