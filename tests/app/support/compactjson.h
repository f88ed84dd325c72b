#pragma once

#include <QByteArray>

namespace kv::test {

/** JSON text without the blanks and line breaks between its tokens, so a check can look for `"key":value`. */
[[nodiscard]] inline QByteArray compactJSONText(const QByteArray &text)
{
    QByteArray compact;
    compact.reserve(text.size());
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            compact += c;
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t')
            continue;
        if (c == '"')
            inString = true;
        compact += c;
    }
    return compact;
}

} // namespace kv::test
