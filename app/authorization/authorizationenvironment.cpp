/*
 * Holds the out-of-line destructor of the facade's environment interface.
 */
#include "authorization/authorizationenvironment.h"

namespace kv {

AuthorizationEnvironment::~AuthorizationEnvironment() = default;

} // namespace kv
