#pragma once

#include "approvaldetailsnavigation.h"
#include "tradeapprovalsections.h"

#include "approvals/approvaldecisionviewmodels.h"
#include "approvals/approvaldetailsopener.h"

#include "uicomponents/scene/screenrequest.h"

#include <QPointer>

#include <memory>

namespace kv {

class ApprovalDetailsServiceProtocol;
class ApprovalsServiceProtocol;
class AuthorizationProtocol;
class ApprovalVxqAvailabilityDetailsViewModel;
class ShiftsCacheLayerProtocol;
class SpinnerPresenterProtocol;

/**
 * Opens the details of a swap, a release with its pick-ups and an availability change for the approvals
 * inbox, each with a new model, and their deny-reason screens over the module; after a decision the inbox
 * reloads through the host. The host of the latest opening is held weakly; the screens hold the
 * coordinator. Make it with std::make_shared.
 */
class ApprovalDetailsCoordinator final : public ApprovalDetailsOpenerProtocol,
                                         public ApprovalDetailsNavigation,
                                         public std::enable_shared_from_this<ApprovalDetailsCoordinator> {
public:
    struct Dependencies {
        std::shared_ptr<ApprovalDetailsServiceProtocol> service;
        /** The inbox's service, which the shared deny-reason screen's model holds. */
        std::shared_ptr<ApprovalsServiceProtocol> approvals;
        std::shared_ptr<ShiftsCacheLayerProtocol> shiftsCache;
        std::shared_ptr<AuthorizationProtocol> auth;
        ScreenRequest::ShowFailure showFailure;
        /** The app's busy indicator, shown over a screen while its details load or a decision goes; may be null. */
        std::shared_ptr<SpinnerPresenterProtocol> spinner;
    };

    explicit ApprovalDetailsCoordinator(Dependencies deps);
    ~ApprovalDetailsCoordinator() override;

    void openSwap(ApprovalTradeDTO swap, std::shared_ptr<const ApprovalsData> data,
        std::shared_ptr<ApprovalDetailsHost> host) override;
    void openRelease(ApprovalTradeDTO release, std::shared_ptr<const ApprovalsData> data,
        std::shared_ptr<ApprovalDetailsHost> host) override;
    void openAvailabilityChange(AvailabilityEntryDTO entry, std::shared_ptr<const ApprovalsData> data,
        std::shared_ptr<ApprovalDetailsHost> host) override;

    void showDenyApprovalReasonView(std::int64_t tradeId, std::int64_t employeeId) override;
    void showDenyVxqAvailabilityReasonView(std::int64_t availabilityId, bool isPad) override;
    void dismissCurrentDetailsView(bool isPad) override;
    void dismissModal() override;
    void reloadData() override;

    /** What a trade's details read of the inbox's load. */
    [[nodiscard]] static ApprovalDetailsContext contextOf(const std::shared_ptr<const ApprovalsData> &data);

private:
    [[nodiscard]] QString zone() const;
    [[nodiscard]] bool isPad() const;
    [[nodiscard]] ApprovalDecisionContext decisionContext() const;
    void show(const char *page, std::unique_ptr<QObject> model, bool modal);

    Dependencies m_deps;
    std::weak_ptr<ApprovalDetailsHost> m_host;
    /** The availability change on show, told when its reason screen is left. */
    QPointer<ApprovalVxqAvailabilityDetailsViewModel> m_availabilityDetails;
};

} // namespace kv
