#pragma once

#include "foundation/instant.h"

namespace kv {

struct Alert;
struct NTOPaidApproval;

/** What the paid time-off editor asks of the inbox that opened it. */
class NTOApprovalsEditPTOEnvironment {
public:
    virtual ~NTOApprovalsEditPTOEnvironment();

    virtual void presentAlert(Alert alert) = 0;
    /** Hands the approval to the list; the editor closes. */
    virtual void approve(NTOPaidApproval approval) = 0;
    virtual void close() = 0;
    [[nodiscard]] virtual Instant now() = 0;
};

} // namespace kv
