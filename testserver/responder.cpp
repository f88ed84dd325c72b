/*
 * Turns a Response into HTTP/1.1 bytes and writes them to the client's socket on the server's
 * thread. The shared connection's answered flag lets only the first of send, sendInPieces and
 * hangUp act. If the connection is released with the flag still unset, its destructor answers with
 * a 500. Calls from other threads are queued to the socket, and delivery checks there that the
 * client is still connected.
 */
#include "testserver/responder.h"

#include "testserver/logging.h"
#include "testserver/responder_p.h"
#include "testserver/response.h"

#include <QMetaObject>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return QByteArrayLiteral("OK");
    case 201:
        return QByteArrayLiteral("Created");
    case 202:
        return QByteArrayLiteral("Accepted");
    case 204:
        return QByteArrayLiteral("No Content");
    case 301:
        return QByteArrayLiteral("Moved Permanently");
    case 302:
        return QByteArrayLiteral("Found");
    case 303:
        return QByteArrayLiteral("See Other");
    case 304:
        return QByteArrayLiteral("Not Modified");
    case 307:
        return QByteArrayLiteral("Temporary Redirect");
    case 400:
        return QByteArrayLiteral("Bad Request");
    case 401:
        return QByteArrayLiteral("Unauthorized");
    case 403:
        return QByteArrayLiteral("Forbidden");
    case 404:
        return QByteArrayLiteral("Not Found");
    case 405:
        return QByteArrayLiteral("Method Not Allowed");
    case 409:
        return QByteArrayLiteral("Conflict");
    case 410:
        return QByteArrayLiteral("Gone");
    case 422:
        return QByteArrayLiteral("Unprocessable Entity");
    case 423:
        return QByteArrayLiteral("Locked");
    case 429:
        return QByteArrayLiteral("Too Many Requests");
    case 500:
        return QByteArrayLiteral("Internal Server Error");
    case 501:
        return QByteArrayLiteral("Not Implemented");
    case 502:
        return QByteArrayLiteral("Bad Gateway");
    case 503:
        return QByteArrayLiteral("Service Unavailable");
    case 504:
        return QByteArrayLiteral("Gateway Timeout");
    default:
        // A code not listed still gets a phrase, for example "HTTP/1.1 418 Status".
        return QByteArrayLiteral("Status");
    }
}

// Builds the complete message in one buffer. An answer to HEAD keeps the headers, including the
// Content-Length of the body it leaves out.
QByteArray serialise(const Response &response, bool headRequest, bool closeAfter)
{
    const int status = response.status();
    // 1xx, 204 and 304 never carry a body, whatever the handler put in.
    const bool bodyAllowed = status >= 200 && status != 204 && status != 304;
    QByteArray out = QByteArrayLiteral("HTTP/1.1 ") + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    bool hasLength = false;
    for (const auto &[name, value] : response.headers()) {
        out += name + ": " + value + "\r\n";
        hasLength = hasLength || name.compare("Content-Length", Qt::CaseInsensitive) == 0;
    }
    // Tells the client on a kept-open connection where the body ends; an empty body gets 0. A
    // length set by the handler, in any letter case, takes precedence.
    if (bodyAllowed && !hasLength)
        out += QByteArrayLiteral("Content-Length: ") + QByteArray::number(response.body().size()) + "\r\n";
    if (closeAfter)
        out += QByteArrayLiteral("Connection: close\r\n");
    // The blank line ends the headers and is needed even when no body follows.
    out += "\r\n";
    if (bodyAllowed && !headRequest)
        out += response.body();
    return out;
}

// Must run on the socket's thread. The log line comes before the connection check, so answers to
// clients that already left are logged too.
void deliver(
    const QPointer<QTcpSocket> &socket, const detail::ResponderConnection::Info &info, const Response &response)
{
    if (info.logRequests)
        qCInfo(lcTestServer).noquote() << QString::fromLatin1(info.method) << info.path << "->" << response.status();
    if (!socket || socket->state() != QAbstractSocket::ConnectedState)
        return; // the client gave up (time-out, abort); nobody is left to answer
    socket->write(serialise(response, info.method == "HEAD", info.closeAfter));
    // Closes only after the bytes written above have gone out, so the answer is not cut short.
    if (info.closeAfter)
        socket->disconnectFromHost();
}

