/*
 * Defines the interface's virtual destructor out of line, in one translation unit.
 */
#include "reportsenvironment.h"

namespace kv {

ReportsEnvironment::~ReportsEnvironment() = default;

} // namespace kv
