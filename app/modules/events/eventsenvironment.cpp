/*
 * Gives the interface's virtual destructor its out-of-line definition.
 */
#include "eventsenvironment.h"

namespace kv {

EventsEnvironment::~EventsEnvironment() = default;

} // namespace kv
