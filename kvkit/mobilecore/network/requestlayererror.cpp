/*
 * Builds the errors of the request layer and the texts that go with them. A TransportError holds a
 * code and a message, from which it derives the user's text and a DomainError. RequestLayerError
 * is made only through its named factories, which fix the kind and the what() text together.
 */
#include "mobilecore/network/requestlayererror.h"

#include <QCoreApplication>
#include <QNetworkReply>

namespace kv {

// The UTF-8 copy is kept as a member because what() returns a pointer into it, which must last as
// long as the error.
TransportError::TransportError(int code, QString message)
    : m_code(code), m_message(std::move(message)), m_what(m_message.toUtf8())
{
}

QString TransportError::localizedDescription() const
{
    // The transfer's own words name a socket's state ("Connection refused"): the user reads what it means.
    switch (m_code) {
    case timedOut:
    case QNetworkReply::TimeoutError:
        return QCoreApplication::translate("Localizable", "ErrorMsgTimeout");
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::UnknownProxyError:
        return QCoreApplication::translate(
            "Localizable", "The server could not be reached. Check your connection and try again.");
    case QNetworkReply::SslHandshakeFailedError:
        return QCoreApplication::translate("Localizable", "A secure connection to the server could not be made.");
    default:
        // Any other code, bodyTooLarge among them, shows the message it was made with.
        return m_message;
    }
}

DomainError TransportError::toDomainError() const
{
    ErrorUserInfo info;
    info.localizedDescription = localizedDescription();
    // Other codes leave the title unset.
    if (isTimedOut())
        info.alertTitle = QCoreApplication::translate("Localizable", "ErrorMsgTimeoutTitle");
    return DomainError(QString::fromLatin1(transportErrorDomain), m_code, std::move(info));
}

RequestLayerError::RequestLayerError(Kind kind, QByteArray what) : m_kind(kind), m_what(std::move(what))
{
}

RequestLayerError RequestLayerError::underlying(TransportError error, std::optional<Response> response)
{
    // The text is composed before the error is moved from on the next line. A message "Connection
    // refused" reads "Underlying error: Connection refused" here, while the wrapped error keeps
    // its own wording.
    RequestLayerError e(Kind::underlying, QByteArrayLiteral("Underlying error: ") + error.what());
    e.m_underlying = std::move(error);
    e.m_response = std::move(response);
    return e;
}

RequestLayerError RequestLayerError::requestMapping(const QString &message)
{
    // Neither a transport error nor a response is set, as nothing was sent.
    return RequestLayerError(Kind::requestMapping, QByteArrayLiteral("Request mapping failed: ") + message.toUtf8());
}

RequestLayerError RequestLayerError::encoding(const QString &message)
{
    return RequestLayerError(Kind::encoding, QByteArrayLiteral("Request body encoding failed: ") + message.toUtf8());
}

RequestLayerError RequestLayerError::sessionEnded()
{
    return RequestLayerError(Kind::sessionEnded, QByteArrayLiteral("The session has ended"));
}

// Being a CancellationError, it is also caught by handlers for cancellation.
SessionEndedError::SessionEndedError() : CancellationError("the session has ended")
{
}

} // namespace kv
