/*
 * Ties the notice condition's single member, a required number of days, to its JSON key.
 */
#include "dto/schedule/specialpayconditiondto.h"

namespace kv {

const json::Fields<SpecialPayConditionDTO> &SpecialPayConditionDTO::jsonFields()
{
    static const json::Fields<SpecialPayConditionDTO> fields("SpecialPayConditionDTO",
        {
            json::required("noticeDays", &SpecialPayConditionDTO::noticeDays),
        });
    return fields;
}

} // namespace kv
