/*
 * Defines the interface's virtual destructor out of line, outside its header.
 */
#include "calendarsync/calendarsyncenvironment.h"

namespace kv {

CalendarSyncEnvironment::~CalendarSyncEnvironment() = default;

} // namespace kv
