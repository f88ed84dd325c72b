/*
 * Gives the abstract interface its virtual destructor out of line.
 */
#include "classicscheduleenvironment.h"

namespace kv {

ClassicScheduleEnvironment::~ClassicScheduleEnvironment() = default;

} // namespace kv
