/*
 * Ties the members of a trade target to their JSON keys, including the one member whose key has
 * another name.
 */
#include "dto/schedule/shifttradetargetdto.h"

namespace kv {

const json::Fields<ShiftTradeTargetDTO> &ShiftTradeTargetDTO::jsonFields()
{
    // The ids of a decision and its decider may be missing, but the decision itself is required:
    // "undecided" is the value 0 (none), not a left-out key. The key "targetType" fills the member
    // called type.
    static const json::Fields<ShiftTradeTargetDTO> fields("ShiftTradeTargetDTO",
        {
            json::required("id", &ShiftTradeTargetDTO::id),
            json::required("tradeId", &ShiftTradeTargetDTO::tradeId),
            json::required("targetId", &ShiftTradeTargetDTO::targetId),
            json::optional("decisionId", &ShiftTradeTargetDTO::decisionId),
            json::optional("deciderId", &ShiftTradeTargetDTO::deciderId),
            json::required("decision", &ShiftTradeTargetDTO::decision),
            json::required("targetType", &ShiftTradeTargetDTO::type).named("type"),
            json::required("accepted", &ShiftTradeTargetDTO::accepted),
            json::required("ownerId", &ShiftTradeTargetDTO::ownerId),
            json::required("clientId", &ShiftTradeTargetDTO::clientId),
            json::required("reason", &ShiftTradeTargetDTO::reason),
            json::required("timeStamp", &ShiftTradeTargetDTO::timeStamp),
        });
    return fields;
}

} // namespace kv
