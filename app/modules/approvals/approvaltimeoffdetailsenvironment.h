#pragma once

namespace kv {

/** Where the time-off details send the user for the request they show. */
class ApprovalTimeOffDetailsEnvironment {
public:
    virtual ~ApprovalTimeOffDetailsEnvironment();

    /** Opens the paid-time-off editor of the request. */
    virtual void showPaidTimeOffEdit() = 0;
    /** Opens the deny reason of the request. */
    virtual void showDenyReason() = 0;
};

} // namespace kv
