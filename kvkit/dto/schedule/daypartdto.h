#pragma once

#include "dto/coding/json.h"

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

    /** Same store, id and name; the times are not compared. A null `other` is unequal. */
    [[nodiscard]] bool isEqual(const DayPartDTO *other) const;
    bool operator==(const DayPartDTO &other) const { return isEqual(&other); }

    static const json::Fields<DayPartDTO> &jsonFields();
};

using DayPartDTOPtr = std::shared_ptr<const DayPartDTO>;

} // namespace kv
