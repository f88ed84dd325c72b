/*
 * Holds the out-of-line virtual destructor of the availability environment interface.
 */
#include "vxqavailabilityenvironment.h"

namespace kv {

VXQAvailabilityEnvironment::~VXQAvailabilityEnvironment() = default;

} // namespace kv
