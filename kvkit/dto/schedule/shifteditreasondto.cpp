/*
 * Ties an edit reason's text, type and code to their JSON keys; only the code may be left out.
 */
#include "dto/schedule/shifteditreasondto.h"

namespace kv {

const json::Fields<ShiftEditReasonDTO> &ShiftEditReasonDTO::jsonFields()
{
    static const json::Fields<ShiftEditReasonDTO> fields("ShiftEditReasonDTO",
        {
            json::required("reason", &ShiftEditReasonDTO::reason),
            json::required("reasonType", &ShiftEditReasonDTO::reasonType),
            json::optional("reasonCode", &ShiftEditReasonDTO::reasonCode),
        });
    return fields;
}

} // namespace kv
