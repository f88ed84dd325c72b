/*
 * Defines the interface's destructor, defaulted and out of line.
 */
#include "login/loginflowsenvironment.h"

namespace kv {

LoginFlowsEnvironment::~LoginFlowsEnvironment() = default;

} // namespace kv
