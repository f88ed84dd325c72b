#pragma once

#include "dto/coding/json.h"

#include <QHashFunctions>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kv {

/**
 * A standing auto pick-up or auto release rule of an employee; identified in lists by `id`. Fixed
 * at construction: a rule is the server's or one the employee sends whole, never edited in place.
 */
class AutoTradeDTO {
public:
    enum class TradeType : std::int64_t {
        pickup = 0,
        release = 1,
    };

    using Ids = std::optional<std::vector<std::int64_t>>;

    AutoTradeDTO(std::int64_t id, std::optional<std::int64_t> employeeId, std::optional<std::int64_t> bufferHours,
        Ids scheduleIds, Ids locationIds, Ids jobIds, Ids employeeIds, Ids date, bool pickup, Ids clientShiftIDS);

    [[nodiscard]] std::int64_t id() const { return m_id; }
    [[nodiscard]] const std::optional<std::int64_t> &employeeId() const { return m_employeeId; }
    [[nodiscard]] const std::optional<std::int64_t> &bufferHours() const { return m_bufferHours; }
    [[nodiscard]] const Ids &scheduleIds() const { return m_scheduleIds; }
    [[nodiscard]] const Ids &locationIds() const { return m_locationIds; }
    [[nodiscard]] const Ids &jobIds() const { return m_jobIds; }
    [[nodiscard]] const Ids &employeeIds() const { return m_employeeIds; }
    /** The rule's day as year, month (1 to 12), day of month. */
    [[nodiscard]] const Ids &date() const { return m_date; }
    /** True for an auto pick-up rule, false for an auto release rule. */
    [[nodiscard]] bool pickup() const { return m_pickup; }
    [[nodiscard]] const Ids &clientShiftIDS() const { return m_clientShiftIDS; }

    [[nodiscard]] TradeType tradeType() const;
    /** The day as "M/d/yyyy"; empty when `date` is missing or holds fewer than three numbers. */
    [[nodiscard]] QString dateStr() const;

    static const json::Fields<AutoTradeDTO> &jsonFields();

private:
    template <class, class> friend struct json::Codec;
    AutoTradeDTO() = default;

    std::int64_t m_id = 0;
    std::optional<std::int64_t> m_employeeId;
    std::optional<std::int64_t> m_bufferHours;
    Ids m_scheduleIds;
    Ids m_locationIds;
    Ids m_jobIds;
    Ids m_employeeIds;
    Ids m_date;
    bool m_pickup = false;
    Ids m_clientShiftIDS;
};

/** 0 and 1 give a kind; any other number gives none. */
[[nodiscard]] std::optional<AutoTradeDTO::TradeType> autoTradeTypeFromRawValue(std::int64_t rawValue);

inline size_t qHash(AutoTradeDTO::TradeType value, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<qint64>(value), seed);
}

} // namespace kv
