/*
 * Defines the environment interface's virtual destructor, through which implementations are
 * destroyed.
 */
#include "olderrosterenvironment.h"

namespace kv {

OlderRosterEnvironment::~OlderRosterEnvironment() = default;

} // namespace kv
