#pragma once

#include <QLoggingCategory>

namespace kv {

Q_DECLARE_LOGGING_CATEGORY(lcWatch)

/** Logs why a reply from the watch could not be read (coroutines log through this). */
void logUnreadableWatchReply();

} // namespace kv
