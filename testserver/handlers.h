#pragma once

#include "testserver/request.h"
#include "testserver/responder.h"
#include "testserver/response.h"

#include <chrono>
#include <functional>

namespace kv::testserver {

/** Answers at once. */
using Handler = std::function<Response(const Request &)>;
/** Answers through the responder, now or later (from a timer, another request, another thread). */
using AsyncHandler = std::function<void(const Request &, Responder)>;

/**
 * Runs the handler and answers after the delay; the request is recorded on arrival. The pending
 * answer dies with the connection, so a client that gives up first leaves nothing behind.
 */
[[nodiscard]] AsyncHandler delayed(std::chrono::milliseconds delay, Handler handler);

/** Runs a handler; an exception becomes a 500 with an error body naming it, so a test fails clearly. */
[[nodiscard]] Response callHandler(const Handler &handler, const Request &request);

/** The 500 answer for a handler that threw; `what` may be null. */
[[nodiscard]] Response handlerFailure(const char *what);

} // namespace kv::testserver
