#include "dto/account/accountcoding.h"

#include <limits>

namespace kv::accountcoding {

std::int16_t Int16Codec::decode(const json::Value &v, json::Decoder &d)
{
    const std::int64_t raw = d.readInt64(v);
    if (raw < std::numeric_limits<std::int16_t>::min() || raw > std::numeric_limits<std::int16_t>::max())
        d.dataCorrupted(QStringLiteral("Number %1 does not fit in Int16.").arg(raw));
    return static_cast<std::int16_t>(raw);
}

} // namespace kv::accountcoding
