#include "approvalsregistrations.h"

#include "approvalscoordinator.h"
#include "approvaldetailsopener.h"
#include "approvalsservice.h"
#include "approvalsstore.h"

#include "shell/deeplinking/approvalsdeeplinkhandler.h"
#include "shell/registry/appservices.h"
#include "shell/registry/coordinatorfactory.h"
#include "shell/registry/registry.h"

#include "mobilecore/cachelayers/clientcachelayerprotocol.h"
#include "mobilecore/session/appmodule.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/authorizationprotocol.h"

namespace kv {

namespace {

/** A created time-off request: the inbox remembers it and reloads, then opens it when it is still pending. */
class ApprovalsDeepLinkHandler final : public ApprovalsDeepLinkHandlerProtocol {
public:
    explicit ApprovalsDeepLinkHandler(std::shared_ptr<ApprovalsStoreProtocol> store) : m_store(std::move(store)) {}

    void openCreatedTimeOffRequest(std::int64_t requestId) override
    {
        m_store->send(ApprovalsAction::timeOffCreated(requestId));
        m_store->send(ApprovalsAction::reloadData());
    }

private:
    std::shared_ptr<ApprovalsStoreProtocol> m_store;
};

} // namespace

ApprovalDetailsHost::~ApprovalDetailsHost() = default;
ApprovalDetailsOpenerProtocol::~ApprovalDetailsOpenerProtocol() = default;

void registerApprovalsModule(Registry &registry, const AppServices &services)
{
    using Scope = Registry::Scope;
    registry.registerService<ApprovalsService, ApprovalsServiceProtocol>(
        Scope::graph, [network = services.network](Resolver &r) {
            return std::make_shared<ApprovalsService>(r.resolve<AuthorizationProtocol>(),
                r.resolveOptional<AuthCacheLayer>(), r.resolve<ClientCacheLayerProtocol>(), network);
        });
    registry.registerService<ApprovalsStore, ApprovalsStoreProtocol>(
        Scope::application, [](Resolver &) { return std::make_shared<ApprovalsStore>(); });
    registry.registerService<ApprovalsDeepLinkHandler, ApprovalsDeepLinkHandlerProtocol>(Scope::application,
        [](Resolver &r) { return std::make_shared<ApprovalsDeepLinkHandler>(r.resolve<ApprovalsStoreProtocol>()); });
}

void registerApprovalsCoordinator(CoordinatorFactory &factory, Registry &registry, UserInterfaceIdiom idiom)
{
    factory.registerCoordinator(AppModule::approvalsV1,
        [&registry, idiom] { return ApprovalsCoordinator::create(registry, idiom == UserInterfaceIdiom::pad); });
}

} // namespace kv
