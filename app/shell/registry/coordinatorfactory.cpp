#include "shell/registry/coordinatorfactory.h"

namespace kv {

ModuleCoordinator::~ModuleCoordinator() = default;

bool CoordinatorFactory::hasCoordinator(AppModule module) const
{
    return m_makers.contains(module);
}

void CoordinatorFactory::registerCoordinator(AppModule module, Maker maker)
{
    m_makers.insert_or_assign(module, std::move(maker));
}

std::shared_ptr<ModuleCoordinator> CoordinatorFactory::getCoordinator(AppModule module) const
{
    const auto it = m_makers.find(module);
    return it == m_makers.end() ? nullptr : it->second();
}

std::optional<ModuleRootScreen> CoordinatorFactory::getRootController(AppModule module) const
{
    const auto coordinator = getCoordinator(module);
    if (!coordinator)
        return std::nullopt;
    return coordinator->startFlow();
}

} // namespace kv
