#pragma once

#include "dto/coding/json.h"

#include <QString>

#include <cstdint>

namespace kv {

/** A coworker a shift may be released to; identified by `id`. A plain value, only decoded. */
struct ReleasePossibleEmployeeDTO {
    std::int64_t id{};
    QString fullName{};

    static const json::Fields<ReleasePossibleEmployeeDTO> &jsonFields();
};

} // namespace kv
