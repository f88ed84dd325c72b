/*
 * Defines the virtual destructor that lets implementations be deleted through the interface.
 */
#include "mypaymodalenvironment.h"

namespace kv {

MyPayModalEnvironment::~MyPayModalEnvironment() = default;

} // namespace kv
