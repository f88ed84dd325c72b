/*
 * Gives the environment interface's virtual destructor its single out-of-line definition.
 */
#include "olderscheduleenvironment.h"

namespace kv {

OlderScheduleEnvironment::~OlderScheduleEnvironment() = default;

} // namespace kv
