/*
 * Writes a shift trade as one line of readable text. The public function appends the source and
 * target through their JSON codecs' describe(), then adds the type and state from two local
 * helpers that turn enum values into fixed names. Nothing here reads the text back.
 */
#include "dto/schedule/shifttradedto.h"

#include "dto/coding/json.h"

namespace kv {

namespace {

// The result points to a string literal, so it stays valid and must not be freed. The names are
// plain ASCII, which the QLatin1String wrapper at the call relies on.
const char *typeName(ShiftTradeType t)
{
    switch (t) {
    case ShiftTradeType::pickup:
        return "pickup";
    case ShiftTradeType::possiblePickup:
        return "possiblePickup";
    case ShiftTradeType::pendingApproval:
        return "pendingApproval";
    case ShiftTradeType::release:
        return "release";
    case ShiftTradeType::partialRelease:
        return "partialRelease";
    case ShiftTradeType::swapInitiator:
        return "swapInitiator";
    case ShiftTradeType::swapAcceptor:
        // The last case leaves the switch and uses the return below, so a value outside the enum
        // also gets a text.
        break;
    }
    return "swapAcceptor";
}

QString stateText(const ShiftTradeState &s)
{
    switch (s.kind) {
    case ShiftTradeState::Kind::swappedPendingApproval:
        // The flag is written for this kind only, matching operator==, which ignores it for the
        // others.
        return s.isIntitiator ? QStringLiteral("swappedPendingApproval(isIntitiator: true)")
                              : QStringLiteral("swappedPendingApproval(isIntitiator: false)");
    case ShiftTradeState::Kind::releasedPendingPickup:
        return QStringLiteral("releasedPendingPickup");
    case ShiftTradeState::Kind::releasedPendingApproval:
        return QStringLiteral("releasedPendingApproval");
    case ShiftTradeState::Kind::swappedPendingAcceptance:
        return QStringLiteral("swappedPendingAcceptance");
    case ShiftTradeState::Kind::swapRequest:
        return QStringLiteral("swapRequest");
    case ShiftTradeState::Kind::pickedUpPendingApproval:
        break;
    }
    return QStringLiteral("pickedUpPendingApproval");
}

} // namespace

void describeShiftTrade(const ShiftTradeDTO &trade, QString &out)
{
    // Appends to whatever out already holds; a caller wanting only this text passes an empty
    // string.
    out += QStringLiteral("ShiftTradeDTO(source: ");
    json::Codec<std::optional<ShiftTradeSourceDTO>>::describe(trade.source, out, true);
    out += QStringLiteral(", target: ");
    json::Codec<std::optional<ShiftTradeTargetDTO>>::describe(trade.target, out, true);
    out += QStringLiteral(", type: ");
    out += QLatin1String(typeName(trade.type));
    out += QStringLiteral(", state: ");
    // An absent state is written as nil: a trade with default type and no state ends in "type:
    // pickup, state: nil)".
    out += trade.state ? stateText(*trade.state) : QStringLiteral("nil");
    out += QLatin1Char(')');
}

} // namespace kv
