#pragma once

#include "uicomponents/theme/userinterfaceidiom.h"

namespace kv {

class CoordinatorFactory;
class Registry;

/**
 * The message centre (side-menu module 9): each time the module opens, its folder screen over the
 * session's data cache, resolved through `registry`.
 */
void registerMessagesCoordinator(CoordinatorFactory &factory, Registry &registry, UserInterfaceIdiom idiom);

} // namespace kv
