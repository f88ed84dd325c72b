/*
 * Defines the interface's virtual destructor out of line, in this translation unit.
 */
#include "login/web/firstloginenvironment.h"

namespace kv {

FirstLoginEnvironment::~FirstLoginEnvironment() = default;

} // namespace kv
