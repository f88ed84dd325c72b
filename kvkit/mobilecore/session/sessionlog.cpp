/*
 * Defines the lcSession category, whose messages appear under kv.session.
 */
#include "mobilecore/session/sessionlog.h"

namespace kv {

Q_LOGGING_CATEGORY(lcSession, "kv.session")

} // namespace kv
