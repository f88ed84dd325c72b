/*
 * Ties the two rule sets to their JSON keys as optional shared records, so either, both or neither
 * may be present.
 */
#include "dto/schedule/specialpayrulesdto.h"

#include "dto/coding/fieldrules.h"

namespace kv {

const json::Fields<SpecialPayRulesDTO> &SpecialPayRulesDTO::jsonFields()
{
    static const json::Fields<SpecialPayRulesDTO> fields("SpecialPayRulesDTO",
        {
            json::optionalShared("editToPostedSchedule", &SpecialPayRulesDTO::editToPostedSchedule),
            json::optionalShared("rightToRest", &SpecialPayRulesDTO::rightToRest),
        });
    return fields;
}

} // namespace kv
