/*
 * Builds the view model for each approval details or deny-reason screen and hands it, with its QML
 * page, to the host that shows it. Each open function first remembers its host; the reason
 * screens, dismissals and reloads that follow go to that same host. The host is locked for each
 * use, and once it is gone those calls do nothing. The host owns the models and the details models
 * own this coordinator, so a strong host pointer here would close an ownership cycle.
 */
#include "approvaldetailscoordinator.h"

#include "approvaldetailsservice.h"
#include "tradeapprovaldetailsviewmodels.h"
#include "vxqavailabilityapprovalviewmodels.h"

#include "mobilecore/session/authorizationprotocol.h"

#include <QJSEngine>

using namespace Qt::StringLiterals;

namespace kv {

ApprovalDetailsNavigation::~ApprovalDetailsNavigation() = default;

ApprovalDetailsCoordinator::ApprovalDetailsCoordinator(Dependencies deps) : m_deps(std::move(deps))
{
}

ApprovalDetailsCoordinator::~ApprovalDetailsCoordinator() = default;

// Without inbox data the details get an empty context instead of failing.
ApprovalDetailsContext ApprovalDetailsCoordinator::contextOf(const std::shared_ptr<const ApprovalsData> &data)
{
    if (!data)
        return {};
    return {data->wellnessAssessment, data->wellnessSurveyNoConsentGiven, data->employees};
}

QString ApprovalDetailsCoordinator::zone() const
{
    return m_deps.auth ? m_deps.auth->clientTimeZoneName() : QString();
}

// False when no host is set or it has gone, so an absent host reads as a phone.
bool ApprovalDetailsCoordinator::isPad() const
{
    const auto host = m_host.lock();
    return host && host->isPad();
}

ApprovalDecisionContext ApprovalDetailsCoordinator::decisionContext() const
{
    return {m_deps.approvals, m_host, m_deps.showFailure};
}

// Takes ownership of the model. If the host has gone, the model is destroyed on return and nothing
// shows.
void ApprovalDetailsCoordinator::show(const char *page, std::unique_ptr<QObject> model, bool modal)
{
    const auto host = m_host.lock();
    if (!host)
        return;
    // The screens only borrow their models: the host keeps them while they show.
    QJSEngine::setObjectOwnership(model.get(), QJSEngine::CppOwnership);
    // The page name is the file name without its suffix: "ApprovalSwapDetailsView" loads
    // ApprovalSwapDetailsView.qml. The view gets a raw pointer, read before the model is moved to
    // the host below.
    HostedView view{QUrl(u"qrc:/qt/qml/Kelvaro/ApprovalDetails/qml/"_s + QString::fromLatin1(page) + u".qml"_s),
        {{u"viewModel"_s, QVariant::fromValue(model.get())}}};
    if (modal)
        host->showModal(std::move(view), std::move(model));
    else
        host->showDetail(std::move(view), std::move(model));
}

void ApprovalDetailsCoordinator::openSwap(
    ApprovalTradeDTO swap, std::shared_ptr<const ApprovalsData> data, std::shared_ptr<ApprovalDetailsHost> host)
{
    // Must come before the dependencies are built, since isPad() asks m_host; otherwise it would
    // answer for the previous host.
    m_host = host;
    // shared_from_this() gives the model a strong reference to this coordinator and throws
    // std::bad_weak_ptr if no shared_ptr owns it.
    TradeApprovalDependencies deps{
        m_deps.service, m_deps.shiftsCache, shared_from_this(), zone(), isPad(), m_deps.showFailure};
    auto model = std::make_unique<ApprovalSwapDetailsViewModel>(std::move(swap), contextOf(data), std::move(deps));
    model->setSpinner(m_deps.spinner);
    show("ApprovalSwapDetailsView", std::move(model), false);
}

void ApprovalDetailsCoordinator::openRelease(
    ApprovalTradeDTO release, std::shared_ptr<const ApprovalsData> data, std::shared_ptr<ApprovalDetailsHost> host)
{
    // Set first for isPad(), as in openSwap().
    m_host = host;
    TradeApprovalDependencies deps{
        m_deps.service, m_deps.shiftsCache, shared_from_this(), zone(), isPad(), m_deps.showFailure};
    auto model
        = std::make_unique<ApprovalReleaseDetailsViewModel>(std::move(release), contextOf(data), std::move(deps));
    model->setSpinner(m_deps.spinner);
    show("ApprovalReleaseDetailsView", std::move(model), false);
}

void ApprovalDetailsCoordinator::openAvailabilityChange(
    AvailabilityEntryDTO entry, std::shared_ptr<const ApprovalsData> data, std::shared_ptr<ApprovalDetailsHost> host)
{
    m_host = host;
    VxqAvailabilityApprovalDependencies deps{
        m_deps.service, shared_from_this(), zone(), isPad(), m_deps.showFailure, m_deps.spinner};
    // Only the employees are needed here, not the whole context; without data the list is empty.
    auto employees = data ? data->employees : std::vector<std::shared_ptr<const EmployeeDTO>>();
    auto model = std::make_unique<ApprovalVxqAvailabilityDetailsViewModel>(
        std::move(entry), std::move(employees), std::move(deps));
    // Noted before the model is moved away. The QPointer clears itself when the model is
    // destroyed, so it cannot dangle.
    m_availabilityDetails = model.get();
    show("ApprovalVxqAvailabilityDetailsView", std::move(model), false);
}

// Does the work of show() itself because its page lives in the Approvals QML module, while show()
// builds only ApprovalDetails addresses. It relies on the host set by the last open call.
void ApprovalDetailsCoordinator::showDenyApprovalReasonView(std::int64_t tradeId, std::int64_t employeeId)
{
    auto model
        = std::make_unique<DenyTradeApprovalReasonViewModel>(tradeId, employeeId, m_deps.service, decisionContext());
    model->setSpinner(m_deps.spinner);
    const auto host = m_host.lock();
    if (!host)
        return;
    // The reason screen the time-off denial shows too.
    QJSEngine::setObjectOwnership(model.get(), QJSEngine::CppOwnership);
    HostedView view{QUrl(u"qrc:/qt/qml/Kelvaro/Approvals/qml/DenyApprovalReasonView.qml"_s),
        {{u"viewModel"_s, QVariant::fromValue(static_cast<QObject *>(model.get()))}}};
    host->showModal(std::move(view), std::move(model));
}

void ApprovalDetailsCoordinator::showDenyVxqAvailabilityReasonView(std::int64_t availabilityId, bool isPad)
{
    // Over the details on both devices: the host keeps one details screen, so a phone's reason lies over
    // them as a tablet's does, and its back arrow leaves it with the details still there.
    show("DenyVxqAvailabilityReasonView",
        std::make_unique<DenyVxqAvailabilityReasonViewModel>(availabilityId, m_deps.service, isPad, decisionContext(),
            m_deps.spinner,
            [details = m_availabilityDetails] {
                // The lambda holds its own QPointer copy, so it is null if the details were
                // destroyed while the reason screen was up, and a later opening does not redirect
                // it.
                if (details)
                    details->shownAgain();
            }),
        true);
}

void ApprovalDetailsCoordinator::dismissCurrentDetailsView(bool isPad)
{
    if (const auto host = m_host.lock())
        host->dismissCurrentDetailsView(isPad);
}

void ApprovalDetailsCoordinator::dismissModal()
{
    if (const auto host = m_host.lock())
        host->dismissModal();
}

void ApprovalDetailsCoordinator::reloadData()
{
    if (const auto host = m_host.lock())
        host->reloadInbox();
}

} // namespace kv
