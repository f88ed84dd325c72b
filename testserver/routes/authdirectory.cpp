/*
 * Keeps the test accounts and links them to sessions. The accounts are read from a fixture when
 * the directory is created, and ensure gives each server a single directory. openSession joins the
 * username and the chosen store into the token's user text; sessionUser and storeProfile split
 * that text again to find the account. One mutex guards the accounts and the token lifetimes.
 */
#include "testserver/routes/authdirectory.h"

#include "testserver/fixtures.h"
#include "testserver/testserver.h"
#include "testserver/serverclock.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

// Keeps "not given" apart from empty text: an absent key, a null or a number gives nothing, while
// "" stays a value.
std::optional<QString> optionalText(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    return v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
}

QString millisText(const QDateTime &at)
{
    return QString::number(at.toMSecsSinceEpoch());
}

} // namespace

// Absent fields do not fail: texts become empty, numbers 0 and locked false.
AuthUser AuthUser::fromJson(const QJsonObject &o)
{
    AuthUser user;
    user.username = o.value(u"username"_s).toString();
    user.password = o.value(u"password"_s).toString();
    user.pod = optionalText(o, u"pod"_s);
    user.clientId = o.value(u"clientId"_s).toInteger();
    user.userId = o.value(u"userId"_s).toInteger();
    user.idmUsername = optionalText(o, u"idmUsername"_s);
    user.locked = o.value(u"locked"_s).toBool();
    user.idmFixture = optionalText(o, u"idm"_s);
    // The fallback applies when the key is absent or not a text.
    user.profileFixture = o.value(u"profile"_s).toString(u"client/info.json"_s);
    const QJsonObject stores = o.value(u"stores"_s).toObject();
    for (auto it = stores.begin(); it != stores.end(); ++it)
        user.stores.emplace(it.key(), it.value().toString());
    user.preloadCount = o.value(u"preloadCount"_s).toInt();
    return user;
}

AuthDirectory::AuthDirectory(TestServer &server) : QObject(&server), m_server(server)
{
    // The name is what of() searches for; without it ensure would create another directory at each
    // call.
    setObjectName(u"AuthDirectory"_s);
    for (const QJsonValue &entry : fixtureArray(u"auth/users.json"_s)) {
        AuthUser user = AuthUser::fromJson(entry.toObject());
        m_users.emplace(user.username, std::move(user));
    }
}

// Null when the server has no directory yet; ensure is the variant that creates one.
AuthDirectory *AuthDirectory::of(TestServer &server)
{
    return server.findChild<AuthDirectory *>(u"AuthDirectory"_s, Qt::FindDirectChildrenOnly);
}

AuthDirectory &AuthDirectory::ensure(TestServer &server)
{
    if (AuthDirectory *existing = of(server))
        return *existing;
    // The server becomes the parent and deletes the directory, so callers only borrow the
    // reference.
    return *new AuthDirectory(server);
}

std::optional<AuthUser> AuthDirectory::user(const QString &username) const
{
    const QMutexLocker lock(&m_mutex);
    const auto it = m_users.constFind(username);
    if (it == m_users.cend())
        return std::nullopt;
    // The account is copied while the lock is held, so the caller's copy is unaffected by later
    // changes to the directory.
    return *it;
}

void AuthDirectory::addUser(AuthUser user)
{
    const QMutexLocker lock(&m_mutex);
    m_users.emplace(user.username, std::move(user));
}

// Read by openSession at each login, so a new value applies to sessions opened afterwards.
void AuthDirectory::setAccessTokenLifetime(std::chrono::milliseconds lifetime)
{
    const QMutexLocker lock(&m_mutex);
    m_accessLifetime = lifetime;
}

void AuthDirectory::setRefreshTokenLifetime(std::chrono::milliseconds lifetime)
{
    const QMutexLocker lock(&m_mutex);
    m_refreshLifetime = lifetime;
}

