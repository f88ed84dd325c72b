#pragma once

#include "mobilecore/network/response.h"

#include <QByteArray>
#include <QString>

#include <exception>
#include <optional>

namespace kv {

/** A failure below HTTP: no connection, time-out, TLS, a reset, an aborted transfer. */
class TransportError : public std::exception {
public:
    /** `code` is the QNetworkReply::NetworkError the transfer ended with. */
    TransportError(int code, QString message);

    [[nodiscard]] int code() const { return m_code; }
    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] const char *what() const noexcept override { return m_what.constData(); }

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
    };

    [[nodiscard]] static RequestLayerError underlying(
        TransportError error, std::optional<Response> response = std::nullopt);
    [[nodiscard]] static RequestLayerError requestMapping(const QString &message);
    [[nodiscard]] static RequestLayerError encoding(const QString &message);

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

} // namespace kv
