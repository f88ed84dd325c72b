#pragma once

#include "shell/registry/appservices.h"
#include "shell/registry/coordinatorfactory.h"
#include "shell/registry/modulecontext.h"

#include <memory>
#include <type_traits>

namespace kv {

/**
 * Registers the coordinator of a module that opens through it always, made each time the module opens with the
 * registry, the network when it takes one, and the idiom.
 */
template <class Coordinator> void registerModuleCoordinator(ModuleContext &context, AppModule module)
{
    Registry &registry = context.registry;
    const UserInterfaceIdiom idiom = context.idiom;
    if constexpr (std::is_constructible_v<Coordinator, Registry &, const NetworkEnvironment &, UserInterfaceIdiom>) {
        const NetworkEnvironment network = context.services.network;
        context.coordinators.registerCoordinator(
            module, [&registry, network, idiom] { return std::make_shared<Coordinator>(registry, network, idiom); },
            CoordinatorFactory::Opens::always);
    } else {
        context.coordinators.registerCoordinator(
            module, [&registry, idiom] { return std::make_shared<Coordinator>(registry, idiom); },
            CoordinatorFactory::Opens::always);
    }
}

} // namespace kv
