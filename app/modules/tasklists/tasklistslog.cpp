/*
 * Defines the one logging category whose name filters the task-list messages.
 */
#include "tasklistslog.h"

namespace kv {

Q_LOGGING_CATEGORY(lcTaskLists, "kelvaro.tasklists")

} // namespace kv
