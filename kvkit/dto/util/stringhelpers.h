#pragma once

// Small text, byte and flag helpers shared by the data types and the session.

#include <QByteArray>
#include <QString>

#include <optional>

namespace kv {

/** A store setting read as a flag: "true", "yes" or "1" after trimming, any letter case. */
[[nodiscard]] bool parseBoolSetting(const QString &text);

/** No value for the empty text; anything else (blanks included) unchanged. */
[[nodiscard]] std::optional<QString> nilIfEmpty(const QString &text);

/** True when the text parses as a URL that has both a scheme and a host. */
[[nodiscard]] bool canBeRepresentedAsUrl(const QString &text);

/** True when the whole text looks like an e-mail address; false when there is none. */
[[nodiscard]] bool isValid(const std::optional<QString> &email);

/** Each byte as two lower-case hexadecimal digits, without separators. */
[[nodiscard]] QString hexSting(const QByteArray &data);
/** The same as hexSting(), under the name the older code uses. */
[[nodiscard]] QString hexString(const QByteArray &data);

/** "true" or "false". */
[[nodiscard]] QString stringForm(bool value);

} // namespace kv
