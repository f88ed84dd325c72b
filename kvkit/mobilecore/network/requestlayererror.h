#pragma once

#include "foundation/platformerror.h"
#include "mobilecore/async/cancellationerror.h"
#include "mobilecore/network/domainerror.h"
#include "mobilecore/network/response.h"

#include <QByteArray>
#include <QString>

#include <exception>
#include <optional>

namespace kv {

/** The error domain of transport failures, the platform's URL loading domain. */
inline constexpr const char *transportErrorDomain = "NSURLErrorDomain";

/** A failure below HTTP: no connection, time-out, TLS, a reset, an aborted transfer, a refused redirect. */
class TransportError : public std::exception {
public:
    /** The code of a call that ran past its time-out: the platform's timed-out code. */
    static constexpr int timedOut = int(requestTimedOutCode);
    /** The code of an answer larger than the call accepts: the platform's code for data past its maximum. */
    static constexpr int bodyTooLarge = -1103;

    /**
     * `code` is the QNetworkReply::NetworkError the transfer ended with (InsecureRedirectError for a
     * refused redirect), or one of the two codes above.
     */
    TransportError(int code, QString message);

    [[nodiscard]] int code() const { return m_code; }
    [[nodiscard]] bool isTimedOut() const { return m_code == timedOut; }
    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] const char *what() const noexcept override { return m_what.constData(); }
    /**
     * What the user reads: the app's time-out text for a time-out, a sentence for a server that could not be
     * reached or a secure connection that failed, else the message.
     */
    [[nodiscard]] QString localizedDescription() const;
    /** In the platform's URL error domain, with the time-out title for a time-out. */
    [[nodiscard]] DomainError toDomainError() const;

private:
    int m_code;
    QString m_message;
    QByteArray m_what;
};

/**
 * The request layer's own error. Its `underlying` case wraps the transport error
 * together with the response when one had arrived; the other cases say the
 * request could not be built from its target.
 */
class RequestLayerError : public std::exception {
public:
    enum class Kind {
        underlying, ///< the transfer failed; see underlyingError()
        requestMapping, ///< no valid URL could be made from the target
        encoding, ///< the target's body could not be encoded
        sessionEnded, ///< the server refused the session's token and the session could not be renewed
    };

    [[nodiscard]] static RequestLayerError underlying(
        TransportError error, std::optional<Response> response = std::nullopt);
    [[nodiscard]] static RequestLayerError requestMapping(const QString &message);
    [[nodiscard]] static RequestLayerError encoding(const QString &message);
    [[nodiscard]] static RequestLayerError sessionEnded();

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] const std::optional<TransportError> &underlyingError() const { return m_underlying; }
    [[nodiscard]] const std::optional<Response> &response() const { return m_response; }
    [[nodiscard]] QString message() const { return QString::fromUtf8(m_what); }
    [[nodiscard]] const char *what() const noexcept override { return m_what.constData(); }

private:
    RequestLayerError(Kind kind, QByteArray what);

    Kind m_kind;
    std::optional<TransportError> m_underlying;
    std::optional<Response> m_response;
    QByteArray m_what;
};

/**
 * What a request throws once the server refused its token and the session could not be renewed. The session
 * has ended and the app says so once, in its own words, on the way to the login form; so this is a
 * cancellation: the screen that asked shows nothing of its own, there is nobody left to show it to.
 */
class SessionEndedError : public CancellationError {
public:
    SessionEndedError();
};

} // namespace kv
