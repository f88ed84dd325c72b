#pragma once

#include "mobilecore/network/domainerror.h"
#include "mobilecore/network/errorresponse.h"

#include <QByteArray>
#include <QString>

#include <exception>
#include <memory>
#include <optional>

namespace kv {

struct IdmConfigDTO;

/**
 * The REST error of the newer code: what the status filter makes of a failed
 * answer, and what the session and callers raise themselves.
 */
class KVBasicError : public std::exception {
public:
    enum class Case { unauthorized, idmRedirect, genericError, missingProductType };

    /** HTTP 401 with a readable error body: its "error", its "errorCode" and the whole body. */
    [[nodiscard]] static KVBasicError unauthorized(
        std::optional<QString> msg, std::optional<QString> code, std::optional<ErrorResponse> payload);
    /** The login answer was a single sign-on configuration the user must sign in through. */
    [[nodiscard]] static KVBasicError idmRedirect(std::shared_ptr<const IdmConfigDTO> config);
    [[nodiscard]] static KVBasicError genericError(
        std::optional<QString> msg, std::optional<QString> title, std::optional<int> statusCode);
    [[nodiscard]] static KVBasicError missingProductType();

    [[nodiscard]] Case kind() const { return m_case; }
    /** unauthorized, genericError: the message. */
    [[nodiscard]] const std::optional<QString> &msg() const { return m_msg; }
    /** unauthorized: the server's code text. */
    [[nodiscard]] const std::optional<QString> &code() const { return m_code; }
    /** unauthorized: the error body. */
    [[nodiscard]] const std::optional<ErrorResponse> &payload() const { return m_payload; }
    /** idmRedirect: the configuration. */
    [[nodiscard]] const std::shared_ptr<const IdmConfigDTO> &config() const { return m_config; }
    /** genericError: the alert title. */
    [[nodiscard]] const std::optional<QString> &title() const { return m_title; }
    /** genericError: the HTTP status. */
    [[nodiscard]] std::optional<int> statusCode() const { return m_statusCode; }

    /** The numeric code in the kit's error domain. */
    [[nodiscard]] int errorCode() const;
    /** The text shown to the user; never empty. */
    [[nodiscard]] QString localizedDescription() const;
    [[nodiscard]] ErrorUserInfo errorUserInfo() const;
    [[nodiscard]] DomainError toDomainError() const;

    [[nodiscard]] const char *what() const noexcept override { return m_what.constData(); }

    /** Same case and same payload; configurations compare by identity. */
    bool operator==(const KVBasicError &other) const;

private:
    explicit KVBasicError(Case c);
    void finish();

    Case m_case;
    std::optional<QString> m_msg;
    std::optional<QString> m_code;
    std::optional<ErrorResponse> m_payload;
    std::shared_ptr<const IdmConfigDTO> m_config;
    std::optional<QString> m_title;
    std::optional<int> m_statusCode;
    QByteArray m_what;
};

} // namespace kv
