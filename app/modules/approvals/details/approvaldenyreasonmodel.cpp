/*
 * Checks a deny reason and runs its sending as a screen request, with subclasses supplying the
 * call and what follows success.
 */
#include "approvaldenyreasonmodel.h"

namespace kv {

ApprovalDenyReasonModel::ApprovalDenyReasonModel(QObject *parent) : QObject(parent), m_request(this, &m_alerts)
{
}

ApprovalDenyReasonModel::~ApprovalDenyReasonModel() = default;

bool ApprovalDenyReasonModel::canSend(const QString &reason) const
{
    return isReasonEmptyAllowed() || !reason.isEmpty();
}

void ApprovalDenyReasonModel::deny(const QString &reason)
{
    // Checked again here, so calling deny() directly cannot bypass the rule.
    if (!canSend(reason))
        return;
    m_request.run([this, reason] { return sendDenial(reason); }, [this] { denied(); });
}

} // namespace kv
