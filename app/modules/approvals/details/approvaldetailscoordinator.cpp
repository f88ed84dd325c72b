#include "approvaldetailscoordinator.h"

#include "approvaldetailsservice.h"
#include "tradeapprovaldetailsviewmodels.h"
#include "vxqavailabilityapprovalviewmodels.h"

#include "mobilecore/session/authorizationprotocol.h"
#include "uicomponents/coordinators/navigationcontroller.h"
#include "uicomponents/coordinators/screencontainer.h"

#include <QJSEngine>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

/** A detail screen that owns its model: the model goes once the screen is let go. */
class ApprovalDetailsScreen final : public ScreenContainer {
public:
    ApprovalDetailsScreen(const char *page, QObject *model)
        : m_page(QUrl(u"qrc:/qt/qml/Kelvaro/ApprovalDetails/qml/"_s + QString::fromLatin1(page) + u".qml"_s))
        , m_model(model, [](QObject *m) { m->deleteLater(); })
    {
        QJSEngine::setObjectOwnership(model, QJSEngine::CppOwnership);
    }

    [[nodiscard]] HostedView hostedView() const override
    {
        return {m_page, {{u"viewModel"_s, QVariant::fromValue(m_model.get())}}};
    }

private:
    QUrl m_page;
    std::unique_ptr<QObject, void (*)(QObject *)> m_model;
};

std::shared_ptr<NavigationController> approvalDetailsStack(std::shared_ptr<ScreenContainer> screen)
{
    auto stack = std::make_shared<NavigationController>();
    stack->setViewControllers({std::move(screen)}, false);
    return stack;
}

} // namespace

ApprovalDetailsHost::~ApprovalDetailsHost() = default;
ApprovalDetailsNavigation::~ApprovalDetailsNavigation() = default;

ApprovalDetailsCoordinator::ApprovalDetailsCoordinator(std::weak_ptr<ApprovalDetailsHost> host, Dependencies deps)
    : m_host(std::move(host)), m_deps(std::move(deps))
{
}

ApprovalDetailsCoordinator::~ApprovalDetailsCoordinator() = default;

QString ApprovalDetailsCoordinator::zone() const
{
    return m_deps.auth ? m_deps.auth->clientTimeZoneName() : QString();
}

void ApprovalDetailsCoordinator::showInDetailColumn(std::shared_ptr<ScreenContainer> screen)
{
    auto stack = approvalDetailsStack(std::move(screen));
    m_detailStack = stack;
    if (const auto host = m_host.lock())
        host->showDetail(std::move(stack));
}

void ApprovalDetailsCoordinator::showApprovalSwapDetailsView(
    ApprovalTradeDTO swap, ApprovalDetailsContext approvalsData)
{
    TradeApprovalDependencies deps{m_deps.service, m_deps.shiftsCache, weak_from_this(), zone(), m_deps.isPad};
    auto *model = new ApprovalSwapDetailsViewModel(std::move(swap), std::move(approvalsData), std::move(deps));
    showInDetailColumn(std::make_shared<ApprovalDetailsScreen>("ApprovalSwapDetailsView", model));
}

void ApprovalDetailsCoordinator::showApprovalReleaseDetailsView(
    ApprovalTradeDTO release, ApprovalDetailsContext approvalsData)
{
    TradeApprovalDependencies deps{m_deps.service, m_deps.shiftsCache, weak_from_this(), zone(), m_deps.isPad};
    auto *model = new ApprovalReleaseDetailsViewModel(std::move(release), std::move(approvalsData), std::move(deps));
    showInDetailColumn(std::make_shared<ApprovalDetailsScreen>("ApprovalReleaseDetailsView", model));
}

void ApprovalDetailsCoordinator::showApprovalVxqDetailsView(
    AvailabilityEntryDTO availability, std::vector<std::shared_ptr<const EmployeeDTO>> employees)
{
    VxqAvailabilityApprovalDependencies deps{m_deps.service, weak_from_this(), zone(), m_deps.isPad};
    auto *model
        = new ApprovalVxqAvailabilityDetailsViewModel(std::move(availability), std::move(employees), std::move(deps));
    showInDetailColumn(std::make_shared<ApprovalDetailsScreen>("ApprovalVxqAvailabilityDetailsView", model));
}

void ApprovalDetailsCoordinator::showDenyApprovalReasonView(std::int64_t tradeId, std::int64_t employeeId)
{
    TradeApprovalDependencies deps{m_deps.service, m_deps.shiftsCache, weak_from_this(), zone(), m_deps.isPad};
    auto *model = new DenyApprovalReasonViewModel(tradeId, employeeId, std::move(deps));
    if (const auto host = m_host.lock())
        host->showModal(approvalDetailsStack(std::make_shared<ApprovalDetailsScreen>("DenyApprovalReasonView", model)));
    else
        model->deleteLater();
}

void ApprovalDetailsCoordinator::showDenyVxqAvailabilityReasonView(std::int64_t availabilityId, bool isPad)
{
    VxqAvailabilityApprovalDependencies deps{m_deps.service, weak_from_this(), zone(), isPad};
    auto screen = std::make_shared<ApprovalDetailsScreen>(
        "DenyApprovalReasonView", new DenyVxqAvailabilityReasonViewModel(availabilityId, std::move(deps)));
    if (isPad) {
        if (const auto host = m_host.lock())
            host->showModal(approvalDetailsStack(std::move(screen)));
        return;
    }
    // Over its details, so the back button leaves it.
    if (const auto stack = m_detailStack.lock())
        stack->pushViewController(std::move(screen), true);
    else if (const auto host = m_host.lock())
        host->showDetail(std::move(screen));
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

void ApprovalDetailsCoordinator::popDetailScreen()
{
    if (const auto stack = m_detailStack.lock())
        stack->popViewController(true);
}

void ApprovalDetailsCoordinator::reloadData()
{
    if (const auto host = m_host.lock())
        host->reloadData();
}

} // namespace kv
