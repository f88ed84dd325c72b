/*
 * Defines the interface's virtual destructor out of line, which gives its vtable one home.
 */
#include "dashboardenvironment.h"

namespace kv {

DashboardEnvironment::~DashboardEnvironment() = default;

} // namespace kv
