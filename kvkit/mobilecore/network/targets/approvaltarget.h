#pragma once

#include "mobilecore/network/requestdescription.h"

namespace kv {

/** The combined list of requests awaiting the manager's approval. */
class ApprovalTarget {
public:
    static constexpr const char *typeName = "ApprovalTarget";

    enum class Case { requestsForApproval };

    [[nodiscard]] static ApprovalTarget requestsForApproval() { return ApprovalTarget(); }

    [[nodiscard]] Case kind() const { return Case::requestsForApproval; }
    [[nodiscard]] RequestDescription request(const HttpHeaders &basicHeaders) const;

private:
    ApprovalTarget() = default;
};

} // namespace kv
