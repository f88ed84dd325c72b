#pragma once

#include "dto/coding/json.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace kv {

/** A named, ranked skill of the store. Shared and fixed once built (SkillDTOPtr). */
struct SkillDTO {
    QString name{};
    std::int64_t rank{};

    static const json::Fields<SkillDTO> &jsonFields();
};

using SkillDTOPtr = std::shared_ptr<const SkillDTO>;

} // namespace kv
