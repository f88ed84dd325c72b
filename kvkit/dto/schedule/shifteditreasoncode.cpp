/*
 * Builds the field table that ties each member of a predefined edit reason to its JSON key.
 */
#include "dto/schedule/shifteditreasoncode.h"

namespace kv {

const json::Fields<ShiftEditReasonCode> &ShiftEditReasonCode::jsonFields()
{
    // Built on the first call and reused after that. The description is the only entry whose key
    // differs from its member name, so named() adds the member's own name.
    static const json::Fields<ShiftEditReasonCode> fields("ShiftEditReasonCode",
        {
            json::required("id", &ShiftEditReasonCode::id),
            json::required("companyId", &ShiftEditReasonCode::companyId),
            json::required("reasonCode", &ShiftEditReasonCode::reasonCode),
            json::required("reasonType", &ShiftEditReasonCode::reasonType),
            json::optional("description", &ShiftEditReasonCode::codeDescription).named("codeDescription"),
            json::required("lastEditedBy", &ShiftEditReasonCode::lastEditedBy),
        });
    return fields;
}

} // namespace kv
