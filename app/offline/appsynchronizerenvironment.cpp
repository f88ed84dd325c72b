/*
 * Defines the destructor through which implementations of the replay's environment are destroyed.
 */
#include "offline/appsynchronizerenvironment.h"

namespace kv {

AppSynchronizerEnvironment::~AppSynchronizerEnvironment() = default;

} // namespace kv