QJsonObject AuthDirectory::openSession(const AuthUser &user, std::int64_t clientId)
{
    std::chrono::milliseconds accessLifetime;
    std::chrono::milliseconds refreshLifetime;
    {
        // Both lifetimes are copied under one lock, which is released before the token calls
        // below.
        const QMutexLocker lock(&m_mutex);
        accessLifetime = m_accessLifetime;
        refreshLifetime = m_refreshLifetime;
    }
    // Uses the store passed in, not the account's own clientId: "anna" in store 42 becomes
    // "anna@42".
    const QString sessionUser = user.username + u'@' + QString::number(clientId);
    const QString token = m_server.tokens().issueToken(sessionUser, accessLifetime);
    // Refresh tokens are issued from the directory's own store, apart from the server's access
    // tokens.
    const QString refresh = m_refreshTokens.issueToken(sessionUser, refreshLifetime);
    // Stands in as the expiry should a token's own not be found.
    const QDateTime now = serverNow();

    QJsonObject session{
        {u"token"_s, token},
        {u"refresh_token"_s, refresh},
        // The server writes expiries as texts of milliseconds since 1970.
        {u"token_expires_at"_s, millisText(m_server.tokens().expiresAt(token).value_or(now))},
        {u"refresh_token_expires_at"_s, millisText(m_refreshTokens.expiresAt(refresh).value_or(now))},
        {u"showSamlLogin"_s, false},
        {u"shouldShowStartUpForm"_s, false},
        {u"username"_s, user.username},
    };
    if (user.idmUsername)
        session.insert(u"idmUsername"_s, *user.idmUsername);
    return session;
}

// The store part must be a number for the split to succeed, but it plays no part in finding the
// account.
std::optional<AuthUser> AuthDirectory::sessionUser(const QString &tokenUser) const
{
    const auto session = splitSessionUser(tokenUser);
    return session ? user(session->first) : std::nullopt;
}

std::optional<std::pair<QString, std::int64_t>> AuthDirectory::splitSessionUser(const QString &tokenUser)
{
    // The last @ separates the store, so a username may contain one: "a@b@42" gives "a@b" and 42.
    // Both a text without @ and one with nothing before it are refused.
    const qsizetype at = tokenUser.lastIndexOf(u'@');
    if (at <= 0)
        return std::nullopt;
    bool ok = false;
    const std::int64_t clientId = tokenUser.mid(at + 1).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return std::pair{tokenUser.left(at), clientId};
}

// Combines the account's profile fixture with the part for the session's store, then writes the
// ids over it. Gives nothing for an unreadable session text, an unknown account or an absent
// fixture.
std::optional<QJsonObject> AuthDirectory::storeProfile(const QString &tokenUser) const
{
    const auto session = splitSessionUser(tokenUser);
    const auto account = session ? user(session->first) : std::nullopt;
    if (!session || !account)
        return std::nullopt;
    const auto bytes = fixture(account->profileFixture);
    if (!bytes)
        return std::nullopt;
    QJsonObject profile = QJsonDocument::fromJson(*bytes).object();
    const QString store = QString::number(session->second);
    // Taken out, not just read, so the answer does not carry the other stores' parts.
    const QJsonObject stores = profile.take(u"storeProfiles"_s).toObject();
    const QJsonObject own = stores.value(store).toObject();
    // Whole top-level values are replaced, not merged: an employeeInfo in the store's part
    // displaces the general one entirely.
    for (auto it = own.begin(); it != own.end(); ++it)
        profile.insert(it.key(), it.value());
    profile.insert(u"clientId"_s, qint64(session->second));
    // Read after the store's part was laid over, so the ids go into the employeeInfo that is
    // actually returned.
    QJsonObject employee = profile.value(u"employeeInfo"_s).toObject();
    employee.insert(u"userId"_s, qint64(account->userId));
    // The account's own store, which may differ from the session's store written as clientId
    // above.
    employee.insert(u"homeStoreId"_s, qint64(account->clientId));
    profile.insert(u"employeeInfo"_s, employee);
    // A store the account does not list keeps whatever clientName the profile had.
    if (const auto name = account->stores.find(store); name != account->stores.end())
        profile.insert(u"clientName"_s, name->second);
    return profile;
}

} // namespace kv::testserver
