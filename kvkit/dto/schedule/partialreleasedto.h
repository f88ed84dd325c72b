#pragma once

#include "dto/coding/json.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace kv {

/** The body of a partial release or of a release to a chosen coworker. A plain value, only encoded. */
struct PartialReleaseDTO {
    QString reason{};
    std::optional<std::int64_t> targetEmployeeId{};

    static const json::Fields<PartialReleaseDTO> &jsonFields();
};

} // namespace kv
