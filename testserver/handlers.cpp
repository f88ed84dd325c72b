/*
 * Wraps plain handlers so that they answer late, and turns their exceptions into 500 responses. A
 * delayed handler runs when its timer fires, while HeldAnswers stores responders until answerAll
 * releases them together.
 */
#include "testserver/handlers.h"

#include <QTimer>

#include <exception>

using namespace Qt::StringLiterals;

namespace kv::testserver {

AsyncHandler delayed(std::chrono::milliseconds delay, Handler handler)
{
    return [delay, handler = std::move(handler)](const Request &request, Responder responder) {
        QObject *context = responder.context();
        if (!context)
            return;
        // The request is captured by value because the reference ends before the timer fires. With
        // the socket as context, its destruction cancels the call.
        QTimer::singleShot(
            delay, context, [handler, request, responder] { responder.send(callHandler(handler, request)); });
    };
}

AsyncHandler HeldAnswers::handler()
{
    return [this](const Request &, Responder responder) {
        const std::lock_guard lock(m_lock);
        m_held.push_back(std::move(responder));
    };
}

std::size_t HeldAnswers::count() const
{
    const std::lock_guard lock(m_lock);
    return m_held.size();
}

void HeldAnswers::answerAll(const Response &response)
{
    std::vector<Responder> held;
    {
        // Swapping the list out keeps the lock short and sends without holding it; a request
        // arriving meanwhile waits for the next answerAll.
        const std::lock_guard lock(m_lock);
        held.swap(m_held);
    }
    for (const Responder &responder : held)
        responder.send(response);
}

Response callHandler(const Handler &handler, const Request &request)
{
    try {
        return handler(request);
    } catch (const std::exception &e) {
        return handlerFailure(e.what());
    } catch (...) {
        return handlerFailure(nullptr);
    }
}

Response handlerFailure(const char *what)
{
    QString message = u"The test server's handler failed"_s;
    if (what)
        message += u": "_s + QString::fromUtf8(what);
    return Response::error(500, u"HANDLER_FAILED"_s, message);
}

} // namespace kv::testserver
