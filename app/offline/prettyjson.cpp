/*
 * Lays JSON out again in one pass over its bytes, without parsing it: depth gives the indentation,
 * and two flags keep text inside strings apart from the structure around it.
 */
#include "offline/prettyjson.h"

namespace kv {

QByteArray prettyPrintedJSON(const QByteArray &compact)
{
    QByteArray out;
    out.reserve(compact.size() * 2);
    qsizetype depth = 0;
    bool inString = false;
    bool escaped = false;
    const auto newLine = [&out, &depth] {
        out += '\n';
        out += QByteArray(depth * 2, ' ');
    };
    for (qsizetype i = 0; i < compact.size(); ++i) {
        const char c = compact.at(i);
        if (inString) {
            out += c;
            // In "a\"b" the backslash sets escaped, so the quote after it is copied and does not
            // end the string.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            out += c;
            break;
        case '{':
        case '[': {
            const char close = c == '{' ? '}' : ']';
            // The extra step over the closer keeps depth unchanged for an empty pair.
            if (i + 1 < compact.size() && compact.at(i + 1) == close) {
                out += c;
                out += close;
                ++i;
                break;
            }
            out += c;
            ++depth;
            newLine();
            break;
        }
        case '}':
        case ']':
            // Lowered before the new line, so the closer is indented like the line that opened it.
            --depth;
            newLine();
            out += c;
            break;
        case ',':
            out += c;
            newLine();
            break;
        case ':':
            out += " : ";
            break;
        case ' ':
        case '\n':
        case '\r':
        case '\t':
            break; // the layout is ours
        default:
            out += c;
        }
    }
    return out;
}

} // namespace kv
