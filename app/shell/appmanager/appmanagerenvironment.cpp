/*
 * Holds the out-of-line virtual destructor of the app manager's environment interface.
 */
#include "shell/appmanager/appmanagerenvironment.h"

namespace kv {

AppManagerEnvironment::~AppManagerEnvironment() = default;

} // namespace kv
