#include "dto/schedule/righttorest.h"

#include "dto/schedule/schedulecoding.h"

namespace kv {

const json::Fields<RightToRest> &RightToRest::jsonFields()
{
    static const json::Fields<RightToRest> fields("RightToRest",
        {
            json::required("betweenHours", &RightToRest::betweenHours),
            schedulecoding::optionalShared("additionalPaymentRule", &RightToRest::additionalPaymentRule),
            json::required("earningCode", &RightToRest::earningCode),
        });
    return fields;
}

} // namespace kv
