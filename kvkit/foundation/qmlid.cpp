#include "foundation/qmlid.h"

namespace kv::qmlid {

std::optional<std::int64_t> parse(QStringView text)
{
    // Only what text() writes: an optional minus and digits, no blanks, no plus, no exponent.
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace() || text.front() == u'+')
        return std::nullopt;
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return std::int64_t(value);
}

} // namespace kv::qmlid
