#pragma once

#include <QString>

#include <optional>

namespace kv {

/** The characters URLEscapeEncodedString leaves as they are: all but ! * ' " ( ) ; : @ & = + $ , / ? % # [ ] and the space. */
struct URLSafeCharacters {
    [[nodiscard]] bool contains(char32_t c) const;
};

/** Text helpers of the older task lists; an absent text is std::nullopt. */
class KVString {
public:
    KVString() = delete;

    [[nodiscard]] static bool isEmpty(const std::optional<QString> &text);
    [[nodiscard]] static QString nonNilString(const std::optional<QString> &text);
    [[nodiscard]] static std::optional<QString> nilString(const std::optional<QString> &text);
    [[nodiscard]] static URLSafeCharacters URLSafeCharacterSet();
};

/** Percent-encodes every character outside URLSafeCharacterSet; characters outside ASCII always, as UTF-8 bytes. */
[[nodiscard]] QString URLEscapeEncodedString(const QString &text);

} // namespace kv
