/*
 * Keeps one maker per module and runs it at each request for a coordinator; a module without a
 * maker gives an empty result instead of a screen.
 */
#include "shell/registry/coordinatorfactory.h"

namespace kv {

ModuleCoordinator::~ModuleCoordinator() = default;

bool CoordinatorFactory::hasCoordinator(AppModule module) const
{
    return m_makers.contains(module);
}

bool CoordinatorFactory::buildsFirstScreen(AppModule module, bool genericContainer) const
{
    const auto it = m_makers.find(module);
    // A module registered with inGenericContainer gives true for a generic container and false
    // otherwise; one with no maker gives false for both.
    return it != m_makers.end() && (genericContainer || it->second.opens == Opens::always);
}

void CoordinatorFactory::registerCoordinator(AppModule module, Maker maker, Opens opens)
{
    m_makers.insert_or_assign(module, Entry{std::move(maker), opens});
}

std::shared_ptr<ModuleCoordinator> CoordinatorFactory::getCoordinator(AppModule module) const
{
    const auto it = m_makers.find(module);
    return it == m_makers.end() ? nullptr : it->second.maker();
}

std::optional<ModuleRootScreen> CoordinatorFactory::getRootController(AppModule module) const
{
    const auto coordinator = getCoordinator(module);
    if (!coordinator)
        return std::nullopt;
    return coordinator->startFlow();
}

} // namespace kv
