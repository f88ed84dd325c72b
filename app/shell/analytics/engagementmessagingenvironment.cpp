/*
 * Holds the out-of-line virtual destructor of the session-facing interface.
 */
#include "shell/analytics/engagementmessagingenvironment.h"

namespace kv {

EngagementMessagingEnvironment::~EngagementMessagingEnvironment() = default;

} // namespace kv
