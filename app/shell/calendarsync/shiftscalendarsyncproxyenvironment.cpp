/*
 * Defines the virtual destructor through which implementations of the environment are destroyed.
 */
#include "calendarsync/shiftscalendarsyncproxyenvironment.h"

namespace kv {

ShiftsCalendarSyncProxyEnvironment::~ShiftsCalendarSyncProxyEnvironment() = default;

} // namespace kv
