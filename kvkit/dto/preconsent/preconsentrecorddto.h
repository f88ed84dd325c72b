#pragma once

#include "dto/coding/json.h"

#include <cstdint>

namespace kv {

/** One employee who consented in advance to changes of the day's schedule. */
struct PreConsentRecordDTO {
    std::int64_t employeeId = 0;

    PreConsentRecordDTO() = default;
    explicit PreConsentRecordDTO(std::int64_t employeeId) : employeeId(employeeId) {}

    bool operator==(const PreConsentRecordDTO &) const = default;

    static const json::Fields<PreConsentRecordDTO> &jsonFields();
};

} // namespace kv
