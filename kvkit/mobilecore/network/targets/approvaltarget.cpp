#include "mobilecore/network/targets/approvaltarget.h"

namespace kv {

RequestDescription ApprovalTarget::request(const HttpHeaders &basicHeaders) const
{
    RequestDescription r;
    r.headers = basicHeaders;
    r.path = QStringLiteral("kv/rest/new/approval/requestsForApproval");
    return r;
}

} // namespace kv
