#pragma once

#include "approvaldetailsnavigation.h"
#include "tradeapprovalsections.h"

#include "dto/approvals/approvaltradedto.h"
#include "dto/availability/availabilityentrydto.h"

#include <memory>

namespace kv {

class ApprovalDetailsServiceProtocol;
class AuthorizationProtocol;
class NavigationController;
class ScreenContainer;
class ShiftsCacheLayerProtocol;

/**
 * What the approvals inbox's split offers the detail screens: its two columns, the modal over them, the
 * way back to the inbox, and the inbox's reload after a decision.
 */
class ApprovalDetailsHost {
public:
    virtual ~ApprovalDetailsHost();

    virtual void showDetail(std::shared_ptr<ScreenContainer> screen) = 0;
    virtual void showModal(std::shared_ptr<ScreenContainer> screen) = 0;
    virtual void dismissModal() = 0;
    /** A tablet's detail column shows its placeholder; a phone goes back to the inbox. */
    virtual void dismissCurrentDetailsView(bool isPad) = 0;
    virtual void reloadData() = 0;
};

/**
 * Opens the details of a swap, a release with its pick-ups and an availability change in the inbox's
 * detail column (each in a navigation stack of its own), and their deny-reason screens: a trade's as a
 * modal, an availability change's as a modal on a tablet and pushed over its details on a phone. Each
 * screen gets a new model; make it with std::make_shared (the screens refer back to it weakly).
 */
class ApprovalDetailsCoordinator final : public ApprovalDetailsNavigation,
                                         public std::enable_shared_from_this<ApprovalDetailsCoordinator> {
public:
    struct Dependencies {
        std::shared_ptr<ApprovalDetailsServiceProtocol> service;
        std::shared_ptr<ShiftsCacheLayerProtocol> shiftsCache;
        std::shared_ptr<AuthorizationProtocol> auth;
        bool isPad = false;
    };

    ApprovalDetailsCoordinator(std::weak_ptr<ApprovalDetailsHost> host, Dependencies deps);
    ~ApprovalDetailsCoordinator() override;

    void showApprovalSwapDetailsView(ApprovalTradeDTO swap, ApprovalDetailsContext approvalsData);
    void showApprovalReleaseDetailsView(ApprovalTradeDTO release, ApprovalDetailsContext approvalsData);
    void showApprovalVxqDetailsView(
        AvailabilityEntryDTO availability, std::vector<std::shared_ptr<const EmployeeDTO>> employees);

    void showDenyApprovalReasonView(std::int64_t tradeId, std::int64_t employeeId) override;
    void showDenyVxqAvailabilityReasonView(std::int64_t availabilityId, bool isPad) override;
    void dismissCurrentDetailsView(bool isPad) override;
    void dismissModal() override;
    void popDetailScreen() override;
    void reloadData() override;

private:
    void showInDetailColumn(std::shared_ptr<ScreenContainer> screen);
    [[nodiscard]] QString zone() const;

    std::weak_ptr<ApprovalDetailsHost> m_host;
    Dependencies m_deps;
    /** The availability change's stack, which its phone deny screen is pushed on. */
    std::weak_ptr<NavigationController> m_detailStack;
};

} // namespace kv
