/*
 * Defines the Qt logging category by which the services' messages are filtered.
 */
#include "services/serviceslog.h"

namespace kv {

Q_LOGGING_CATEGORY(lcServices, "kelvaro.services")

} // namespace kv
