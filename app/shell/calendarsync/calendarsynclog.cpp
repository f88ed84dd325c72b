/*
 * Defines the logging category under which the calendar sync's warnings appear.
 */
#include "calendarsync/calendarsynclog.h"

namespace kv {

Q_LOGGING_CATEGORY(lcCalendarSync, "kelvaro.calendarsync")

} // namespace kv
