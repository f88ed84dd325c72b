/*
 * Defines the environment interface's virtual destructor out of line.
 */
#include "shell/launch/shellservicesenvironment.h"

namespace kv {

ShellServicesEnvironment::~ShellServicesEnvironment() = default;

} // namespace kv
