/*
 * Defines the environment's virtual destructor out of line, outside its header.
 */
#include "ntoapprovalseditptoenvironment.h"

namespace kv {

NTOApprovalsEditPTOEnvironment::~NTOApprovalsEditPTOEnvironment() = default;

} // namespace kv
