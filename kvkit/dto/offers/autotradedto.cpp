/*
 * Builds auto pick-up and auto release rules, derives their kind and day text, and maps them to
 * JSON. The kind is not stored: it follows from the pickup flag, which is what travels on the
 * wire.
 */
#include "dto/offers/autotradedto.h"

#include <utility>

namespace kv {

// The lists are taken by value and moved in, so a caller passing temporaries pays for no copy of
// the vectors.
AutoTradeDTO::AutoTradeDTO(std::int64_t id, std::optional<std::int64_t> employeeId,
    std::optional<std::int64_t> bufferHours, Ids scheduleIds, Ids locationIds, Ids jobIds, Ids employeeIds, Ids date,
    bool pickup, Ids clientShiftIDS)
    : m_id(id)
    , m_employeeId(employeeId)
    , m_bufferHours(bufferHours)
    , m_scheduleIds(std::move(scheduleIds))
    , m_locationIds(std::move(locationIds))
    , m_jobIds(std::move(jobIds))
    , m_employeeIds(std::move(employeeIds))
    , m_date(std::move(date))
    , m_pickup(pickup)
    , m_clientShiftIDS(std::move(clientShiftIDS))
{
}

AutoTradeDTO::TradeType AutoTradeDTO::tradeType() const
{
    return m_pickup ? TradeType::pickup : TradeType::release;
}

QString AutoTradeDTO::dateStr() const
{
    // Guards the three index reads below; numbers after the third are ignored.
    if (!m_date || m_date->size() < 3)
        return {};
    const auto &d = *m_date;
    // The stored order is year, month, day, so {2024, 3, 9} gives "3/9/2024", without padding
    // zeros.
    return QString::number(d[1]) + u'/' + QString::number(d[2]) + u'/' + QString::number(d[0]);
}

std::optional<AutoTradeDTO::TradeType> autoTradeTypeFromRawValue(std::int64_t rawValue)
{
    // The raw numbers run opposite to the flag: pick-up is 0 here although its pickup flag is
    // true.
    switch (rawValue) {
    case 0:
        return AutoTradeDTO::TradeType::pickup;
    case 1:
        return AutoTradeDTO::TradeType::release;
    default:
        return std::nullopt;
    }
}

const json::Fields<AutoTradeDTO> &AutoTradeDTO::jsonFields()
{
    using T = AutoTradeDTO;
    // The member pointers name private fields, which works because this function belongs to the
    // class.
    static const json::Fields<T> fields("AutoTradeDTO",
        {
            json::required("id", &T::m_id),
            json::optional("employeeId", &T::m_employeeId),
            json::optional("bufferHours", &T::m_bufferHours),
            json::optional("scheduleIds", &T::m_scheduleIds),
            json::optional("locationIds", &T::m_locationIds),
            json::optional("jobIds", &T::m_jobIds),
            json::optional("employeeIds", &T::m_employeeIds),
            json::optional("date", &T::m_date),
            json::required("pickup", &T::m_pickup),
            json::optional("clientShiftIDS", &T::m_clientShiftIDS),
        });
    return fields;
}

} // namespace kv
