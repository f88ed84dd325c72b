/*
 * Defines the session interface's virtual destructor once, outside the header.
 */
#include "mobilecore/network/authsession.h"

namespace kv {

AuthSession::~AuthSession() = default;

} // namespace kv
