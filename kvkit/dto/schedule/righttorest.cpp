/*
 * Binds the rest rule's hours, earning code and optional payment rule to JSON; a rule without the
 * payment part has a null additionalPaymentRule.
 */
#include "dto/schedule/righttorest.h"

#include "dto/coding/fieldrules.h"

namespace kv {

const json::Fields<RightToRest> &RightToRest::jsonFields()
{
    static const json::Fields<RightToRest> fields("RightToRest",
        {
            json::required("betweenHours", &RightToRest::betweenHours),
            json::optionalShared("additionalPaymentRule", &RightToRest::additionalPaymentRule),
            json::required("earningCode", &RightToRest::earningCode),
        });
    return fields;
}

} // namespace kv
