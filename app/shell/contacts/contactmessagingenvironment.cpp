/*
 * Gives the abstract messaging environment its defaulted destructor out of line.
 */
#include "shell/contacts/contactmessagingenvironment.h"

namespace kv {

ContactMessagingEnvironment::~ContactMessagingEnvironment() = default;

} // namespace kv
