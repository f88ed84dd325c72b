/*
 * Defines the session interface's virtual destructor out of line, with the default body.
 */
#include "shell/environment/appshellsession.h"

namespace kv {

AppShellSession::~AppShellSession() = default;

} // namespace kv
