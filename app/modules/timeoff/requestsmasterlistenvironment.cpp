/*
 * Defines the interface's virtual destructor out of line, in one place.
 */
#include "requestsmasterlistenvironment.h"

namespace kv {

RequestsMasterListEnvironment::~RequestsMasterListEnvironment() = default;

} // namespace kv
