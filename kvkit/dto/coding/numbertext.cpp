/*
 * Turns floating-point values into text of one fixed style, and reads numbers only from texts that
 * are a number from end to end. Formatting takes the shortest round-trip digits from std::to_chars
 * and lays them out again. The floating-point readers go through strtod_l and strtof_l with a "C"
 * locale, so the process locale has no say, while the integer readers add up digits with overflow
 * checks. A text that is refused gives an empty optional.
 */
#include "dto/coding/numbertext_p.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <system_error>

namespace kv::json::detail {

namespace {

// Lays out the digits of the shortest scientific form: plain decimals for magnitudes between
// 1e-4 and the largest exactly counted integer of the type, exponent notation outside.
template <class F> std::string layoutShortest(F v, F plainLimit)
{
    if (std::isnan(v))
        return "nan";
    if (std::isinf(v))
        return v < 0 ? "-inf" : "inf";
    if (v == 0)
        return std::signbit(v) ? "-0.0" : "0.0";

    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    const std::string_view sci(buf, std::size_t(res.ptr - buf));

    std::string out;
    std::size_t pos = 0;
    if (sci[0] == '-') {
        out += '-';
        pos = 1;
    }
    // Separates digits from exponent: 1234.5 arrives as "1.2345e+03" and leaves digits "12345" and
    // exponent 3.
    const std::size_t ePos = sci.find('e');
    std::string digits;
    for (std::size_t i = pos; i < ePos; ++i)
        if (sci[i] != '.')
            digits += sci[i];
    int exponent = 0;
    // std::from_chars accepts a minus sign but no plus sign, so the plus is stepped over.
    std::from_chars(sci.data() + ePos + 1 + (sci[ePos + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);

    const F magnitude = std::fabs(v);
    if (magnitude >= F(1e-4) && magnitude < plainLimit) {
        if (exponent >= 0) {
            const auto intDigits = std::size_t(exponent) + 1;
            // Fewer digits than integer places are filled up with zeros: 1500 has digits "15" and
            // four places, giving "1500.0".
            if (digits.size() <= intDigits) {
                out += digits;
                out.append(intDigits - digits.size(), '0');
                out += ".0";
            } else {
                out.append(digits, 0, intDigits);
                out += '.';
                out.append(digits, intDigits);
            }
        } else {
            // The zeros after the point are one fewer than the negative exponent: 0.00025 has
            // exponent -4, so three zeros precede "25".
            out += "0.";
            out.append(std::size_t(-exponent - 1), '0');
            out += digits;
        }
        return out;
    }

    out += digits[0];
    if (digits.size() > 1) {
        out += '.';
        out.append(digits, 1);
    }
    out += 'e';
    out += exponent < 0 ? '-' : '+';
    const int absExp = exponent < 0 ? -exponent : exponent;
    // Pads the exponent to two digits, as in "2.5e-07"; three-digit exponents stay as they are.
    if (absExp < 10)
        out += '0';
    out += std::to_string(absExp);
    return out;
}

locale_t cLocale()
{
    // Created once on first use and kept for the life of the process, as each parse needs it.
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return loc;
}

// Needs a non-empty text, which parseWhole() checks first. strtod skips leading white space by
// itself, so it has to be caught here.
bool startsWithSpace(std::string_view text)
{
    switch (text.front()) {
    case ' ':
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
        return true;
    default:
        return false;
    }
}

// Accepts what the given C function accepts, including "inf", "nan" and hexadecimal forms. The
// range error is not looked at, so "1e999" gives infinity.
template <class F, class Fn> std::optional<F> parseWhole(std::string_view text, Fn parse)
{
    if (text.empty() || startsWithSpace(text))
        return std::nullopt;
    // strtod needs a terminated buffer; a NUL inside the text leaves it unread and fails below.
    const std::string copy(text);
    char *end = nullptr;
    const F v = parse(copy.c_str(), &end, cLocale());
    // The parser must stop exactly at the end: for "12x" it stops after two characters, and the
    // text is refused.
    if (end != copy.c_str() + copy.size())
        return std::nullopt;
    return v;
}

// Splits an optional sign off the digits; empty when the rest is not one or more ASCII digits.
std::optional<std::string_view> signedDigits(std::string_view text, bool &negative)
{
    negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9')
            return std::nullopt;
    return text;
}

} // namespace

std::string shortestText(double v)
{
    return layoutShortest<double>(v, 9007199254740992.0); // 2^53
}

std::string shortestText(float v)
{
    return layoutShortest<float>(v, 16777216.0f); // 2^24
}

std::optional<double> parseCDouble(std::string_view text)
{
    return parseWhole<double>(text, [](const char *s, char **end, locale_t loc) { return strtod_l(s, end, loc); });
}

std::optional<float> parseCFloat(std::string_view text)
{
    // Rounds straight to float; going through double first could round twice and end on a
    // neighbouring value.
    return parseWhole<float>(text, [](const char *s, char **end, locale_t loc) { return strtof_l(s, end, loc); });
}

std::optional<std::int64_t> parseStrictInt64(std::string_view text)
{
    bool negative = false;
    const auto digits = signedDigits(text, negative);
    if (!digits)
        return std::nullopt;
    // Accumulate as a negative number so that the minimum fits.
    std::int64_t acc = 0;
    for (char c : *digits) {
        // "128" runs through -1, -12 and -128; a step that leaves the range ends the parse.
        if (__builtin_mul_overflow(acc, 10, &acc) || __builtin_sub_overflow(acc, c - '0', &acc))
            return std::nullopt;
    }
    if (negative)
        return acc;
    // The minimum has no positive counterpart: "9223372036854775808" ends here, while the same
    // digits with a minus sign were returned above.
    if (acc == std::numeric_limits<std::int64_t>::min())
        return std::nullopt;
    return -acc;
}

std::optional<std::uint64_t> parseStrictUInt64(std::string_view text)
{
    bool negative = false;
    const auto digits = signedDigits(text, negative);
    if (!digits)
        return std::nullopt;
    std::uint64_t acc = 0;
    for (char c : *digits) {
        if (__builtin_mul_overflow(acc, 10u, &acc) || __builtin_add_overflow(acc, std::uint64_t(c - '0'), &acc))
            return std::nullopt;
    }
    // "-0" reads as 0, but "-5" has no unsigned value.
    if (negative && acc != 0)
        return std::nullopt;
    return acc;
}

} // namespace kv::json::detail
