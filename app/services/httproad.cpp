/*
 * Sends one HTTP request and turns whatever comes back into a RawAnswer with a body, a response,
 * an error or a mix of them. HttpRoad::send hands copies of its state to a coroutine, which builds
 * the network request, awaits the guarded transfer and passes the result to answerOf. There,
 * transport errors are translated into URL transfer codes with a readable text, and one line is
 * logged. Transfer failures that the transfer reports as a result reach the caller in the answer's
 * error field, not as a thrown exception. The header helpers compare names without case.
 */
#include "services/httproad.h"

#include "mobilecore/network/domainerror.h"
#include "mobilecore/network/guardedtransfer.h"
#include "services/serviceslog.h"

#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace kv {

namespace {

// What may appear in logs and error texts: never the query, and only the origin of an address with a credential.
QString loggableAddress(const QUrl &url, bool holdsSecret)
{
    // The path is dropped as well, since the credential may sit there and not only in the query.
    // The trailing mark shows that something was left out.
    if (holdsSecret)
        return url.toString(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment)
            + QStringLiteral("/…");
    return url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment);
}

// Codes of the transfer layer and of QNetworkReply arrive in the same int. Both sets are case
// labels here, so their values must stay distinct or the switch does not compile.
URLTransferError transferCode(int transportCode)
{
    switch (transportCode) {
    case TransportError::timedOut:
        return URLTransferError::timedOut;
    case TransportError::bodyTooLarge:
        return URLTransferError::dataLengthExceedsMaximum;
    // Both redirect failures merge into one code here, so roadError goes back to the transport
    // code to tell them apart.
    case QNetworkReply::InsecureRedirectError:
    case QNetworkReply::TooManyRedirectsError:
        return URLTransferError::badServerResponse;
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
    // Anything not listed becomes unknown, and roadError then adds the transport's own message so
    // that the cause is not lost.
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
    // There is no default label, so a compiler that checks enum switches can point out a newly
    // added code that has no text yet.
    case URLTransferError::unknown:
        break;
    }
    return QStringLiteral("The request failed.");
}

// The transfer's error in the URL transfer domain, with the road's own words for a refused redirect.
std::exception_ptr roadError(const TransportError &error, const RoadRequest &request)
{
    // The code alone picks the general text; the branches below test the original transport code.
    // A refused redirect is thus reported as badServerResponse (-1011), but with a text that
    // depends on the request's redirect rule.
    const URLTransferError code = transferCode(error.code());
    QString description = transferDescription(code);
    if (error.code() == QNetworkReply::InsecureRedirectError)
        description = request.redirects == RedirectRule::none
            ? QStringLiteral("The server redirected a request that may not be redirected.")
            : QStringLiteral("The server redirected the request to another address.");
    else if (error.code() == QNetworkReply::TooManyRedirectsError)
        description = QStringLiteral("The server redirected the request too many times.");
    else if (code == URLTransferError::unknown)
        description += QLatin1Char(' ') + error.message(); // names the server's origin at most
    return urlTransferError(code, description);
}

QNetworkRequest networkRequestOf(const RoadRequest &request, const HttpRoadSettings &settings)
{
    QNetworkRequest sent(request.url);
    // Same-origin redirects are followed under the kit's transfer rules; the answer is never taken from or put
    // into a cache.
    sent.setMaximumRedirectsAllowed(settings.maximumRedirects);
    sent.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    sent.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    const auto timeout = request.platformDefaultTimeout ? settings.defaultTimeout : settings.timeout;
    // Qt takes the time-out as an int of milliseconds: 30000 or 60000 with the default settings. A
    // value of 0 would switch it off.
    sent.setTransferTimeout(int(timeout.count()));
    // "Accept-Encoding" goes out as the caller names it: the kit's transfer decodes the answer itself.
    for (auto it = request.headers.cbegin(); it != request.headers.cend(); ++it)
        sent.setRawHeader(it.key().toUtf8(), it.value().toUtf8());
    return sent;
}

