#include "dto/offers/autotradedto.h"

namespace kv {

AutoTradeDTO::TradeType AutoTradeDTO::tradeType() const
{
    return pickup ? TradeType::pickup : TradeType::release;
}

QString AutoTradeDTO::dateStr() const
{
    if (!date || date->size() < 3)
        return {};
    const auto &d = *date;
    return QString::number(d[1]) + u'/' + QString::number(d[2]) + u'/' + QString::number(d[0]);
}

std::optional<AutoTradeDTO::TradeType> autoTradeTypeFromRawValue(std::int64_t rawValue)
{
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
    static const json::Fields<T> fields("AutoTradeDTO",
        {
            json::required("id", &T::id),
            json::optional("employeeId", &T::employeeId),
            json::optional("bufferHours", &T::bufferHours),
            json::optional("scheduleIds", &T::scheduleIds),
            json::optional("locationIds", &T::locationIds),
            json::optional("jobIds", &T::jobIds),
            json::optional("employeeIds", &T::employeeIds),
            json::optional("date", &T::date),
            json::required("pickup", &T::pickup),
            json::optional("clientShiftIDS", &T::clientShiftIDS),
        });
    return fields;
}

} // namespace kv
