#pragma once

#include "dto/coding/json.h"

namespace kv {

/** The server's check whether taking a bulk-offered shift breaks the rest rule or causes overtime. */
struct BulkViolationsDTO {
    /** Taking the shift would break the Right to Rest rule. */
    bool rtrViolated = false;
    bool overtimeViolated = false;

    static const json::Fields<BulkViolationsDTO> &jsonFields();
};

} // namespace kv
