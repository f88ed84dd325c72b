#pragma once

// A route of the loopback server whose requests wait for the test's answer, for what a screen shows meanwhile.

#include "testserver/handlers.h"
#include "testserver/testserver.h"

#include <QString>

#include <memory>
#include <utility>

namespace kv::test {

/**
 * Holds every request of the protected route unanswered until the test answers it. The holder is shared with the
 * route, which the app may still ask after the test's body has ended.
 */
inline std::shared_ptr<testserver::HeldAnswers> holdAnswers(
    testserver::TestServer &server, testserver::Method method, const QString &path)
{
    auto held = std::make_shared<testserver::HeldAnswers>();
    server.addAsyncRoute(
        method, path,
        [held, hold = held->handler()](
            const testserver::Request &request, testserver::Responder answer) { hold(request, std::move(answer)); },
        testserver::TestServer::Access::Protected);
    return held;
}

} // namespace kv::test
