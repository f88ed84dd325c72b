/*
 * Formats exact decimal amounts as money text and builds the earnings records with their list id.
 * Formatting first rounds to whole hundredths as ASCII digits, then splits off the last two and
 * applies the locale's signs and digits. A record gets its id from its other fields, so both the
 * constructor and the JSON decoder must call buildId() after those are set.
 */
#include "dto/pay/estimatedpaydto.h"

#include "dto/account/decimal.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

/** The amount in hundredths as plain ASCII digits, rounded half to even, and its sign. */
QString hundredthsDigits(const Decimal &amount)
{
    const std::int64_t mantissa = amount.mantissa();
    const std::int64_t exponent = amount.exponent();
    // Negating as unsigned keeps the smallest 64-bit mantissa well defined; a signed negation
    // would overflow.
    const std::uint64_t magnitude
        = mantissa < 0 ? 0 - static_cast<std::uint64_t>(mantissa) : static_cast<std::uint64_t>(mantissa);
    // Nothing to round: mantissa 12 with exponent 0 becomes "1200", and with exponent -2 stays
    // "12".
    if (exponent >= -2) {
        QString digits = QString::number(magnitude);
        // Zero stays a single "0" whatever its exponent.
        if (magnitude != 0)
            digits += QString(qsizetype(exponent + 2), u'0');
        return digits;
    }
    // More than two fraction digits: drop the rest, rounding half to even. Beyond 19 dropped
    // digits the magnitude (< 10^19) is under half a unit, so the result is zero.
    const std::int64_t dropped = -exponent - 2;
    if (dropped > 19)
        return u"0"_s;
    // The largest divisor is 10^19, which still fits in 64 unsigned bits.
    std::uint64_t divisor = 1;
    for (std::int64_t i = 0; i < dropped; ++i)
        divisor *= 10;
    std::uint64_t quotient = magnitude / divisor;
    const std::uint64_t remainder = magnitude % divisor;
    const std::uint64_t rest = divisor - remainder;
    // A tie goes to the even neighbour: 12.345 has quotient 1234 and stays, while 12.355 has 1235
    // and becomes 1236.
    if (remainder > rest || (remainder == rest && (quotient & 1u)))
        ++quotient;
    return QString::number(quotient);
}

QString localDigits(const QString &asciiDigits, const QLocale &locale)
{
    const QString zero = locale.zeroDigit();
    // ASCII digits need no conversion.
    if (zero == u"0"_s)
        return asciiDigits;
    QString out;
    for (const QChar c : asciiDigits)
        out += locale.toString(c.unicode() - u'0');
    return out;
}

} // namespace

std::optional<QString> asMyPay(const Decimal &amount)
{
    // One formatter for the process: the locale of the first use stays.
    static const QLocale locale;
    QString digits = hundredthsDigits(amount);
    // Leaves at least one digit before the point: "5" becomes "005" and prints as 0.05.
    if (digits.size() < 3)
        digits.prepend(QString(3 - digits.size(), u'0'));
    // Tested after rounding, so -0.001 prints as 0.00 without a minus sign.
    const bool isZero = digits.count(u'0') == digits.size();
    QString text;
    if (amount.isNegative() && !isZero)
        text += locale.negativeSign();
    text += localDigits(digits.left(digits.size() - 2), locale);
    text += locale.decimalPoint();
    text += localDigits(digits.right(2), locale);
    return text;
}

EstimatedPayDTO::EstimatedPayDTO(std::int64_t amount, QString date, EstimatedPayType payType, bool isActual)
    : m_amount(amount), m_date(std::move(date)), m_payType(payType), m_isActual(isActual)
{
    buildId();
}

void EstimatedPayDTO::buildId()
{
    // For example "1250, 2024-03-09, REGULAR, true". Records equal in all four fields share one
    // id.
    m_id = QString::number(m_amount) + u", "_s + m_date + u", "_s + name(m_payType) + u", "_s
        + (m_isActual ? u"true"_s : u"false"_s);
}

const json::Fields<EstimatedPayDTO> &EstimatedPayDTO::jsonFields()
{
    using T = EstimatedPayDTO;
    // The id is declared local because it is derived from the four fields below it.
    static const json::Fields<T> fields("EstimatedPayDTO",
        {
            json::local("id", &T::m_id),
            json::required("amount", &T::m_amount),
            json::required("date", &T::m_date),
            json::required("payType", &T::m_payType),
            json::required("actual", &T::m_isActual).named("isActual"),
        });
    return fields;
}

} // namespace kv

namespace kv::json {

EstimatedPayDTO Codec<EstimatedPayDTO>::decode(const Value &v, Decoder &d)
{
    EstimatedPayDTO record;
    EstimatedPayDTO::jsonFields().decodeInto(record, v, d);
    // The table fills the members without the public constructor, so the id has to be built here,
    // after decodeInto(); otherwise it would stay empty.
    record.buildId();
    return record;
}

void Codec<EstimatedPayDTO>::encode(const EstimatedPayDTO &v, Writer &w)
{
    EstimatedPayDTO::jsonFields().encode(v, w);
}

void Codec<EstimatedPayDTO>::describe(const EstimatedPayDTO &v, QString &out, bool)
{
    EstimatedPayDTO::jsonFields().describeInline(v, out);
}

} // namespace kv::json
