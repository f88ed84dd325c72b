#include "dto/rules/mbpcount.h"

namespace kv {

MBPCount::MBPCount(BreakType breakType, std::int64_t count, double length, bool shouldApplyToShift,
    std::optional<Instant> start, std::optional<Instant> end, QString timeZoneName)
    : m_start(start)
    , m_end(end)
    , m_shouldApplyToShift(shouldApplyToShift)
    , m_breakType(breakType)
    , m_count(count)
    , m_length(length)
    , m_timeZoneName(std::move(timeZoneName))
{
}

const json::Fields<MBPCount> &MBPCount::jsonFields()
{
    using T = MBPCount;
    static const json::Fields<T> fields("MBPCount",
        {
            json::optional("start", &T::m_start),
            json::optional("end", &T::m_end),
            json::required("shouldApplyToShift", &T::m_shouldApplyToShift),
            json::required("breakType", &T::m_breakType),
            json::required("count", &T::m_count),
            json::required("length", &T::m_length),
            json::required("timeZoneName", &T::m_timeZoneName),
        });
    return fields;
}

} // namespace kv
