#include "dto/offers/bulkviolationsdto.h"

namespace kv {

const json::Fields<BulkViolationsDTO> &BulkViolationsDTO::jsonFields()
{
    using T = BulkViolationsDTO;
    static const json::Fields<T> fields("BulkViolationsDTO",
        {
            json::required("rtrViolated", &T::rtrViolated),
            json::required("overtimeViolated", &T::overtimeViolated),
        });
    return fields;
}

} // namespace kv
