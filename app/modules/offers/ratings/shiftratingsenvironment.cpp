/*
 * Defines the interface's virtual destructor, which has nothing of its own to release.
 */
#include "shiftratingsenvironment.h"

namespace kv {

ShiftRatingsEnvironment::~ShiftRatingsEnvironment() = default;

} // namespace kv
