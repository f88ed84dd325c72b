/*
 * Defines the log category, which logging rules address as "kv.authorization".
 */
#include "authorization/authorizationlog.h"

namespace kv {

Q_LOGGING_CATEGORY(lcAuthorization, "kv.authorization")

} // namespace kv