// Uses up the result: headers and body are moved out, not copied. The request must still be
// intact, because its method, address and redirect rule go into the log and the error text.
RawAnswer answerOf(TransferResult result, const RoadRequest &request)
{
    RawAnswer answer;
    if (result.response) {
        RoadResponse response;
        response.statusCode = result.response->statusCode;
        response.url = result.response->url;
        response.headers = std::move(result.response->headers);
        answer.response = std::move(response);
        // A body is handed on only when the transfer had no error. If a response with status 200
        // comes together with an error, the caller gets the status, the headers and the error, but
        // no data. An HTTP failure such as 404 without a transfer error keeps its body and leaves
        // the error null, so callers must check the status too.
        if (!result.error)
            answer.data = std::move(result.response->data);
    }
    if (result.error)
        answer.error = roadError(*result.error, request);

    const QString address = loggableAddress(request.url, request.addressHoldsSecret);
    if (answer.response)
        qCDebug(lcServices).noquote() << httpMethodName(request.method) << address << answer.response->statusCode;
    else
        qCDebug(lcServices).noquote() << httpMethodName(request.method) << address << "failed";
    // Only a refused redirect is raised to a warning; a request that ran out of allowed redirects
    // leaves just the debug line.
    if (result.error && result.error->code() == QNetworkReply::InsecureRedirectError)
        qCWarning(lcServices).noquote() << "redirect refused:" << address;
    return answer;
}

// All arguments are taken by value, so the coroutine's frame owns the settings and the request and
// does not depend on the HttpRoad while it waits. The network manager is not owned, only watched
// through the QPointer.
QCoro::Task<RawAnswer> transferOnRoad(
    QPointer<QNetworkAccessManager> network, HttpRoadSettings settings, RoadRequest request)
{
    // A non-empty bodyFile decides the branch, whatever body holds. The request is lent and not
    // moved into the transfer, because answerOf needs it after the wait.
    auto transfer = request.bodyFile.isEmpty()
        ? guardedTransfer(network, networkRequestOf(request, settings), httpMethodName(request.method), request.body,
            request.redirects, settings.maximumBodySize)
        : guardedFileTransfer(network, networkRequestOf(request, settings), httpMethodName(request.method),
            request.bodyFile, request.redirects, settings.maximumBodySize);
    TransferResult result = co_await std::move(transfer);
    co_return answerOf(std::move(result), request);
}

} // namespace

// Every spelling is erased before the insert. Inserting "Content-Type" alone would leave an
// existing "content-type" beside it, and the request would carry both.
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

// An absent field gives none, while a field that is present without a value gives an empty string,
// so the two can be told apart.
std::optional<QString> headerField(const HttpHeaders &headers, const QString &name)
{
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    return std::nullopt;
}

// A list can hold the same name several times, as with Set-Cookie, and only the first is returned.
// An absent header and one with an empty value look alike here, unlike in headerField.
QByteArray RoadResponse::header(QByteArrayView name) const
{
    for (const auto &[key, value] : headers)
        if (QByteArrayView(key).compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

// Packs the error without throwing it, so it can travel inside a RawAnswer. The enum value becomes
// the numeric code: timedOut gives -1001.
std::exception_ptr urlTransferError(URLTransferError code, const QString &description)
{
    return std::make_exception_ptr(
        DomainError(QString::fromLatin1(urlTransferErrorDomain), int(code), ErrorUserInfo{description, {}, nullptr}));
}

// The manager stays owned by the caller. The QPointer turns null when the manager is destroyed, so
// no dangling pointer is kept.
HttpRoad::HttpRoad(QNetworkAccessManager *network, HttpRoadSettings settings)
    : m_network(network), m_settings(std::move(settings))
{
}

// Not a coroutine itself: it copies the pointer and the settings into transferOnRoad, so the
// returned task does not refer back to this object.
QCoro::Task<RawAnswer> HttpRoad::send(RoadRequest request) const
{
    return transferOnRoad(m_network, m_settings, std::move(request));
}

} // namespace kv
