/*
 * Holds a server pause as it came and maps it to JSON. The start and end stay text here; MBPCount
 * parses them when it builds a display line.
 */
#include "dto/rules/shiftbreakdto.h"

namespace kv {

// Three of the four strings stand side by side, so a swapped type, start or end compiles
// unnoticed. breakType is the decoded kind, while type is separate, uninterpreted text.
ShiftBreakDTO::ShiftBreakDTO(std::int64_t id, std::int64_t shiftId, QString shiftWeekStart, BreakType breakType,
    QString type, QString start, QString end, std::int64_t clientId)
    : m_id(id)
    , m_shiftId(shiftId)
    , m_shiftWeekStart(std::move(shiftWeekStart))
    , m_breakType(breakType)
    , m_type(std::move(type))
    , m_start(std::move(start))
    , m_end(std::move(end))
    , m_clientId(clientId)
{
}

const json::Fields<ShiftBreakDTO> &ShiftBreakDTO::jsonFields()
{
    using T = ShiftBreakDTO;
    static const json::Fields<T> fields("ShiftBreakDTO",
        {
            json::required("id", &T::m_id),
            json::required("shiftId", &T::m_shiftId),
            json::required("shiftWeekStart", &T::m_shiftWeekStart),
            json::required("breakType", &T::m_breakType),
            json::required("type", &T::m_type),
            json::required("start", &T::m_start),
            json::required("end", &T::m_end),
            json::required("clientId", &T::m_clientId),
        });
    return fields;
}

} // namespace kv
