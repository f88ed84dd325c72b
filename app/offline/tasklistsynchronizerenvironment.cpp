/*
 * Anchors the environment interface's virtual destructor in one translation unit.
 */
#include "offline/tasklistsynchronizerenvironment.h"

namespace kv {

TaskListSynchronizerEnvironment::~TaskListSynchronizerEnvironment() = default;

} // namespace kv
