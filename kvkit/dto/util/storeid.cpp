/*
 * Turns text and JSON into store ids without passing through a double. The JSON codec reads
 * numbers directly and sends strings through fromText(), so both routes accept zero and refuse
 * negative values.
 */
#include "dto/util/storeidcoding.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace kv {

std::optional<StoreId> StoreId::fromText(QStringView text)
{
    const QStringView digits = text.trimmed();
    if (digits.isEmpty())
        return std::nullopt;
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    for (const QChar c : digits) {
        // Only ASCII digits: no sign, no exponent, no locale's group separators or other scripts' digits.
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c.unicode() - u'0';
        // Tests before multiplying, since signed overflow is undefined. With 922337203685477580
        // read so far, a next digit 7 gives exactly the 64-bit maximum, while 8 lowers the bound
        // to 922337203685477579 and is refused.
        if (value > (limit - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return StoreId(value);
}

namespace json {

StoreId Codec<StoreId>::decode(const Value &v, Decoder &d)
{
    if (v.isNumber()) {
        const std::int64_t number = d.readInt64(v);
        if (number < 0)
            d.dataCorrupted(u"<"_s + QString::number(number) + u"> is not a store id."_s);
        return StoreId(number);
    }
    if (v.kind() != Kind::string)
        d.typeMismatch("Int64 or String", v);
    const QString text = d.readString(v);
    const auto id = StoreId::fromText(text);
    if (!id)
        d.dataCorrupted(u"<"_s + text + u"> is not a store id."_s);
    // Dereferencing relies on dataCorrupted() not returning when the text gave no id.
    return *id;
}

} // namespace json

} // namespace kv
