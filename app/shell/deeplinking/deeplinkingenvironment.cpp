/*
 * Gives the abstract link environment its defaulted destructor out of line.
 */
#include "shell/deeplinking/deeplinkingenvironment.h"

namespace kv {

DeepLinkingEnvironment::~DeepLinkingEnvironment() = default;

} // namespace kv
