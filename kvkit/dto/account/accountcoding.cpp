/*
 * Checks the range of 16-bit integers on reading and chooses the integer or floating form when
 * writing doubles.
 */
#include "dto/account/accountcoding.h"

#include <cmath>
#include <limits>

namespace kv::accountcoding {

std::int16_t Int16Codec::decode(const json::Value &v, json::Decoder &d)
{
    const std::int64_t raw = d.readInt64(v);
    // Checked on the 64-bit value, because the cast alone would turn 40000 into -25536.
    if (raw < std::numeric_limits<std::int16_t>::min() || raw > std::numeric_limits<std::int16_t>::max())
        d.dataCorrupted(QStringLiteral("Number %1 does not fit in Int16.").arg(raw));
    return static_cast<std::int16_t>(raw);
}

void WholeNumberCodec::encode(const double &v, json::Writer &w)
{
    // Whole values within 2^53 are exact as 64-bit integers.
    constexpr double exactLimit = 9007199254740992.0;
    if (std::isfinite(v) && std::trunc(v) == v && std::fabs(v) <= exactLimit)
        w.integer(static_cast<std::int64_t>(v));
    else
        w.number(v);
}

} // namespace kv::accountcoding
