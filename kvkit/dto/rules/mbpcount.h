#pragma once

#include "dto/coding/json.h"
#include "dto/rules/breaktype.h"
#include "foundation/instant.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace kv {

class ShiftBreakDTO;

/**
 * One line of a shift's meal-and-break plan: either a planned count (two 30-minute meals)
 * or a pause placed on the shift with a start and an end. A shared record fixed at construction.
 */
class MBPCount {
public:
    MBPCount(BreakType breakType, std::int64_t count, double length, bool shouldApplyToShift,
        std::optional<Instant> start, std::optional<Instant> end, QString timeZoneName);
    /** A placed pause from the server's pause; a start or end text that does not parse gives no date. */
    MBPCount(const ShiftBreakDTO &shiftBreak, QString timeZoneName);

    [[nodiscard]] const std::optional<Instant> &start() const { return m_start; }
    [[nodiscard]] const std::optional<Instant> &end() const { return m_end; }
    /** True for a placed pause with start and end, false for a planned count. */
    [[nodiscard]] bool shouldApplyToShift() const { return m_shouldApplyToShift; }
    [[nodiscard]] BreakType breakType() const { return m_breakType; }
    /** Pauses on this line; 0 for a placed pause. */
    [[nodiscard]] std::int64_t count() const { return m_count; }
    /** Minutes of each pause; 0 for a placed pause. */
    [[nodiscard]] double length() const { return m_length; }
    /** Store zone used to show the start and end. */
    [[nodiscard]] const QString &timeZoneName() const { return m_timeZoneName; }

    /** The start as a clock time ("h:mm a") in the record's zone; none without a start. */
    [[nodiscard]] std::optional<QString> startTime() const;
    /** The end as a clock time ("h:mm a") in the record's zone; none without an end. */
    [[nodiscard]] std::optional<QString> endTime() const;
    /** "Break - 9:00 AM - 9:15 AM" for a placed pause, "2 Meal(s) -- 30 min each" for a planned count. */
    [[nodiscard]] QString itemDisplayName() const;
    /** "9:00 AM - 9:15 AM" in the given zone for a placed pause, "30 minutes each" for a planned count. */
    [[nodiscard]] QString compactFormattedStr(const QString &timeZoneName) const;

    static const json::Fields<MBPCount> &jsonFields();

private:
    template <class, class> friend struct json::Codec;
    MBPCount() = default;

    std::optional<Instant> m_start;
    std::optional<Instant> m_end;
    bool m_shouldApplyToShift = false;
    BreakType m_breakType = BreakType::meal;
    std::int64_t m_count = 0;
    double m_length = 0;
    QString m_timeZoneName;
};

} // namespace kv
