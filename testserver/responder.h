#pragma once

#include <QtGlobal>

#include <chrono>
#include <memory>

class QObject;
class QTcpSocket;

namespace kv::testserver {

class Response;
namespace detail {
struct ResponderConnection;
}

/**
 * Sends the one answer to one request, now or later. Copies share the request: the first send
 * wins. When the last copy goes away unanswered the client gets a 500, so a handler that forgets
 * to answer fails the test at once instead of leaving it to a time-out. To hold an answer back for
 * good (to test a client's time-out), keep a copy alive.
 */
class Responder {
public:
    /** Sends the answer. Call it on the server's thread or any other while the server runs. */
    void send(const Response &response) const;
    /**
     * Sends the answer a piece at a time: `pieceSize` bytes of it (status line and headers included)
     * every `gap`, as a slow or hostile server would. Stops when the client goes.
     */
    void sendInPieces(const Response &response, qsizetype pieceSize, std::chrono::milliseconds gap) const;
    /** Closes the connection without any answer, as a server that dies mid-request does. */
    void hangUp() const;
    /** True once an answer has been sent (or dropped because the client had gone). */
    [[nodiscard]] bool hasAnswered() const;
    /**
     * An object that lives as long as the client's connection: use it as the context of timers
     * and connections so they die with it. Null when the client has already gone.
     */
    [[nodiscard]] QObject *context() const;

private:
    friend class TestServer;
    explicit Responder(std::shared_ptr<detail::ResponderConnection> connection);

    std::shared_ptr<detail::ResponderConnection> m_connection;
};

} // namespace kv::testserver
