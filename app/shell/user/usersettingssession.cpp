/*
 * Gives the session interface its out-of-line virtual destructor.
 */
#include "shell/user/usersettingssession.h"

namespace kv {

UserSettingsSession::~UserSettingsSession() = default;

} // namespace kv
