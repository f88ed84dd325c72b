#include "dto/schedule/specialpayrulesdto.h"

#include "dto/schedule/schedulecoding.h"

namespace kv {

const json::Fields<SpecialPayRulesDTO> &SpecialPayRulesDTO::jsonFields()
{
    static const json::Fields<SpecialPayRulesDTO> fields("SpecialPayRulesDTO",
        {
            schedulecoding::optionalShared("editToPostedSchedule", &SpecialPayRulesDTO::editToPostedSchedule),
            schedulecoding::optionalShared("rightToRest", &SpecialPayRulesDTO::rightToRest),
        });
    return fields;
}

} // namespace kv
