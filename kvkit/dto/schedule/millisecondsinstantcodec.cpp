/*
 * Converts instants between JSON milliseconds and seconds since 1970; the optional form handles
 * null itself and passes the rest to the plain one.
 */
#include "dto/schedule/millisecondsinstantcodec.h"

#include <cmath>

namespace kv::schedulecoding {

Instant MillisecondsInstantCodec::decode(const json::Value &v, json::Decoder &d)
{
    if (!v.isNumber())
        d.typeMismatch("Number", v);
    return Instant::fromMilliseconds(v.doubleValue());
}

void MillisecondsInstantCodec::encode(const Instant &v, json::Writer &w)
{
    // Truncation drops the fraction on either side of zero: 1.2345 s is 1234.5 ms and gives 1234,
    // while -0.0015 s gives -1.
    const double ms = std::trunc(v.secondsSince1970 * 1000.0);
    // 2^63 is exactly representable; anything at or past it (or not a number) has no Int64 form.
    constexpr double limit = 9223372036854775808.0;
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. -2^63
    // itself fits and passes; 2^63 does not, and the cast below would be undefined for it.
    if (!(ms >= -limit && ms < limit))
        throw json::EncodingError(QStringLiteral("The instant does not fit in Int64 milliseconds."));
    w.integer(static_cast<std::int64_t>(ms));
}

void MillisecondsInstantCodec::describe(const Instant &v, QString &out, bool)
{
    json::describeInstant(v, out);
}

std::optional<Instant> OptionalMillisecondsInstantCodec::decode(const json::Value &v, json::Decoder &d)
{
    if (v.isNull())
        return std::nullopt;
    return MillisecondsInstantCodec::decode(v, d);
}

void OptionalMillisecondsInstantCodec::encode(const std::optional<Instant> &v, json::Writer &w)
{
    if (v)
        MillisecondsInstantCodec::encode(*v, w);
    else
        w.null();
}

void OptionalMillisecondsInstantCodec::describe(const std::optional<Instant> &v, QString &out, bool nested)
{
    if (v)
        MillisecondsInstantCodec::describe(*v, out, nested);
    else
        out += QStringLiteral("nil");
}

} // namespace kv::schedulecoding
