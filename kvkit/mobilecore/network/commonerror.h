/*
 * Carries a parse failure's message as Qt text and as UTF-8 bytes for callers that know only
 * std::exception.
 */
#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace kv {

/** The kit's one-case parse error: `failedParse(message:)`. */
class CommonError : public std::exception {
public:
    [[nodiscard]] static CommonError failedParse(const QString &message) { return CommonError(message); }

    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] const char *what() const noexcept override { return m_what.constData(); }

private:
    explicit CommonError(QString message) : m_message(std::move(message)), m_what(m_message.toUtf8()) {}

    // Declared before m_what, whose bytes are made from it; the reverse order would read an
    // unconstructed string.
    QString m_message;
    QByteArray m_what;
};

} // namespace kv
