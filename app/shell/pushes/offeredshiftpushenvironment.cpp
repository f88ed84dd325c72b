/*
 * Defines the interface's destructor out of line; implementations supply everything else.
 */
#include "shell/pushes/offeredshiftpushenvironment.h"

namespace kv {

OfferedShiftPushEnvironment::~OfferedShiftPushEnvironment() = default;

} // namespace kv
