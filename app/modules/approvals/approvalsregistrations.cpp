#include "approvalsregistrations.h"

#include "approvaltimeoffdetailsenvironment.h"
#include "approvalscoordinator.h"
#include "approvaldetailsopener.h"
#include "approvalsservice.h"
#include "approvalsstore.h"

#include "shell/deeplinking/approvalsdeeplinkhandler.h"
#include "shell/registry/appservices.h"
#include "shell/registry/coordinatorfactory.h"
#include "shell/registry/modulecontext.h"
#include "shell/registry/registry.h"

#include "mobilecore/cachelayers/clientcachelayerprotocol.h"
#include "mobilecore/session/appmodule.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/authorizationprotocol.h"

namespace kv {

namespace {

/**
 * A created time-off request: the inbox remembers it and, at the end of its next load (the first one when the
 * link opened the module, or a pull), opens it when it is still pending.
 */
class ApprovalsDeepLinkHandler final : public ApprovalsDeepLinkHandlerProtocol {
public:
    explicit ApprovalsDeepLinkHandler(std::shared_ptr<ApprovalsStoreProtocol> store) : m_store(std::move(store)) {}

    void openCreatedTimeOffRequest(std::int64_t requestId) override
    {
        m_store->send(ApprovalsAction::timeOffCreated(requestId));
    }

private:
    std::shared_ptr<ApprovalsStoreProtocol> m_store;
};

} // namespace

ApprovalDetailsHost::~ApprovalDetailsHost() = default;
ApprovalDetailsOpenerProtocol::~ApprovalDetailsOpenerProtocol() = default;

ApprovalTimeOffDetailsEnvironment::~ApprovalTimeOffDetailsEnvironment() = default;

void registerApprovalsModule(ModuleContext &context)
{
    using Scope = Registry::Scope;
    Registry &registry = context.registry;
    const AppServices &services = context.services;
    registry.registerService<ApprovalsService, ApprovalsServiceProtocol>(
        Scope::graph, [network = services.network](Resolver &r) {
            return std::make_shared<ApprovalsService>(r.resolve<AuthorizationProtocol>(), r.resolve<AuthCacheLayer>(),
                r.resolve<ClientCacheLayerProtocol>(), network);
        });
    registry.registerService<ApprovalsStore, ApprovalsStoreProtocol>(
        Scope::application, [](Resolver &) { return std::make_shared<ApprovalsStore>(); });
    registry.registerService<ApprovalsDeepLinkHandler, ApprovalsDeepLinkHandlerProtocol>(Scope::application,
        [](Resolver &r) { return std::make_shared<ApprovalsDeepLinkHandler>(r.resolve<ApprovalsStoreProtocol>()); });
    // Side-menu module 44: a new coordinator and inbox each time the module opens.
    context.coordinators.registerCoordinator(
        AppModule::approvalsV1, [&registry, pad = context.idiom == UserInterfaceIdiom::pad] {
            return ApprovalsCoordinator::create(registry, pad);
        });
}

} // namespace kv
