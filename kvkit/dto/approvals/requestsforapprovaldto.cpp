/*
 * Maps the approval list to three optional JSON keys and can also build a list with nothing
 * waiting.
 */
#include "dto/approvals/requestsforapprovaldto.h"

namespace kv {

RequestsForApprovalDTO RequestsForApprovalDTO::emptyRequests()
{
    RequestsForApprovalDTO requests;
    // emplace() without arguments makes the optional hold an empty vector; left alone it would be
    // nullopt, which means absent, not empty.
    requests.trades.emplace();
    requests.imageApprovals.emplace();
    requests.availabilityRequests.emplace();
    return requests;
}

const json::Fields<RequestsForApprovalDTO> &RequestsForApprovalDTO::jsonFields()
{
    using T = RequestsForApprovalDTO;
    static const json::Fields<T> fields("RequestsForApprovalDTO",
        {
            json::optional("trades", &T::trades),
            json::optional("imageApprovals", &T::imageApprovals),
            json::optional("availabilityRequests", &T::availabilityRequests),
        });
    return fields;
}

} // namespace kv
