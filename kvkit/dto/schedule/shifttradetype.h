#pragma once

namespace kv {

/** What a trade is for the shift it is attached to. In memory only. */
enum class ShiftTradeType {
    pickup,
    possiblePickup,
    pendingApproval,
    release,
    partialRelease,
    swapInitiator,
    swapAcceptor,
};

} // namespace kv
