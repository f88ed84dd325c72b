#pragma once

#include "dto/coding/json.h"
#include "dto/schedule/edittopostedscheduledto.h"
#include "dto/schedule/righttorest.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace kv {

/** The rule sets of a special-pay template; an absent set means no such rule. Shared and fixed once built. */
struct SpecialPayRulesDTO {
    EditToPostedScheduleDTOPtr editToPostedSchedule{}; ///< null when absent
    RightToRestPtr rightToRest{}; ///< null when absent

    static const json::Fields<SpecialPayRulesDTO> &jsonFields();
};

using SpecialPayRulesDTOPtr = std::shared_ptr<const SpecialPayRulesDTO>;

} // namespace kv
