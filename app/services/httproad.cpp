#include "services/httproad.h"

#include "mobilecore/async/threadhop.h"
#include "mobilecore/network/domainerror.h"
#include "services/serviceslog.h"

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <memory>

namespace kv {

namespace {

struct RoadHop {
    RawAnswer answer;
    std::optional<QUrl> redirectTo;
};

// What may appear in logs and error texts: never the query, and only the origin of an address with a credential.
QString loggableAddress(const QUrl &url, bool holdsSecret)
{
    if (holdsSecret)
        return url.toString(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment)
            + QStringLiteral("/…");
    return url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment);
}

bool isSameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
        && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(-1) == b.port(-1);
}

// Statuses Qt reports as errors although a complete HTTP answer arrived.
bool isHttpStatusError(QNetworkReply::NetworkError error)
{
    const int code = int(error);
    return (code >= 201 && code <= 299) || error == QNetworkReply::ProtocolInvalidOperationError
        || (code >= 401 && code <= 499);
}

URLTransferError transferCode(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return URLTransferError::cannotConnectToHost;
    case QNetworkReply::RemoteHostClosedError:
        return URLTransferError::networkConnectionLost;
    case QNetworkReply::HostNotFoundError:
        return URLTransferError::cannotFindHost;
    case QNetworkReply::TimeoutError:
        return URLTransferError::timedOut;
    case QNetworkReply::OperationCanceledError:
        return URLTransferError::cancelled;
    case QNetworkReply::SslHandshakeFailedError:
        return URLTransferError::secureConnectionFailed;
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
        return URLTransferError::notConnectedToInternet;
    default:
        return URLTransferError::unknown;
    }
}

QString transferDescription(URLTransferError code)
{
    switch (code) {
    case URLTransferError::timedOut:
        return QStringLiteral("The request timed out.");
    case URLTransferError::cannotConnectToHost:
        return QStringLiteral("Could not connect to the server.");
    case URLTransferError::networkConnectionLost:
        return QStringLiteral("The network connection was lost.");
    case URLTransferError::cannotFindHost:
        return QStringLiteral("A server with the specified hostname could not be found.");
    case URLTransferError::cancelled:
        return QStringLiteral("The request was cancelled.");
    case URLTransferError::secureConnectionFailed:
        return QStringLiteral("A secure connection to the server could not be made.");
    case URLTransferError::notConnectedToInternet:
        return QStringLiteral("The Internet connection appears to be offline.");
    case URLTransferError::dataLengthExceedsMaximum:
        return QStringLiteral("The answer is larger than allowed.");
    case URLTransferError::badServerResponse:
        return QStringLiteral("The server gave an answer that could not be used.");
    case URLTransferError::unknown:
        break;
    }
    return QStringLiteral("The request failed.");
}

// Logged from plain functions, not from the coroutines' bodies (see the unity-build rule in the README).
void logRoadHop(HttpMethod method, const QString &address, std::optional<int> status)
{
    if (status)
        qCDebug(lcServices).noquote() << httpMethodName(method) << address << *status;
    else
        qCDebug(lcServices).noquote() << httpMethodName(method) << address << "failed";
}

void logRefusedRedirect(const QString &refusal, const QString &address)
{
    qCWarning(lcServices).noquote() << refusal << address;
}

