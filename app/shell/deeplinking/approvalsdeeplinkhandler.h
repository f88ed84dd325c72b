#pragma once

#include <cstdint>

namespace kv {

/**
 * What the approvals module registers to receive its share of a link (a push or a kelvaro:// link):
 * the shell hands it on, whether approvals was in front already or opened for the link.
 */
class ApprovalsDeepLinkHandlerProtocol {
public:
    virtual ~ApprovalsDeepLinkHandlerProtocol();

    /** A time-off request was created: the inbox opens it. */
    virtual void openCreatedTimeOffRequest(std::int64_t requestId) = 0;
};

} // namespace kv
