#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace kv {

/** A keychain operation that did not complete. A missing item is no error: reads give none, removals succeed. */
class KeychainError : public std::exception {
public:
    enum class Kind {
        noBackend, ///< no keychain service is running or reachable
        accessDenied, ///< the service or the user refused access (a locked collection included)
        other, ///< any other failure of the service
    };

    KeychainError(Kind kind, QString message);

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] const char *what() const noexcept override { return m_what.constData(); }

private:
    Kind m_kind;
    QString m_message;
    QByteArray m_what;
};

} // namespace kv
