#pragma once

namespace kv {

/** The display state of a trade. In memory only; only swappedPendingApproval carries a flag. */
struct ShiftTradeState {
    enum class Kind {
        swappedPendingApproval,
        releasedPendingPickup,
        releasedPendingApproval,
        swappedPendingAcceptance,
        swapRequest,
        pickedUpPendingApproval,
    };

    Kind kind{Kind::releasedPendingPickup};
    bool isIntitiator{false}; ///< whether the user started the swap; swappedPendingApproval only

    [[nodiscard]] static constexpr ShiftTradeState swappedPendingApproval(bool isIntitiator)
    {
        return {Kind::swappedPendingApproval, isIntitiator};
    }
    [[nodiscard]] static constexpr ShiftTradeState of(Kind kind) { return {kind, false}; }

    constexpr bool operator==(const ShiftTradeState &o) const
    {
        return kind == o.kind && (kind != Kind::swappedPendingApproval || isIntitiator == o.isIntitiator);
    }
};

} // namespace kv
