/*
 * Registers two factories: one for the server calls of the detail screens, one for the coordinator
 * that opens them. The second resolves the protocol registered by the first, so opening a screen
 * also builds the service its decisions go through. The coordinator receives its collaborators as
 * one bundle of dependencies, together with a callback that turns an exception into an alert.
 */
#include "approvaldetailsregistrations.h"

#include "approvaldetailscoordinator.h"
#include "approvaldetailsservice.h"

#include "approvals/approvalsservice.h"
#include "shell/registry/appservices.h"
#include "shell/registry/modulecontext.h"
#include "shell/registry/registry.h"
#include "uicore/alerts/erroralerts.h"
#include "uicore/presenters/spinnerpresenter.h"

#include "foundation/localized.h"
#include "mobilecore/cachelayers/shiftscachelayerprotocol.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/authorizationprotocol.h"

#include <QPointer>

namespace kv {

void registerApprovalDetailsModule(ModuleContext &context)
{
    using Scope = Registry::Scope;
    Registry &registry = context.registry;
    const AppServices &services = context.services;
    // The network environment is copied into the lambda, so the factory holds no reference to
    // `context`, which is only borrowed for this call.
    registry.registerService<ApprovalDetailsService, ApprovalDetailsServiceProtocol>(
        Scope::graph, [network = services.network](Resolver &r) {
            return std::make_shared<ApprovalDetailsService>(network, r.resolve<AuthCacheLayer>());
        });
    // A new one for each opening, with the session of the moment; its screens keep it.
    registry.registerService<ApprovalDetailsCoordinator, ApprovalDetailsOpenerProtocol>(Scope::graph, [](Resolver &r) {
        ApprovalDetailsCoordinator::Dependencies deps;
        deps.service = r.resolve<ApprovalDetailsServiceProtocol>();
        deps.approvals = r.resolve<ApprovalsServiceProtocol>();
        deps.shiftsCache = r.resolve<ShiftsCacheLayerProtocol>();
        deps.auth = r.resolve<AuthorizationProtocol>();
        deps.spinner = r.resolve<SpinnerPresenterProtocol>();
        // Held weakly: the app's presenter goes before a load still running when the app closes ends.
        const auto presenter = r.resolve<ScreenAlertPresenter>();
        // QPointer reads null once the presenter is destroyed, so a failure arriving after that is
        // dropped without an alert.
        deps.showFailure = [alerts = QPointer<ScreenAlertPresenter>(presenter.get())](const std::exception_ptr &error) {
            if (alerts)
                alerts->present(ErrorAlerts::alertFor(error, localized("Error")));
        };
        return std::make_shared<ApprovalDetailsCoordinator>(std::move(deps));
    });
}

} // namespace kv
