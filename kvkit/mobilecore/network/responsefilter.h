#pragma once

#include "mobilecore/network/response.h"

namespace kv {

/**
 * The status filter: 200 to 299 pass unchanged; 400 to 502 read the error body
 * (a 401 with a readable body becomes KVBasicError::unauthorized, the others of
 * that range genericError with the body's message); every other status, and a
 * body that does not read, becomes genericError with the status alone. Throws
 * KVBasicError.
 */
[[nodiscard]] Response filterResponse(Response response);

} // namespace kv
