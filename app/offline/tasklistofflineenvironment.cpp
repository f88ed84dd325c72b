/*
 * Defines the abstract environment's virtual destructor out of line.
 */
#include "offline/tasklistofflineenvironment.h"

namespace kv {

TaskListOfflineEnvironment::~TaskListOfflineEnvironment() = default;

} // namespace kv
