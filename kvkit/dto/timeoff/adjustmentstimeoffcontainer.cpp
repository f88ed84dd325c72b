#include "dto/timeoff/adjustmentstimeoffcontainer.h"

namespace kv {

const json::Fields<AdjustmentsTimeOffContainer> &AdjustmentsTimeOffContainer::jsonFields()
{
    using T = AdjustmentsTimeOffContainer;
    static const json::Fields<T> fields("AdjustmentsTimeOffContainer",
        {
            json::required("deletedAdjustments", &T::deletedAdjustments),
            json::required("newAdjustments", &T::newAdjustments),
            json::required("modifiedAdjustments", &T::modifiedAdjustments),
        });
    return fields;
}

} // namespace kv
