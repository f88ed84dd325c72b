#pragma once

#include <memory>

namespace kv {

class CoordinatorFactory;
class KeychainBackend;
class Registry;

/**
 * The pay module: the side menu's My Pay page (module 37) and the hand-off to the companion pay-card app,
 * which writes its token through `keychain` (none: nothing is handed over) and opens links on the desktop.
 */
void registerPayCoordinator(CoordinatorFactory &factory, Registry &registry, std::shared_ptr<KeychainBackend> keychain);

} // namespace kv
