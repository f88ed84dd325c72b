#pragma once

#include <QLoggingCategory>

namespace kv {

/** The request layer's own messages. */
Q_DECLARE_LOGGING_CATEGORY(lcNetwork)
/** Request and response traces of the network logger (redacted). */
Q_DECLARE_LOGGING_CATEGORY(lcNetworkHttp)

} // namespace kv