QCoro::Task<RoadHop> transferOnce(QPointer<QNetworkAccessManager> network, RoadRequest request,
    std::chrono::milliseconds budget, qint64 maximumBodySize)
{
    RoadHop hop;
    if (!network) {
        hop.answer.error
            = urlTransferError(URLTransferError::cancelled, QStringLiteral("The network session is gone."));
        co_return hop;
    }

    QNetworkRequest networkRequest(request.url);
    // Redirects are judged here, hop by hop; the answer is never taken from or put into a cache.
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    networkRequest.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    networkRequest.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    for (auto it = request.headers.cbegin(); it != request.headers.cend(); ++it) {
        // Qt decodes compressed answers only when it asks for the encoding itself.
        if (it.key().compare(QLatin1String("Accept-Encoding"), Qt::CaseInsensitive) == 0)
            continue;
        networkRequest.setRawHeader(it.key().toUtf8(), it.value().toUtf8());
    }

    QNetworkReply *reply = network->sendCustomRequest(networkRequest, httpMethodName(request.method), request.body);
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> owned(
        reply, [](QNetworkReply *r) { r->deleteLater(); });

    QByteArray body;
    bool tooLarge = false;
    bool timedOut = false;
    // Aborts run from the event loop: never inside the emission that asked for them.
    const auto stop = [reply] { toThreadOf(reply).post([reply] { reply->abort(); }); };
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply, [&timedOut, stop] {
        timedOut = true;
        stop();
    });
    const QMetaObject::Connection sizeCheck
        = QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&tooLarge, reply, maximumBodySize, stop] {
              const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
              if (length.isValid() && length.toLongLong() > maximumBodySize && !tooLarge) {
                  tooLarge = true;
                  stop();
              }
          });
    const QMetaObject::Connection reading
        = QObject::connect(reply, &QNetworkReply::readyRead, reply, [&body, &tooLarge, reply, maximumBodySize, stop] {
              if (tooLarge) {
                  reply->skip(reply->bytesAvailable());
                  return;
              }
              body += reply->readAll();
              if (body.size() > maximumBodySize) {
                  tooLarge = true;
                  body.clear();
                  stop();
              }
          });
    deadline.start(budget);
    if (!reply->isFinished())
        co_await reply;
    deadline.stop();
    // The handlers above hold this frame's locals.
    QObject::disconnect(sizeCheck);
    QObject::disconnect(reading);
    if (!tooLarge) {
        body += reply->readAll();
        if (body.size() > maximumBodySize) {
            tooLarge = true;
            body.clear();
        }
    }

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) {
        RoadResponse response;
        response.statusCode = status.toInt();
        response.url = request.url;
        response.headers = reply->rawHeaderPairs();
        hop.answer.response = std::move(response);
    }

    if (timedOut) {
        hop.answer.error
            = urlTransferError(URLTransferError::timedOut, transferDescription(URLTransferError::timedOut));
        co_return hop;
    }
    if (tooLarge) {
        hop.answer.error = urlTransferError(URLTransferError::dataLengthExceedsMaximum,
            transferDescription(URLTransferError::dataLengthExceedsMaximum));
        co_return hop;
    }

    const QNetworkReply::NetworkError error = reply->error();
    const int statusCode = hop.answer.response ? hop.answer.response->statusCode : 0;
    if (hop.answer.response && statusCode >= 300 && statusCode <= 399) {
        const QVariant location = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
        if (location.isValid()) {
            hop.redirectTo = request.url.resolved(location.toUrl());
            hop.answer.data = std::move(body);
            co_return hop;
        }
    }
    // A complete answer with a failing status goes to the caller as it is; a 2xx whose body could not be
    // read (a broken compressed body) is a failed transfer, not an empty success.
    const bool answered = hop.answer.response
        && (error == QNetworkReply::NoError || (!hop.answer.response->isSuccess() && isHttpStatusError(error)));
    if (answered) {
        hop.answer.data = std::move(body);
        co_return hop;
    }
    const URLTransferError code = transferCode(error);
    QString description = transferDescription(code);
    if (code == URLTransferError::unknown) {
        // Qt's text may quote the address; keep only what may be shown.
        QString detail = reply->errorString();
        for (const QString &form :
            {request.url.toString(), request.url.toString(QUrl::FullyEncoded), request.url.toDisplayString()})
            if (!form.isEmpty())
                detail.replace(form, loggableAddress(request.url, request.addressHoldsSecret));
        description += QLatin1Char(' ') + detail;
    }
    hop.answer.error = urlTransferError(code, description);
    co_return hop;
}

QCoro::Task<RawAnswer> transferOnRoad(
    QPointer<QNetworkAccessManager> network, HttpRoadSettings settings, RoadRequest request)
{
    using Clock = std::chrono::steady_clock;
    const auto timeout = request.platformDefaultTimeout ? settings.defaultTimeout : settings.timeout;
    const auto deadline = Clock::now() + timeout;
    for (int redirects = 0;; ++redirects) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        auto pending
            = transferOnce(network, request, std::max(left, std::chrono::milliseconds(1)), settings.maximumBodySize);
        RoadHop hop = co_await std::move(pending);
        const QString address = loggableAddress(request.url, request.addressHoldsSecret);
        logRoadHop(request.method, address,
            hop.answer.response ? std::optional(hop.answer.response->statusCode) : std::nullopt);
        if (!hop.redirectTo || hop.answer.error)
            co_return std::move(hop.answer);

        QString refusal;
        if (request.redirects == RedirectRule::none)
            refusal = QStringLiteral("The server redirected a request that may not be redirected.");
        else if (!isSameOrigin(request.url, *hop.redirectTo))
            refusal = QStringLiteral("The server redirected the request to another address.");
        else if (redirects >= settings.maximumRedirects)
            refusal = QStringLiteral("The server redirected the request too many times.");
        if (!refusal.isEmpty()) {
            logRefusedRedirect(refusal, address);
            hop.answer.data.reset();
            hop.answer.error = urlTransferError(URLTransferError::badServerResponse, refusal);
            co_return std::move(hop.answer);
        }
        const int status = hop.answer.response->statusCode;
        // As browsers do: a 303, and a 301 or 302 of a POST, go on as a GET without a body.
        if (status == 303 || ((status == 301 || status == 302) && request.method == HttpMethod::post)) {
            request.method = HttpMethod::get;
            request.body.clear();
        }
        request.url = *hop.redirectTo;
    }
}

} // namespace

void setHeaderField(HttpHeaders &headers, const QString &name, const QString &value)
{
    for (auto it = headers.begin(); it != headers.end();) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            it = headers.erase(it);
        else
            ++it;
    }
    headers.insert(name, value);
}

std::optional<QString> headerField(const HttpHeaders &headers, const QString &name)
{
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    return std::nullopt;
}

QByteArray RoadResponse::header(QByteArrayView name) const
{
    for (const auto &[key, value] : headers)
        if (QByteArrayView(key).compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

std::exception_ptr urlTransferError(URLTransferError code, const QString &description)
{
    return std::make_exception_ptr(
        DomainError(QString::fromLatin1(urlTransferErrorDomain), int(code), ErrorUserInfo{description, {}, nullptr}));
}

HttpRoad::HttpRoad(QNetworkAccessManager *network, HttpRoadSettings settings)
    : m_network(network), m_settings(std::move(settings))
{
}

QCoro::Task<RawAnswer> HttpRoad::send(RoadRequest request) const
{
    return transferOnRoad(m_network, m_settings, std::move(request));
}

} // namespace kv
