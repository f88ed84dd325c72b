/*
 * Ties the members of a trade source to JSON keys of the same names, all listed as required.
 */
#include "dto/schedule/shifttradesourcedto.h"

namespace kv {

const json::Fields<ShiftTradeSourceDTO> &ShiftTradeSourceDTO::jsonFields()
{
    // A function-local static: it is initialized once, even when threads race on the first call,
    // and the returned reference stays valid until the program exits.
    static const json::Fields<ShiftTradeSourceDTO> fields("ShiftTradeSourceDTO",
        {
            json::required("id", &ShiftTradeSourceDTO::id),
            json::required("clientId", &ShiftTradeSourceDTO::clientId),
            json::required("ownerId", &ShiftTradeSourceDTO::ownerId),
            json::required("sourceId", &ShiftTradeSourceDTO::sourceId),
            json::required("tradeDurationMinutes", &ShiftTradeSourceDTO::tradeDurationMinutes),
            json::required("type", &ShiftTradeSourceDTO::type),
            json::required("reason", &ShiftTradeSourceDTO::reason),
            json::required("timeStamp", &ShiftTradeSourceDTO::timeStamp),
        });
    return fields;
}

} // namespace kv
