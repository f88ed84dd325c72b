#pragma once

#include "approvalsdata.h"

#include "uicomponents/coordinators/hostedview.h"

#include <QObject>

#include <memory>

namespace kv {

/**
 * Where a details screen of the inbox shows and how it ends: the approvals coordinator. A details
 * screen shows beside the inbox on a tablet and over it on a phone; its deny-reason screen is presented
 * over the module. After a successful decision the screen asks the inbox to reload and closes itself.
 * Everything runs on the main thread.
 */
class ApprovalDetailsHost {
public:
    virtual ~ApprovalDetailsHost();

    [[nodiscard]] virtual bool isPad() const = 0;
    /** Shows `view` as the current details screen; `model` lives as long as the screen does. */
    virtual void showDetail(HostedView view, std::unique_ptr<QObject> model) = 0;
    /** Presents `view` over the module (a deny reason); `model` lives as long as it is presented. */
    virtual void showModal(HostedView view, std::unique_ptr<QObject> model) = 0;
    /** Takes away what showModal() presented; nothing when nothing is presented. */
    virtual void dismissModal() = 0;
    /** Closes the current details screen: the tablet's placeholder comes back, a phone shows the inbox. */
    virtual void dismissCurrentDetailsView(bool isPad) = 0;
    /** The inbox reloads (what a successful decision asks for). */
    virtual void reloadInbox() = 0;
};

/**
 * Opens the details of a swap, a release with its pick-ups or an availability change: implemented by
 * the approval details library, which registers it in the Registry. Without one, the inbox tells the
 * manager that such a row cannot be opened.
 */
class ApprovalDetailsOpenerProtocol {
public:
    virtual ~ApprovalDetailsOpenerProtocol();

    /** `data` is the inbox's latest load (employees, wellness); `host` shows and closes the screen. */
    virtual void openSwap(
        ApprovalTradeDTO swap, std::shared_ptr<const ApprovalsData> data, std::shared_ptr<ApprovalDetailsHost> host)
        = 0;
    virtual void openRelease(
        ApprovalTradeDTO release, std::shared_ptr<const ApprovalsData> data, std::shared_ptr<ApprovalDetailsHost> host)
        = 0;
    virtual void openAvailabilityChange(AvailabilityEntryDTO entry, std::shared_ptr<const ApprovalsData> data,
        std::shared_ptr<ApprovalDetailsHost> host)
        = 0;
};

} // namespace kv
