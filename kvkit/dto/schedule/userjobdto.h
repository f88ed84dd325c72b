#pragma once

#include "dto/coding/json.h"

#include <cstdint>
#include <optional>

namespace kv {

/** The assignment of one job to one employee. A plain value. */
struct UserJobDTO {
    std::int64_t employeeId{};
    std::int64_t jobId{}; ///< JobDTO::jobID
    std::optional<std::int64_t> skillLevel{};
    float payRate{};
    bool primary{};

    static const json::Fields<UserJobDTO> &jsonFields();
};

} // namespace kv
