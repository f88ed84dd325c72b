/*
 * Defines the interface's virtual destructor out of line, in one place.
 */
#include "webpage/webpageenvironment.h"

namespace kv {

WebPageEnvironment::~WebPageEnvironment() = default;

} // namespace kv
