#pragma once

#include "testserver/request.h"
#include "testserver/responder.h"
#include "testserver/response.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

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

/**
 * Keeps the requests of a route unanswered until the test answers them, so what a screen shows while it
 * waits can be seen however fast the server would answer. The handler may run on the server's thread.
 */
class HeldAnswers {
public:
    /** The route's handler; the holder outlives the route's use. */
    [[nodiscard]] AsyncHandler handler();
    /** How many requests wait for an answer. */
    [[nodiscard]] std::size_t count() const;
    /** Answers every waiting request with `response`. */
    void answerAll(const Response &response);

private:
    mutable std::mutex m_lock;
    std::vector<Responder> m_held;
};

/** Runs a handler; an exception becomes a 500 with an error body naming it, so a test fails clearly. */
[[nodiscard]] Response callHandler(const Handler &handler, const Request &request);

/** The 500 answer for a handler that threw; `what` may be null. */
[[nodiscard]] Response handlerFailure(const char *what);

} // namespace kv::testserver
