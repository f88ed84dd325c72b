/*
 * Holds the out-of-line virtual destructor through which implementations can be deleted.
 */
#include "shell/user/usermanagerenvironment.h"

namespace kv {

UserManagerEnvironment::~UserManagerEnvironment() = default;

} // namespace kv
