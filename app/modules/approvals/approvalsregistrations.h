#pragma once

#include "uicomponents/theme/userinterfaceidiom.h"

namespace kv {

class CoordinatorFactory;
class Registry;
struct AppServices;

/**
 * The approvals module's service and builder (new for each resolution), its one event bus and its
 * deep-link handler (one each for the app's run).
 */
void registerApprovalsModule(Registry &registry, const AppServices &services);

/** Side-menu module 44: a new coordinator and inbox each time the module opens. */
void registerApprovalsCoordinator(CoordinatorFactory &factory, Registry &registry, UserInterfaceIdiom idiom);

} // namespace kv
