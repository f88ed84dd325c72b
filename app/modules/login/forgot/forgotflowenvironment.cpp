/*
 * Defines the one out-of-line member of an otherwise header-only interface.
 */
#include "login/forgot/forgotflowenvironment.h"

namespace kv {

ForgotFlowEnvironment::~ForgotFlowEnvironment() = default;

} // namespace kv
