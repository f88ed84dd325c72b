#pragma once

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QString>

#include <chrono>
#include <optional>

namespace kv::testserver {

/**
 * The access tokens the server has issued: random opaque texts, each for one user until it
 * expires or is revoked. Safe to use from any thread.
 */
class TokenRegistry {
public:
    enum class Status { Valid, Unknown, Expired };

    struct Check {
        Status status = Status::Unknown;
        /** The token's user; empty when the token is unknown. */
        QString user;
    };

    TokenRegistry() = default;
    TokenRegistry(const TokenRegistry &) = delete;
    TokenRegistry &operator=(const TokenRegistry &) = delete;

    /** A new token for the user, valid for the lifetime (a lifetime of zero or less is born expired). */
    [[nodiscard]] QString issueToken(const QString &user, std::chrono::milliseconds lifetime);
    /** Forgets the token; false when it was not issued here. */
    bool revokeToken(const QString &token);
    /** Makes the token expire now, as if its lifetime had run out; false when it was not issued here. */
    bool expireToken(const QString &token);
    /** Forgets every token. */
    void clear();

    /** Compares the whole text exactly, as sent in "Authorization". */
    [[nodiscard]] Check check(const QString &token) const;
    [[nodiscard]] bool isValid(const QString &token) const;
    /** When the token expires (UTC); none when it was not issued here. */
    [[nodiscard]] std::optional<QDateTime> expiresAt(const QString &token) const;

private:
    struct Entry {
        QString user;
        QDateTime expiresAt;
    };
    mutable QMutex m_mutex;
    QHash<QString, Entry> m_tokens;
};

} // namespace kv::testserver
