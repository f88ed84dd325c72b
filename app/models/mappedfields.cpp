#include "models/mappedfields.h"

#include <cmath>

namespace kv::older {

Instant MillisecondsDoubleCodec::decode(const json::Value &v, json::Decoder &d)
{
    return Instant::fromMilliseconds(d.readDouble(v));
}

void MillisecondsDoubleCodec::encode(const Instant &v, json::Writer &w)
{
    w.number(v.toUDate());
}

void MillisecondsDoubleCodec::describe(const Instant &v, QString &out, bool)
{
    json::describeInstant(v, out);
}

Instant WholeSecondsMillisecondsCodec::decode(const json::Value &v, json::Decoder &d)
{
    const std::uint64_t milliseconds = d.readUInt64(v);
    return Instant::fromSecondsSince1970(double(milliseconds / 1000));
}

void WholeSecondsMillisecondsCodec::encode(const Instant &v, json::Writer &w)
{
    const double milliseconds = std::trunc(v.secondsSince1970 * 1000.0);
    // Nothing before 1970 or past the unsigned range has an unsigned form: held at the ends.
    if (!(milliseconds > 0))
        w.unsignedInteger(0);
    else if (milliseconds >= 18446744073709551615.0)
        w.unsignedInteger(UINT64_MAX);
    else
        w.unsignedInteger(std::uint64_t(milliseconds));
}

void WholeSecondsMillisecondsCodec::describe(const Instant &v, QString &out, bool)
{
    json::describeInstant(v, out);
}

std::optional<Instant> NonZeroMillisecondsCodec::decode(const json::Value &v, json::Decoder &d)
{
    if (v.isNull())
        return std::nullopt;
    const double milliseconds = d.readDouble(v);
    if (milliseconds >= 0 && milliseconds < 1)
        return std::nullopt;
    return Instant::fromMilliseconds(milliseconds);
}

void NonZeroMillisecondsCodec::encode(const std::optional<Instant> &v, json::Writer &w)
{
    if (v)
        w.number(v->toUDate());
    else
        w.null();
}

void NonZeroMillisecondsCodec::describe(const std::optional<Instant> &v, QString &out, bool)
{
    if (v)
        json::describeInstant(*v, out);
    else
        out += QStringLiteral("nil");
}

} // namespace kv::older
