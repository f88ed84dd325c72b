/*
 * Defines the interface's virtual destructor out of line.
 */
#include "approvaltimeoffdetailsenvironment.h"

namespace kv {

ApprovalTimeOffDetailsEnvironment::~ApprovalTimeOffDetailsEnvironment() = default;

} // namespace kv
