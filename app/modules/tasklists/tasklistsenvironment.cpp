/*
 * Defines the interface's virtual destructor out of line, so implementations can be deleted
 * through it.
 */
#include "tasklistsenvironment.h"

namespace kv {

TaskListsEnvironment::~TaskListsEnvironment() = default;

} // namespace kv
