/*
 * Declares the module's logging category, so several sources share one definition.
 */
#pragma once

#include <QLoggingCategory>

namespace kv {

Q_DECLARE_LOGGING_CATEGORY(lcTaskLists)

} // namespace kv
