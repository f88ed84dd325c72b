/*
 * Holds the out-of-line destructor of the environment interface, defaulted here.
 */
#include "shell/devicelinks/devicelinksenvironment.h"

namespace kv {

DeviceLinksEnvironment::~DeviceLinksEnvironment() = default;

} // namespace kv
