/*
 * Defines the destructor here so the interface's vtable has one home.
 */
#include "mobilecore/session/authorizationprotocol.h"

namespace kv {

AuthorizationProtocol::~AuthorizationProtocol() = default;

} // namespace kv
