/*
 * Builds the pair of rest-rule and overtime flags and maps it to JSON, with both flags declared
 * required. The two are independent, so both can be true at once.
 */
#include "dto/offers/bulkviolationsdto.h"

namespace kv {

BulkViolationsDTO::BulkViolationsDTO(bool rtrViolated, bool overtimeViolated)
    : m_rtrViolated(rtrViolated), m_overtimeViolated(overtimeViolated)
{
}

const json::Fields<BulkViolationsDTO> &BulkViolationsDTO::jsonFields()
{
    using T = BulkViolationsDTO;
    static const json::Fields<T> fields("BulkViolationsDTO",
        {
            json::required("rtrViolated", &T::m_rtrViolated),
            json::required("overtimeViolated", &T::m_overtimeViolated),
        });
    return fields;
}

} // namespace kv
