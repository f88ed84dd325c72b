#pragma once

#include "dto/coding/json.h"
#include "dto/rules/breaktype.h"

#include <QString>

#include <cstdint>

namespace kv {

/** A pause the server placed on a shift; a shared record fixed at construction. */
class ShiftBreakDTO {
public:
    ShiftBreakDTO(std::int64_t id, std::int64_t shiftId, QString shiftWeekStart, BreakType breakType, QString type,
        QString start, QString end, std::int64_t clientId);

    [[nodiscard]] std::int64_t id() const { return m_id; }
    /** The numeric id of the shift the pause lies on. */
    [[nodiscard]] std::int64_t shiftId() const { return m_shiftId; }
    [[nodiscard]] const QString &shiftWeekStart() const { return m_shiftWeekStart; }
    [[nodiscard]] BreakType breakType() const { return m_breakType; }
    [[nodiscard]] const QString &type() const { return m_type; }
    /** ISO-8601 date-time with milliseconds and offset, as sent. */
    [[nodiscard]] const QString &start() const { return m_start; }
    [[nodiscard]] const QString &end() const { return m_end; }
    [[nodiscard]] std::int64_t clientId() const { return m_clientId; }

    static const json::Fields<ShiftBreakDTO> &jsonFields();

private:
    template <class, class> friend struct json::Codec;
    ShiftBreakDTO() = default;

    std::int64_t m_id = 0;
    std::int64_t m_shiftId = 0;
    QString m_shiftWeekStart;
    BreakType m_breakType = BreakType::meal;
    QString m_type;
    QString m_start;
    QString m_end;
    std::int64_t m_clientId = 0;
};

} // namespace kv
