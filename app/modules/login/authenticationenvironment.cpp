/*
 * Gives the environment interface's virtual destructor its one out-of-line definition.
 */
#include "login/authenticationenvironment.h"

namespace kv {

AuthenticationEnvironment::~AuthenticationEnvironment() = default;

} // namespace kv
