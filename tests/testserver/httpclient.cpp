#include "httpclient.h"

#include <QEventLoop>
#include <QNetworkRequest>
#include <QTimer>

namespace kv::test {

QNetworkReply *HttpClient::start(const QByteArray &method, const QUrl &url, const Headers &headers,
    const QByteArray &body, std::chrono::milliseconds transferTimeout)
{
    QNetworkRequest request(url);
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    if (transferTimeout.count() > 0)
        request.setTransferTimeout(int(transferTimeout.count()));
    return m_manager.sendCustomRequest(request, method, body);
}

HttpResult HttpClient::finish(QNetworkReply *reply, std::chrono::milliseconds timeout)
{
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
        loop.exec();
    }
    HttpResult result;
    result.finished = reply->isFinished();
    result.error = reply->error();
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.contentType = reply->rawHeader("Content-Type");
    if (reply->isOpen())
        result.body = reply->readAll();
    reply->deleteLater();
    return result;
}

HttpResult HttpClient::fetch(const QByteArray &method, const QUrl &url, const Headers &headers, const QByteArray &body)
{
    return finish(start(method, url, headers, body));
}

void spinEventLoop(std::chrono::milliseconds duration)
{
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace kv::test
