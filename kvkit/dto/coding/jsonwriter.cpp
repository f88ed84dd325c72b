/*
 * Builds JSON text step by step in one byte buffer, placing commas from a stack of flags with one
 * flag for each open container. Values and keys first go through beforeValue(), which settles the
 * separator, and then append their own text. The caller keeps the order: a key is followed by one
 * value, and each begin call is matched by its end call. take() hands the text over and resets the
 * state.
 */
#include "dto/coding/json.h"

#include "dto/coding/numbertext_p.h"

#include <simdjson.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace kv::json {

using namespace Qt::StringLiterals;

namespace detail {

template <class F> std::size_t writeFloatingNumber(char *buf, std::size_t size, F v)
{
    if (v == 0 && std::signbit(v)) {
        // "-0" would read back as the integer 0.
        std::copy_n("-0.0", 4, buf);
        return 4;
    }
    auto res = std::to_chars(buf, buf + size, v);
    // The shortest form of a whole value may be a bare integer; outside the 64-bit integer range the
    // parser refuses those, so such values are written with an exponent.
    const bool bare = std::find_if(buf, res.ptr, [](char c) { return c == '.' || c == 'e'; }) == res.ptr;
    // Both limits are powers of two, so they are exact in float and double alike. 2^64 comes out
    // bare and is rewritten as 1.8446744073709552e+19; -2^63 still fits a signed integer, hence
    // the strict comparison.
    if (bare && (v >= F(18446744073709551616.0) || v < F(-9223372036854775808.0)))
        res = std::to_chars(buf, buf + size, v, std::chars_format::scientific);
    return std::size_t(res.ptr - buf);
}

std::size_t writeNumber(char *buf, std::size_t size, double v)
{
    return writeFloatingNumber(buf, size, v);
}

// Kept apart from the double overload so that the digits are the shortest for a float: 0.1f gives
// "0.1", while widened to double it would give "0.10000000149011612".
std::size_t writeNumber(char *buf, std::size_t size, float v)
{
    return writeFloatingNumber(buf, size, v);
}

} // namespace detail

namespace {

constexpr char hexDigits[] = "0123456789abcdef";

// Takes only ASCII: the last branch narrows to one byte, so callers send anything from 0x80 up
// elsewhere.
void appendEscapedAscii(QByteArray &out, char16_t c)
{
    switch (c) {
    case u'"':
        out += "\\\"";
        return;
    case u'\\':
        out += "\\\\";
        return;
    case u'\b':
        out += "\\b";
        return;
    case u'\f':
        out += "\\f";
        return;
    case u'\n':
        out += "\\n";
        return;
    case u'\r':
        out += "\\r";
        return;
    case u'\t':
        out += "\\t";
        return;
    default:
        break;
    }
    if (c < 0x20) {
        const char esc[] = {'\\', 'u', '0', '0', hexDigits[(c >> 4) & 0xF], hexDigits[c & 0xF]};
        out.append(esc, sizeof esc);
    } else {
        out += char(c);
    }
}

// Expects a code point that is no surrogate; string() sorts those out first. U+20AC takes the
// three-byte branch and gives E2 82 AC.
void appendUtf8(QByteArray &out, char32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

void appendQuotedUtf8(QByteArray &out, std::string_view utf8)
{
    // Checked before the opening quote, so a refused text adds none of its own bytes.
    if (!simdjson::validate_utf8(utf8.data(), utf8.size()))
        throw EncodingError(u"Unable to encode a string that is not valid UTF-8."_s);
    out += '"';
    // Bytes that need no escape are copied in runs, multi-byte sequences included. For a"b the run
    // "a" goes out, then the escaped quote, and the append after the loop writes "b".
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        out.append(utf8.data() + runStart, qsizetype(i - runStart));
        appendEscapedAscii(out, c);
        runStart = i + 1;
    }
    out.append(utf8.data() + runStart, qsizetype(utf8.size() - runStart));
    out += '"';
}

} // namespace