// Sends the serialised bytes, headers included, one slice per timer tick, the first after one gap.
// With a pieceSize of 100, 250 bytes go out as 100, 100 and 50. A pieceSize below 1 would never
// reach the end, so the caller raises it first.
void deliverInPieces(const QPointer<QTcpSocket> &socket, const detail::ResponderConnection::Info &info,
    const Response &response, qsizetype pieceSize, std::chrono::milliseconds gap)
{
    if (info.logRequests)
        qCInfo(lcTestServer).noquote() << QString::fromLatin1(info.method) << info.path << "->" << response.status();
    if (!socket || socket->state() != QAbstractSocket::ConnectedState)
        return;
    const QByteArray bytes = serialise(response, info.method == "HEAD", info.closeAfter);
    // The timer lives on the socket, so it stops when the client goes.
    auto *timer = new QTimer(socket.data());
    // The offset is shared through a pointer because values captured by this lambda are const
    // inside it, yet the count must grow from tick to tick.
    auto written = std::make_shared<qsizetype>(0);
    QObject::connect(timer, &QTimer::timeout, socket.data(),
        [socket, timer, bytes, written, pieceSize, closeAfter = info.closeAfter] {
            // A socket can be disconnected but not yet destroyed, so the timer has to be ended
            // here as well.
            if (!socket || socket->state() != QAbstractSocket::ConnectedState) {
                timer->deleteLater();
                return;
            }
            socket->write(bytes.mid(*written, pieceSize));
            *written += pieceSize;
            if (*written < bytes.size())
                return;
            timer->deleteLater();
            if (closeAfter)
                socket->disconnectFromHost();
        });
    timer->start(gap);
}

// Delivers directly when already on the server's thread, otherwise queues the call to the socket's
// event loop. The lambda holds copies because the caller's objects may be gone when it runs.
void deliverOnServerThread(const QPointer<QTcpSocket> &socket, QThread *serverThread,
    const detail::ResponderConnection::Info &info, const Response &response)
{
    if (QThread::currentThread() == serverThread) {
        deliver(socket, info, response);
        return;
    }
    QTcpSocket *target = socket.data();
    if (!target)
        return;
    QMetaObject::invokeMethod(
        target, [socket, info, response] { deliver(socket, info, response); }, Qt::QueuedConnection);
}

} // namespace

// Runs when the last holder lets go of the connection. It covers a handler that returns without
// answering or storing its responder, so the client gets an error instead of waiting for its
// time-out.
detail::ResponderConnection::~ResponderConnection()
{
    if (!answered.exchange(true)) {
        deliverOnServerThread(socket, serverThread, info,
            Response::error(500, u"NO_ANSWER"_s, u"The test server's handler dropped the request without answering"_s));
    }
}

Responder::Responder(std::shared_ptr<detail::ResponderConnection> connection) : m_connection(std::move(connection))
{
}

void Responder::send(const Response &response) const
{
    // exchange sets the flag and returns its old value in one step, so when two threads answer at
    // once just one goes on.
    if (m_connection->answered.exchange(true)) {
        qCWarning(lcTestServer) << "a second answer to" << m_connection->info.path << "was ignored";
        return;
    }
    deliverOnServerThread(m_connection->socket, m_connection->serverThread, m_connection->info, response);
}

void Responder::sendInPieces(const Response &response, qsizetype pieceSize, std::chrono::milliseconds gap) const
{
    if (m_connection->answered.exchange(true)) {
        qCWarning(lcTestServer) << "a second answer to" << m_connection->info.path << "was ignored";
        return;
    }
    // Copies for the queued call, which may run after this Responder and its connection are gone.
    const QPointer<QTcpSocket> socket = m_connection->socket;
    const auto info = m_connection->info;
    const qsizetype piece = qMax<qsizetype>(1, pieceSize);
    if (QThread::currentThread() == m_connection->serverThread) {
        deliverInPieces(socket, info, response, piece, gap);
        return;
    }
    if (QTcpSocket *target = socket.data())
        QMetaObject::invokeMethod(
            target, [socket, info, response, piece, gap] { deliverInPieces(socket, info, response, piece, gap); },
            Qt::QueuedConnection);
}

// Claims the answer first, which also keeps the destructor from sending its 500. abort then closes
// the socket at once and discards unsent data. After an earlier answer it does nothing and logs
// nothing.
void Responder::hangUp() const
{
    if (m_connection->answered.exchange(true))
        return;
    const QPointer<QTcpSocket> socket = m_connection->socket;
    const auto drop = [socket] {
        if (socket)
            socket->abort();
    };
    if (QThread::currentThread() == m_connection->serverThread)
        drop();
    else if (QTcpSocket *target = socket.data())
        QMetaObject::invokeMethod(target, drop, Qt::QueuedConnection);
}

bool Responder::hasAnswered() const
{
    // True once an answer is claimed, even if its bytes are still queued or the connection was
    // dropped by hangUp.
    return m_connection->answered.load();
}

QObject *Responder::context() const
{
    // Null once the socket is destroyed, so callers have to check it, as delayed does before it
    // starts a timer.
    return m_connection->socket.data();
}

} // namespace kv::testserver
