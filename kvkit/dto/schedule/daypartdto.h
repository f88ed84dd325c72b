#pragma once

#include "dto/coding/json.h"
#include "foundation/instant.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace kv {

/**
 * A named period of the store's business day with start and end times of day in the store's
 * zone; it may run past midnight. Shared and fixed once built: held as DayPartDTOPtr.
 */
struct DayPartDTO {
    std::int64_t dayPartID{};
    QString name{};
    std::int64_t type{};
    bool disabled{};
    bool updateable{};
    bool visible{};
    std::int64_t errorCode{};
    bool success{};
    std::int64_t clientID{};
    std::int64_t startTimeHour{};
    std::int64_t startTimeMinute{};
    std::int64_t endTimeHour{};
    std::int64_t endTimeMinute{};
    QString startTimeNormalized{};
    QString endTimeNormalized{};
    std::optional<QString> errorString{};

    // The start and end of the day part on a day of the store's calendar (named zone, or the
    // device zone when the name names no zone). A start inside a skipped hour moves to the end
    // of the gap; a repeated hour takes its first occurrence. Empty when no instant can be formed.

    /** The start on the store's current day. */
    [[nodiscard]] std::optional<Instant> startDate(const QString &timeZoneName) const;
    /** The start on the store day that holds `date`. */
    [[nodiscard]] std::optional<Instant> startDate(const QString &timeZoneName, Instant date) const;
    /** The end of the day part starting today: the next day when the end time is before the start time. */
    [[nodiscard]] std::optional<Instant> endDate(const QString &timeZoneName) const;
    /** The end of the day part starting on the day of `date`: the next day when the end is at or before the start. */
    [[nodiscard]] std::optional<Instant> endDate(const QString &timeZoneName, Instant date) const;

    /** Same store, id and name; the times are not compared. A null `other` is unequal. */
    [[nodiscard]] bool isEqual(const DayPartDTO *other) const;
    bool operator==(const DayPartDTO &other) const { return isEqual(&other); }

    static const json::Fields<DayPartDTO> &jsonFields();
};

using DayPartDTOPtr = std::shared_ptr<const DayPartDTO>;

} // namespace kv
