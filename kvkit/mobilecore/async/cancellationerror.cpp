/*
 * Supplies the exception's message, either a fixed default or a subclass's own reason.
 */
#include "mobilecore/async/cancellationerror.h"

namespace kv {

CancellationError::CancellationError() : std::runtime_error("the operation's owner is gone")
{
}

CancellationError::CancellationError(const char *reason) : std::runtime_error(reason)
{
}

} // namespace kv
