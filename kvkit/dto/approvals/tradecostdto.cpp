/*
 * Maps the cost of a trade to JSON with both figures required, through a table built once.
 */
#include "dto/approvals/tradecostdto.h"

namespace kv {

const json::Fields<TradeCostDTO> &TradeCostDTO::jsonFields()
{
    using T = TradeCostDTO;
    static const json::Fields<T> fields("TradeCostDTO",
        {
            json::required("pay", &T::pay),
            json::required("ovtHours", &T::ovtHours),
        });
    return fields;
}

} // namespace kv
