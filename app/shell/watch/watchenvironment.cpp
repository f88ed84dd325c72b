/*
 * Defines the interface's virtual destructor out of line, in one place.
 */
#include "watch/watchenvironment.h"

namespace kv {

WatchEnvironment::~WatchEnvironment() = default;

} // namespace kv
