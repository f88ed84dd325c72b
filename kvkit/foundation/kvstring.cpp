/*
 * Treats an absent text and an empty one alike, converts between the two, and percent-encodes text
 * for URLs with URLSafeCharacters deciding what stays.
 */
#include "foundation/kvstring.h"

#include "foundation/percentencoding_p.h"

#include <string_view>

namespace kv {

bool URLSafeCharacters::contains(char32_t c) const
{
    // The percent sign is in the list, so text that is already encoded gets encoded again: %20
    // becomes %2520.
    static constexpr std::u32string_view excluded = U"!*'\"();:@&=+$,/?%#[] ";
    return excluded.find(c) == std::u32string_view::npos;
}

bool KVString::isEmpty(const std::optional<QString> &text)
{
    return !text || text->isEmpty();
}

QString KVString::nonNilString(const std::optional<QString> &text)
{
    return text.value_or(QString());
}

std::optional<QString> KVString::nilString(const std::optional<QString> &text)
{
    if (isEmpty(text))
        return std::nullopt;
    return text;
}

URLSafeCharacters KVString::URLSafeCharacterSet()
{
    return {};
}

QString URLEscapeEncodedString(const QString &text)
{
    const URLSafeCharacters safe;
    return detail::percentEncode(text, [&](char c) { return safe.contains(char32_t(c)); });
}

} // namespace kv
