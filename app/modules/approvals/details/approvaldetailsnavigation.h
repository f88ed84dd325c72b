#pragma once

#include <cstdint>

namespace kv {

/**
 * Where the detail screens of trades and availability changes go after a tap: the deny-reason screens,
 * back to the inbox, and the inbox's reload after a decision. The approvals coordinator answers it.
 */
class ApprovalDetailsNavigation {
public:
    virtual ~ApprovalDetailsNavigation();

    /** The reason screen of a swap or of one pick-up, modal over the split. */
    virtual void showDenyApprovalReasonView(std::int64_t tradeId, std::int64_t employeeId) = 0;
    /** The reason screen of an availability change. */
    virtual void showDenyVxqAvailabilityReasonView(std::int64_t availabilityId, bool isPad) = 0;
    /** A tablet's detail column shows its placeholder again; a phone goes back to the inbox. */
    virtual void dismissCurrentDetailsView(bool isPad) = 0;
    virtual void dismissModal() = 0;
    /** The inbox loads again (a decision was taken). */
    virtual void reloadData() = 0;
};

} // namespace kv
