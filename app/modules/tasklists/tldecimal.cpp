/*
 * Does decimal arithmetic on a sign, a string of digits and a power of ten, so 12.5 is held as
 * "125" with exponent -1. The helpers at the top do schoolbook sums on bare digit strings; the
 * operators work out signs and exponents, call those helpers and pass the raw outcome to the
 * constructor. The constructor runs normalize, which rounds to the digit limit, strips trailing
 * zeros and turns a value past the upper limit into not a number. Equality counts on that single
 * form.
 */
#include "tldecimal.h"

#include <QLocale>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace kv {

namespace {

// Magnitudes are digit strings without leading zeros ("0" for zero).

int tlDecimalCompare(const std::string &a, const std::string &b)
{
    // Length can decide only because neither string has leading zeros: "9" is below "10", though
    // plain text order says otherwise.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

std::string tlDecimalTrimmed(std::string digits)
{
    const auto first = digits.find_first_not_of('0');
    // Covers an empty string as well as one made up of zeros.
    if (first == std::string::npos)
        return "0";
    digits.erase(0, first);
    return digits;
}

std::string tlDecimalAdd(const std::string &a, const std::string &b)
{
    std::string sum;
    sum.reserve(std::max(a.size(), b.size()) + 1);
    int carry = 0;
    auto ia = a.rbegin();
    auto ib = b.rbegin();
    // A carry left after both strings are used up still needs its own digit: 95 + 7 gives 102.
    while (ia != a.rend() || ib != b.rend() || carry) {
        int digit = carry;
        if (ia != a.rend())
            digit += *ia++ - '0';
        if (ib != b.rend())
            digit += *ib++ - '0';
        sum.push_back(char('0' + digit % 10));
        carry = digit / 10;
    }
    std::reverse(sum.begin(), sum.end());
    return tlDecimalTrimmed(std::move(sum));
}

// a - b for a >= b.
std::string tlDecimalSubtract(const std::string &a, const std::string &b)
{
    std::string difference;
    difference.reserve(a.size());
    int borrow = 0;
    auto ib = b.rbegin();
    for (auto ia = a.rbegin(); ia != a.rend(); ++ia) {
        int digit = (*ia - '0') - borrow;
        if (ib != b.rend())
            digit -= *ib++ - '0';
        // For 100 - 1 the last two digits each borrow and become 9, the first becomes 0, and
        // trimming "099" leaves "99".
        borrow = digit < 0 ? 1 : 0;
        difference.push_back(char('0' + digit + 10 * borrow));
    }
    std::reverse(difference.begin(), difference.end());
    return tlDecimalTrimmed(std::move(difference));
}

std::string tlDecimalMultiply(const std::string &a, const std::string &b)
{
    // Two factors never need more places than their lengths added up. Columns are summed first and
    // carried afterwards: 12 × 34 collects 0, 3, 10, 8, and the carry turns that into 0408,
    // trimmed to 408.
    std::vector<int> product(a.size() + b.size(), 0);
    for (std::size_t i = a.size(); i-- > 0;) {
        for (std::size_t j = b.size(); j-- > 0;)
            product[i + j + 1] += (a[i] - '0') * (b[j] - '0');
    }
    for (std::size_t k = product.size(); k-- > 1;) {
        product[k - 1] += product[k] / 10;
        product[k] %= 10;
    }
    std::string digits;
    digits.reserve(product.size());
    for (const int digit : product)
        digits.push_back(char('0' + digit));
    return tlDecimalTrimmed(std::move(digits));
}

// The whole quotient of a ÷ b (b not zero), by long division.
std::string tlDecimalDivide(const std::string &a, const std::string &b)
{
    std::string quotient;
    std::string remainder = "0";
    // 175 ÷ 12 brings down 1, 7 and 5 in turn, giving the digits 0, 1 and 4 and so 14; the
    // remainder of 7 is dropped.
    for (const char next : a) {
        remainder = tlDecimalTrimmed(remainder + next);
        int digit = 0;
        // Runs at most nine times, because the remainder was below b before the new digit came
        // down. With b zero it would never end, which is why operator/ turns a zero divisor away
        // first.
        while (tlDecimalCompare(remainder, b) >= 0) {
            remainder = tlDecimalSubtract(remainder, b);
            ++digit;
        }
        quotient.push_back(char('0' + digit));
    }
    return tlDecimalTrimmed(std::move(quotient));
}

} // namespace

TLDecimal::TLDecimal() = default;

TLDecimal::TLDecimal(bool negative, std::string digits, int exponent)
    : m_negative(negative), m_digits(std::move(digits)), m_exponent(exponent)
{
    normalize();
}

TLDecimal TLDecimal::notANumber()
{
    // Built without normalize, so normalize itself can assign this value without calling itself
    // again.
    TLDecimal value;
    value.m_nan = true;
    return value;
}

TLDecimal TLDecimal::fromInteger(long long value)
{
    const bool negative = value < 0;
    // Through the unsigned type so that the smallest long long keeps its magnitude.
    const unsigned long long magnitude
        = negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    return {negative, std::to_string(magnitude), 0};
}

// Takes an optional minus, digits and at most one point; a plus sign, an exponent or a stray
// letter makes it not a number. "-0.050" collects "0050" with three fraction digits and ends as
// "5" with exponent -2.
TLDecimal TLDecimal::fromString(QStringView text)
{
    bool negative = false;
    if (text.startsWith(u'-')) {
        negative = true;
        text = text.mid(1);
    }
    std::string digits;
    int fractionDigits = 0;
    bool point = false;
    bool anyDigit = false;
    for (const QChar c : text) {
        if (c == u'.') {
            if (point)
                return notANumber();
            point = true;
        } else if (c >= u'0' && c <= u'9') {
            digits.push_back(char(c.unicode()));
            anyDigit = true;
            if (point)
                ++fractionDigits;
        } else {
            return notANumber();
        }
    }
    // Rejects an empty text, a lone minus and a lone point, while "5." and ".5" pass.
    if (!anyDigit)
        return notANumber();
    // Leading zeros may make the text long; only significant digits count against the range.
    return {negative, tlDecimalTrimmed(std::move(digits)), -fractionDigits};
}

TLDecimal TLDecimal::fromDouble(double value)
{
    if (!std::isfinite(value))
        return notANumber();
    // The 'f' format matters, as fromString would refuse the "e" of scientific notation. The
    // shortest form that reads back as the same double keeps 0.1 as 0.1 and not its long binary
    // expansion.
    return fromString(QString::number(value, 'f', QLocale::FloatingPointShortest));
}

void TLDecimal::normalize()
{
    if (m_nan)
        return;
    m_digits = tlDecimalTrimmed(std::move(m_digits));
    const auto dropDigits = [this](std::size_t count) {
        // Rounds half away from zero while dropping the last `count` digits.
        if (count == 0)
            return;
        // More digits to drop than there are means the value is below a tenth of the last kept
        // place, so it rounds to zero.
        if (count > m_digits.size()) {
            m_digits = "0";
            return;
        }
        // The first dropped digit alone decides. Dropping two digits from "12345" looks at the 4
        // and leaves "123"; dropping the only digit of "7" leaves nothing, which becomes "0" and
        // is then rounded up to "1".
        const bool roundUp = m_digits[m_digits.size() - count] >= '5';
        m_digits.resize(m_digits.size() - count);
        m_exponent += int(count);
        if (m_digits.empty())
            m_digits = "0";
        if (roundUp)
            m_digits = tlDecimalAdd(m_digits, "1");
    };
    if (m_digits.size() > std::size_t(significantDigits))
        dropDigits(m_digits.size() - significantDigits);
    if (m_digits.size() > std::size_t(significantDigits)) // 999…9 rounded up to 1000…0
        dropDigits(1);
    // A value too fine for the smallest exponent loses its last places, possibly all of them,
    // instead of becoming not a number.
    if (m_digits != "0" && m_exponent < minExponent)
        dropDigits(std::size_t(minExponent - m_exponent));
    // Zero gets one form, without sign or exponent, so that two zeros compare equal however they
    // came about.
    if (m_digits == "0") {
        m_negative = false;
        m_exponent = 0;
        return;
    }
    // Without this, 1.50 and 1.5 would differ in operator==. "1500" with exponent 0 becomes "15"
    // with exponent 2.
    while (m_digits.size() > 1 && m_digits.back() == '0') {
        m_digits.pop_back();
        ++m_exponent;
    }
    // The coefficient may take zeros back from the exponent until it has all its digits.
    if (m_exponent + int(m_digits.size()) - significantDigits > maxExponent)
        *this = notANumber();
}

TLDecimal TLDecimal::operator+(const TLDecimal &other) const
{
    if (m_nan || other.m_nan)
        return notANumber();
    // Both numbers are written in units of the smaller exponent before the digits are added: 1.5 +
    // 0.25 becomes 150 + 25 in hundredths, which is 175 and so 1.75.
    const int exponent = std::min(m_exponent, other.m_exponent);
    const std::string a = m_digits + std::string(std::size_t(m_exponent - exponent), '0');
    const std::string b = other.m_digits + std::string(std::size_t(other.m_exponent - exponent), '0');
    if (m_negative == other.m_negative)
        return {m_negative, tlDecimalAdd(a, b), exponent};
    if (tlDecimalCompare(a, b) >= 0)
        return {m_negative, tlDecimalSubtract(a, b), exponent};
    return {other.m_negative, tlDecimalSubtract(b, a), exponent};
}

TLDecimal TLDecimal::operator-(const TLDecimal &other) const
{
    if (other.m_nan)
        return notANumber();
    TLDecimal negated = other;
    // Keeps zero without a sign, as normalize does.
    negated.m_negative = !other.m_negative && !other.isZero();
    return *this + negated;
}

TLDecimal TLDecimal::operator*(const TLDecimal &other) const
{
    if (m_nan || other.m_nan)
        return notANumber();
    return {m_negative != other.m_negative, tlDecimalMultiply(m_digits, other.m_digits), m_exponent + other.m_exponent};
}

TLDecimal TLDecimal::operator/(const TLDecimal &other) const
{
    if (m_nan || other.m_nan || other.isZero())
        return notANumber();
    if (isZero())
        return {};
    // Enough quotient digits for the significant ones and the rounding digit.
    const int scale = std::max(0, significantDigits + 2 + int(other.m_digits.size()) - int(m_digits.size()));
    // The padding gives the quotient at least two digits more than are kept. Cutting off the
    // remainder cannot change the rounding, which looks only at the first dropped digit.
    const std::string dividend = m_digits + std::string(std::size_t(scale), '0');
    return {m_negative != other.m_negative, tlDecimalDivide(dividend, other.m_digits),
        m_exponent - other.m_exponent - scale};
}

// Squares the base once per binary digit of the exponent, so even a vast exponent takes at most 63
// rounds. For 3^5 the result goes 1, 3, 243 while the base goes 3, 9, 81. A power of 0 gives 1,
// also for a base of 0.
TLDecimal TLDecimal::power(long long exponent) const
{
    if (m_nan || exponent < 0)
        return notANumber();
    TLDecimal result = fromInteger(1);
    TLDecimal base = *this;
    while (exponent > 0) {
        if (exponent & 1)
            result = result * base;
        // Once no binary digit is left the base is not squared again; that unused square could
        // pass the upper limit and spoil a good result.
        exponent >>= 1;
        if (exponent > 0)
            base = base * base;
        if (result.m_nan || base.m_nan)
            return notANumber();
        // Zero can no longer change, and stopping here saves the remaining squarings.
        if (result.isZero())
            break;
    }
    return result;
}

std::optional<long long> TLDecimal::truncatedInteger() const
{
    if (m_nan)
        return std::nullopt;
    // Cuts toward zero: 12.7 is "127" with exponent -1 and gives 12, while 0.5 has no whole digit
    // and gives 0.
    std::string whole = m_digits;
    if (m_exponent >= 0)
        whole += std::string(std::size_t(m_exponent), '0');
    else if (std::size_t(-m_exponent) >= whole.size())
        return 0;
    else
        whole.resize(whole.size() - std::size_t(-m_exponent));
    // Nineteen digits always fit an unsigned long long, so std::stoull below cannot throw for
    // being out of range.
    if (whole.size() > 19)
        return std::nullopt;
    const unsigned long long magnitude = std::stoull(whole);
    if (magnitude > static_cast<unsigned long long>(LLONG_MAX))
        return std::nullopt;
    const auto value = static_cast<long long>(magnitude);
    return m_negative ? -value : value;
}

QString TLDecimal::toString() const
{
    if (m_nan)
        return QStringLiteral("NaN");
    std::string text;
    if (m_exponent >= 0) {
        text = m_digits + std::string(std::size_t(m_exponent), '0');
    } else {
        const auto fraction = std::size_t(-m_exponent);
        std::string digits = m_digits;
        // Pads so that one digit stays before the point: "5" with exponent -3 becomes "0005" and
        // prints as 0.005.
        if (digits.size() <= fraction)
            digits.insert(0, fraction - digits.size() + 1, '0');
        text = digits.substr(0, digits.size() - fraction) + '.' + digits.substr(digits.size() - fraction);
    }
    if (m_negative)
        text.insert(0, 1, '-');
    return QString::fromStdString(text);
}

double TLDecimal::toDouble() const
{
    if (m_nan)
        return std::nan("");
    return toString().toDouble();
}

bool TLDecimal::operator==(const TLDecimal &other) const
{
    // Two values that are not a number count as equal here, unlike with double.
    if (m_nan || other.m_nan)
        return m_nan == other.m_nan;
    return m_negative == other.m_negative && m_digits == other.m_digits && m_exponent == other.m_exponent;
}

} // namespace kv
