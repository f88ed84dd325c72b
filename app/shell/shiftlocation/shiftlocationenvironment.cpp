/*
 * Defines the destructor through which implementations of the interface are deleted.
 */
#include "shiftlocation/shiftlocationenvironment.h"

namespace kv {

ShiftLocationEnvironment::~ShiftLocationEnvironment() = default;

} // namespace kv
