/*
 * Ties the two parts of a batch save to their JSON keys: the shifts are required, the edit reason
 * may be missing.
 */
#include "dto/schedule/shiftsbatchupdatedto.h"

#include "dto/coding/fieldrules.h"

namespace kv {

const json::Fields<ShiftsBatchUpdateDTO> &ShiftsBatchUpdateDTO::jsonFields()
{
    static const json::Fields<ShiftsBatchUpdateDTO> fields("ShiftsBatchUpdateDTO",
        {
            json::required("shifts", &ShiftsBatchUpdateDTO::shifts),
            json::optionalShared("editReason", &ShiftsBatchUpdateDTO::editReason),
        });
    return fields;
}

} // namespace kv
