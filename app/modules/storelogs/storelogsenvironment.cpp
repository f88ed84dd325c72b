/*
 * Defines the destructor of the screens' environment interface out of line.
 */
#include "storelogsenvironment.h"

namespace kv {

StoreLogsEnvironment::~StoreLogsEnvironment() = default;

} // namespace kv
