/*
 * Ties the release reason to JSON: the text is a required key, while the reason kind is marked
 * local and stays out of the body.
 */
#include "dto/schedule/shifttradereasondto.h"

namespace kv {

const json::Fields<ShiftTradeReasonDTO> &ShiftTradeReasonDTO::jsonFields()
{
    static const json::Fields<ShiftTradeReasonDTO> fields("ShiftTradeReasonDTO",
        {
            json::required("reason", &ShiftTradeReasonDTO::reason),
            json::local("reasonType", &ShiftTradeReasonDTO::reasonType),
        });
    return fields;
}

} // namespace kv
