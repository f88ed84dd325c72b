#pragma once

#include "dto/coding/json.h"
#include "dto/rules/minorruleconfigdto.h"

#include <cstdint>

namespace kv {

/** One minor-labour rule of a store: an inclusive age range and its limits. */
struct MinorRuleDTO {
    std::int64_t id = 0;
    std::int64_t minorRuleId = 0;
    std::int64_t ageFrom = 0;
    std::int64_t ageTo = 0;
    MinorRuleConfigDTO config;

    static const json::Fields<MinorRuleDTO> &jsonFields();
};

} // namespace kv
