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
        QTimer::singleShot(
            delay, context, [handler, request, responder] { responder.send(callHandler(handler, request)); });
    };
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
