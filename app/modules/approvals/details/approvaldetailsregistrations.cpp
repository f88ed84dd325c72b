#include "approvaldetailsregistrations.h"

#include "approvaldetailscoordinator.h"
#include "approvaldetailsservice.h"

#include "shell/registry/appservices.h"
#include "shell/registry/registry.h"

#include "mobilecore/cachelayers/shiftscachelayerprotocol.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/authorizationprotocol.h"

namespace kv {

void registerApprovalDetailsModule(Registry &registry, const AppServices &services)
{
    registry.registerService<ApprovalDetailsService, ApprovalDetailsServiceProtocol>(
        Registry::Scope::graph, [network = services.network](Resolver &r) {
            return std::make_shared<ApprovalDetailsService>(network, r.resolveOptional<AuthCacheLayer>());
        });
}

std::shared_ptr<ApprovalDetailsCoordinator> makeApprovalDetailsCoordinator(
    Registry &registry, std::weak_ptr<ApprovalDetailsHost> host, bool isPad)
{
    ApprovalDetailsCoordinator::Dependencies deps;
    deps.service = registry.resolve<ApprovalDetailsServiceProtocol>();
    deps.shiftsCache = registry.resolve<ShiftsCacheLayerProtocol>();
    deps.auth = registry.resolve<AuthorizationProtocol>();
    deps.isPad = isPad;
    return std::make_shared<ApprovalDetailsCoordinator>(std::move(host), std::move(deps));
}

} // namespace kv
