#pragma once

#include <memory>

namespace kv {

class ApprovalDetailsCoordinator;
class ApprovalDetailsHost;
class Registry;
struct AppServices;

/** The details' server calls, made anew at each resolution over the graph's network and session. */
void registerApprovalDetailsModule(Registry &registry, const AppServices &services);

/**
 * The coordinator of the trade and availability-change details for an inbox's split, with the services,
 * shifts layer and session resolved from `registry` now.
 */
[[nodiscard]] std::shared_ptr<ApprovalDetailsCoordinator> makeApprovalDetailsCoordinator(
    Registry &registry, std::weak_ptr<ApprovalDetailsHost> host, bool isPad);

} // namespace kv
