/*
 * Keeps issued tokens in a hash from token text to user and expiry time, behind one mutex. Nothing
 * removes a token when its time runs out: check() compares the clock on each lookup, so an expired
 * token stays known until it is revoked or the registry is cleared.
 */
#include "testserver/tokenregistry.h"
#include "testserver/serverclock.h"

#include <QMutexLocker>
#include <QRandomGenerator>

#include <array>

namespace kv::testserver {

namespace {

QString newTokenText()
{
    // Eight 32-bit words are 32 random bytes, which give 43 characters of unpadded URL-safe
    // Base64.
    std::array<quint32, 8> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    const QByteArray bytes(reinterpret_cast<const char *>(words.data()), qsizetype(sizeof(words)));
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

} // namespace

QString TokenRegistry::issueToken(const QString &user, std::chrono::milliseconds lifetime)
{
    const QDateTime expiresAt = serverNow().addMSecs(lifetime.count());
    QMutexLocker lock(&m_mutex);
    QString token;
    do {
        token = newTokenText();
    } while (m_tokens.contains(token));
    m_tokens.insert(token, Entry{user, expiresAt});
    return token;
}

bool TokenRegistry::revokeToken(const QString &token)
{
    QMutexLocker lock(&m_mutex);
    return m_tokens.remove(token) > 0;
}

bool TokenRegistry::expireToken(const QString &token)
{
    QMutexLocker lock(&m_mutex);
    auto it = m_tokens.find(token);
    if (it == m_tokens.end())
        return false;
    // The entry stays, so check() then reports Expired, whereas after revokeToken() it reports
    // Unknown.
    it->expiresAt = serverNow().addMSecs(-1);
    return true;
}

void TokenRegistry::clear()
{
    QMutexLocker lock(&m_mutex);
    m_tokens.clear();
}

TokenRegistry::Check TokenRegistry::check(const QString &token) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_tokens.constFind(token);
    if (it == m_tokens.cend())
        return {};
    // The expiry instant itself counts as expired, and the user is returned either way.
    const Status status = serverNow() < it->expiresAt ? Status::Valid : Status::Expired;
    return {status, it->user};
}

bool TokenRegistry::isValid(const QString &token) const
{
    // check() takes the non-recursive mutex, so it must not be locked here.
    return check(token).status == Status::Valid;
}

std::optional<QDateTime> TokenRegistry::expiresAt(const QString &token) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_tokens.constFind(token);
    if (it == m_tokens.cend())
        return std::nullopt;
    return it->expiresAt;
}

} // namespace kv::testserver
