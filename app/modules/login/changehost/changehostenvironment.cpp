/*
 * Emits the interface's virtual destructor, and with it the vtable, here.
 */
#include "login/changehost/changehostenvironment.h"

namespace kv {

ChangeHostEnvironment::~ChangeHostEnvironment() = default;

} // namespace kv
