#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

#include <chrono>
#include <utility>

namespace kv::test {

/** What came back for one request. */
struct HttpResult {
    bool finished = false;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0;
    QByteArray contentType;
    QByteArray body;
};

/** Real HTTP through QNetworkAccessManager, waiting on the event loop. */
class HttpClient {
public:
    using Headers = QList<std::pair<QByteArray, QByteArray>>;

    /** Starts a request; the reply belongs to the client's network manager. */
    QNetworkReply *start(const QByteArray &method, const QUrl &url, const Headers &headers = {},
        const QByteArray &body = {}, std::chrono::milliseconds transferTimeout = {});
    /** Runs the event loop until the reply finishes or the time-out passes. */
    static HttpResult finish(QNetworkReply *reply, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    HttpResult fetch(
        const QByteArray &method, const QUrl &url, const Headers &headers = {}, const QByteArray &body = {});

private:
    QNetworkAccessManager m_manager;
};

/** Runs the event loop for a while, so timers and sockets get their turn. */
void spinEventLoop(std::chrono::milliseconds duration);

} // namespace kv::test
