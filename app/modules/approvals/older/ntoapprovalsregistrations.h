#pragma once

#include "uicomponents/theme/userinterfaceidiom.h"

namespace kv {

class CoordinatorFactory;
class Registry;
struct NetworkEnvironment;

/** The older approvals inbox (side-menu module 0, for stores without the newer approvals module). */
void registerOlderApprovalsCoordinator(
    CoordinatorFactory &factory, Registry &registry, const NetworkEnvironment &network, UserInterfaceIdiom idiom);

} // namespace kv
