/*
 * Keeps the server interface's virtual destructor defined in one place.
 */
#include "shiftratingsserver.h"

namespace kv {

ShiftRatingsServer::~ShiftRatingsServer() = default;

} // namespace kv
