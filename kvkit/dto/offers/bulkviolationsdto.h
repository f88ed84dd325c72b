#pragma once

#include "dto/coding/json.h"

namespace kv {

/**
 * The server's check whether taking a bulk-offered shift breaks the rest rule or causes overtime.
 * Fixed at construction: the answer is the server's, nothing downstream rewrites it.
 */
class BulkViolationsDTO {
public:
    BulkViolationsDTO(bool rtrViolated, bool overtimeViolated);

    /** Taking the shift would break the Right to Rest rule. */
    [[nodiscard]] bool rtrViolated() const { return m_rtrViolated; }
    [[nodiscard]] bool overtimeViolated() const { return m_overtimeViolated; }

    static const json::Fields<BulkViolationsDTO> &jsonFields();

private:
    template <class, class> friend struct json::Codec;
    BulkViolationsDTO() = default;

    bool m_rtrViolated = false;
    bool m_overtimeViolated = false;
};

} // namespace kv
