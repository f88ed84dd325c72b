/*
 * Maps a predictability-pay amount to and from JSON, with amount, employee and adjustment time
 * declared required; the time stays plain text.
 */
#include "dto/pay/predictabilitypaydto.h"

namespace kv {

const json::Fields<PredictabilityPayDTO> &PredictabilityPayDTO::jsonFields()
{
    using T = PredictabilityPayDTO;
    static const json::Fields<T> fields("PredictabilityPayDTO",
        {
            json::required("amount", &T::amount),
            json::required("employeeId", &T::employeeId),
            json::required("adjustmentTime", &T::adjustmentTime),
        });
    return fields;
}

} // namespace kv
