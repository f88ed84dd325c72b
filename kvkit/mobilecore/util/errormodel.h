#pragma once

#include <QString>

#include <exception>
#include <optional>

namespace kv {

/**
 * The text a user is shown for an error: the kit errors' own descriptions, a plain sentence for an answer
 * that does not decode and for a keychain that cannot be used (their details belong in the log), else the
 * exception's message.
 */
[[nodiscard]] QString localizedDescription(const std::exception_ptr &error);

/**
 * An error wrapped for an alert. Its identity is the wrapped error's description, so two errors with the
 * same text count as the same alert. Its own descriptive texts are empty: screens show the wrapped error's.
 */
class ErrorModel {
public:
    explicit ErrorModel(std::exception_ptr error);

    [[nodiscard]] const std::exception_ptr &error() const { return m_error; }
    [[nodiscard]] const QString &id() const { return m_id; }

    [[nodiscard]] std::optional<QString> errorDescription() const { return std::nullopt; }
    [[nodiscard]] std::optional<QString> failureReason() const { return std::nullopt; }
    [[nodiscard]] std::optional<QString> recoverySuggestion() const { return std::nullopt; }
    [[nodiscard]] std::optional<QString> helpAnchor() const { return std::nullopt; }

private:
    std::exception_ptr m_error;
    QString m_id;
};

} // namespace kv
