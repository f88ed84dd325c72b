/*
 * Defines the interface's virtual destructor out of line, in this translation unit.
 */
#include "login/web/ssowebpageenvironment.h"

namespace kv {

SSOWebPageEnvironment::~SSOWebPageEnvironment() = default;

} // namespace kv
