#pragma once

#include "shell/registry/modulecoordinator.h"

#include "mobilecore/session/appmodule.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace kv {

/**
 * Where the side menu's module front gets the first screen of a module that a coordinator builds
 * (contacts, library, both schedule designs, settings, approvals). Each module registers its maker
 * when it exists; a module without one has no coordinator and the front shows its empty state.
 */
class CoordinatorFactory {
public:
    using Maker = std::function<std::shared_ptr<ModuleCoordinator>()>;

    /** Which menu entries of its module a coordinator builds the first screen of. */
    enum class Opens {
        /** The generic containers' only; an entry of a storyboard of its own shows that storyboard's screen. */
        inGenericContainer,
        /** Every entry, of its own storyboard too (time off, task lists, the older roster, ...). */
        always,
    };

    /** Whether a module's menu entry opens through a coordinator: one registered its maker. */
    [[nodiscard]] bool hasCoordinator(AppModule module) const;
    /** Whether the module's coordinator builds the first screen of an entry, generic or of its own storyboard. */
    [[nodiscard]] bool buildsFirstScreen(AppModule module, bool genericContainer) const;

    /** Installs (or replaces) the maker of a module's coordinator. */
    void registerCoordinator(AppModule module, Maker maker, Opens opens = Opens::inGenericContainer);

    [[nodiscard]] std::shared_ptr<ModuleCoordinator> getCoordinator(AppModule module) const;
    /** The coordinator's first screen; none for a module without a coordinator. */
    [[nodiscard]] std::optional<ModuleRootScreen> getRootController(AppModule module) const;

private:
    struct Entry {
        Maker maker;
        Opens opens = Opens::inGenericContainer;
    };
    std::map<AppModule, Entry> m_makers;
};

} // namespace kv
