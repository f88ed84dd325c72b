/*
 * Gives the logging category declared in the header its one definition.
 */
#include "foundation/foundationlog.h"

namespace kv {
Q_LOGGING_CATEGORY(lcFoundation, "kv.foundation")
} // namespace kv