Writer::Writer()
{
    m_out.reserve(256);
}

Writer::~Writer() = default;

void Writer::beforeValue()
{
    // The value after a key takes no comma; the one between members was written when key() itself
    // came through here.
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    // The top flag is true until the innermost container gets its first entry. At top level the
    // stack is empty and no separator is written.
    if (!m_first.empty()) {
        if (!m_first.back())
            m_out += ',';
        m_first.back() = false;
    }
}

void Writer::beginObject()
{
    // Must run before the push, since the comma belongs to the enclosing container and not to the
    // new one.
    beforeValue();
    m_out += '{';
    m_first.push_back(true);
}

void Writer::endObject()
{
    m_out += '}';
    if (!m_first.empty())
        m_first.pop_back();
}

void Writer::beginArray()
{
    beforeValue();
    m_out += '[';
    m_first.push_back(true);
}

void Writer::endArray()
{
    m_out += ']';
    if (!m_first.empty())
        m_first.pop_back();
}

void Writer::key(std::string_view key)
{
    beforeValue();
    appendQuotedUtf8(m_out, key);
    m_out += ':';
    m_afterKey = true;
}

void Writer::null()
{
    beforeValue();
    m_out += "null";
}

void Writer::boolean(bool v)
{
    beforeValue();
    m_out += v ? "true" : "false";
}

void Writer::integer(std::int64_t v)
{
    beforeValue();
    // Enough for the longest value, the 20 characters of -9223372036854775808.
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    m_out.append(buf, res.ptr - buf);
}

void Writer::unsignedInteger(std::uint64_t v)
{
    beforeValue();
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    m_out.append(buf, res.ptr - buf);
}

void Writer::number(double v)
{
    // JSON has no text for these values. They are refused before beforeValue(), so a throw leaves
    // the buffer and flags as they were.
    if (std::isnan(v))
        throw EncodingError(u"Unable to encode Double.nan directly in JSON."_s);
    if (std::isinf(v))
        throw EncodingError(v < 0 ? u"Unable to encode -Double.infinity directly in JSON."_s
                                  : u"Unable to encode Double.infinity directly in JSON."_s);
    beforeValue();
    char buf[32];
    const auto length = detail::writeNumber(buf, sizeof buf, v);
    m_out.append(buf, qsizetype(length));
}

void Writer::string(const QString &v)
{
    beforeValue();
    m_out += '"';
    const char16_t *p = reinterpret_cast<const char16_t *>(v.constData());
    const char16_t *end = p + v.size();
    while (p < end) {
        const char16_t c = *p++;
        if (c < 0x80) {
            appendEscapedAscii(m_out, c);
        } else if (QChar::isHighSurrogate(c) && p < end && QChar::isLowSurrogate(*p)) {
            // Consumes the low half as well, so a pair gives one four-byte sequence; the p < end
            // test comes first so that a high half at the end does not read past the text.
            appendUtf8(m_out, QChar::surrogateToUcs4(c, *p++));
        } else if (QChar::isSurrogate(c)) {
            appendUtf8(m_out, 0xFFFD); // a lone surrogate cannot be written as UTF-8
        } else {
            appendUtf8(m_out, c);
        }
    }
    m_out += '"';
}

void Writer::string(std::string_view utf8)
{
    beforeValue();
    appendQuotedUtf8(m_out, utf8);
}

// Appends the text as given, without checking it; an empty one becomes null so that a key or comma
// is not left without a value.
void Writer::raw(QByteArrayView json)
{
    beforeValue();
    if (json.isEmpty())
        m_out += "null";
    else
        m_out.append(json);
}

QByteArray Writer::take()
{
    // Containers still open are forgotten, not closed, so the next text starts at top level.
    m_first.clear();
    m_afterKey = false;
    return std::exchange(m_out, QByteArray());
}

} // namespace kv::json
