/*
 * Defines the special members of the shared shift base here, where ShiftDTO is a complete type;
 * the header only forward-declares it.
 */
#include "dto/approvals/approvaltradedtoprotocol.h"

#include "dto/schedule/shiftdto.h"

namespace kv {

ApprovalTradeDTOProtocol::ApprovalTradeDTOProtocol() = default;
ApprovalTradeDTOProtocol::~ApprovalTradeDTOProtocol() = default;
// Copying duplicates the shared pointers, not the shifts: both records then point to the same
// previousShift and nextShift objects.
ApprovalTradeDTOProtocol::ApprovalTradeDTOProtocol(const ApprovalTradeDTOProtocol &) = default;
ApprovalTradeDTOProtocol::ApprovalTradeDTOProtocol(ApprovalTradeDTOProtocol &&) noexcept = default;
ApprovalTradeDTOProtocol &ApprovalTradeDTOProtocol::operator=(const ApprovalTradeDTOProtocol &) = default;
ApprovalTradeDTOProtocol &ApprovalTradeDTOProtocol::operator=(ApprovalTradeDTOProtocol &&) noexcept = default;

} // namespace kv
