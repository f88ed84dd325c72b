/*
 * Defines the environment interface's virtual destructor out of line, with the default body.
 */
#include "shell/launch/appdelegateenvironment.h"

namespace kv {

AppDelegateEnvironment::~AppDelegateEnvironment() = default;

} // namespace kv
