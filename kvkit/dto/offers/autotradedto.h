#pragma once

#include "dto/coding/json.h"

#include <QHashFunctions>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kv {

/** A standing auto pick-up or auto release rule of an employee; identified in lists by `id`. */
struct AutoTradeDTO {
    enum class TradeType : std::int64_t {
        pickup = 0,
        release = 1,
    };

    std::int64_t id = 0;
    std::optional<std::int64_t> employeeId;
    std::optional<std::int64_t> bufferHours;
    std::optional<std::vector<std::int64_t>> scheduleIds;
    std::optional<std::vector<std::int64_t>> locationIds;
    std::optional<std::vector<std::int64_t>> jobIds;
    std::optional<std::vector<std::int64_t>> employeeIds;
    /** The rule's day as year, month (1 to 12), day of month. */
    std::optional<std::vector<std::int64_t>> date;
    /** True for an auto pick-up rule, false for an auto release rule. */
    bool pickup = false;
    std::optional<std::vector<std::int64_t>> clientShiftIDS;

    [[nodiscard]] TradeType tradeType() const;
    /** The day as "M/d/yyyy"; empty when `date` is missing or holds fewer than three numbers. */
    [[nodiscard]] QString dateStr() const;

    static const json::Fields<AutoTradeDTO> &jsonFields();
};

/** 0 and 1 give a kind; any other number gives none. */
[[nodiscard]] std::optional<AutoTradeDTO::TradeType> autoTradeTypeFromRawValue(std::int64_t rawValue);

inline size_t qHash(AutoTradeDTO::TradeType value, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<qint64>(value), seed);
}

} // namespace kv
