#pragma once

#include <QLoggingCategory>

namespace kv {
/** Log category of the foundation library: "kv.foundation". */
Q_DECLARE_LOGGING_CATEGORY(lcFoundation)
} // namespace kv
