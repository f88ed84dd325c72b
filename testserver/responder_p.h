#pragma once

// The connection state behind a Responder; only the server and the responder see it.

#include "testserver/responder.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QTcpSocket>

#include <atomic>

class QThread;

namespace kv::testserver {

namespace detail {

struct ResponderConnection {
    struct Info {
        QByteArray method;
        QString path;
        bool closeAfter = false;
        bool logRequests = false;
    };

    ResponderConnection(QTcpSocket *socket_, QThread *serverThread_, Info info_)
        : socket(socket_), serverThread(serverThread_), info(std::move(info_))
    {
    }
    ResponderConnection(const ResponderConnection &) = delete;
    ResponderConnection &operator=(const ResponderConnection &) = delete;
    ~ResponderConnection();

    QPointer<QTcpSocket> socket;
    QThread *serverThread;
    Info info;
    std::atomic_bool answered{false};
};

} // namespace detail

} // namespace kv::testserver
