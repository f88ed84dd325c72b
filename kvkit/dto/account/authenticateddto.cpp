/*
 * Carries a session's tokens, expiry dates and login details between JSON, through a field table,
 * and a QVariantMap archive. The access-token expiry has a field class of its own, which can put a
 * short expiry in place of the one received. jwt gives out the token only before its expiry, while
 * saveTokenState passes it on without that check. The fast-expire source and the secure-coding
 * flag are shared by the whole process, the first behind a mutex and the second atomic.
 */
#include "dto/account/authenticateddto.h"

#include "dto/coding/coercing.h"
#include "foundation/utils.h"

#include <QDateTime>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <utility>

namespace kv {

namespace {

std::atomic<bool> secureCodingSupported{true};

// Guards fastExpireSource: copying a std::function while another thread assigns it is a data race.
std::mutex fastExpireMutex;
std::function<bool()> fastExpireSource; // empty: the standard defaults

bool fastExpireOn()
{
    // Copied under the lock but called after its release, so a source that itself calls
    // setFastExpireSource does not deadlock.
    std::function<bool()> source;
    {
        std::lock_guard lock(fastExpireMutex);
        source = fastExpireSource;
    }
    if (source)
        return source();
    // Set by the hidden server-change screen in the standard defaults: read from the same file it writes.
    return Utils::readDefault(QStringLiteral("FastExpire"), false);
}

// Read in either tolerant form, written back in the facade's own date form. A not-a-number or
// infinite instant could never be written back to the keychain, so it is refused here.
struct TolerantDateCodec {
    static Instant decode(const json::Value &v, json::Decoder &d)
    {
        const Instant instant = json::CoercingDateCodec::decode(v, d);
        if (!std::isfinite(instant.secondsSince1970))
            d.dataCorrupted(QStringLiteral("Expiry date is not a finite instant."));
        return instant;
    }
    static void encode(const Instant &v, json::Writer &w) { json::Codec<Instant>::encode(v, w); }
    static void describe(const Instant &v, QString &out, bool nested)
    {
        json::Codec<Instant>::describe(v, out, nested);
    }
};

/** The access-token expiry: required, unless the fast-expire flag replaces it with now + 300 s. */
template <class T> class TokenExpiryField final : public json::FieldBase<T> {
public:
    TokenExpiryField(std::string_view key, Instant T::*member)
        : json::FieldBase<T>(key, json::Presence::required), m_member(member)
    {
    }
    void decode(T &record, const json::Value *value, json::Decoder &d) const override
    {
        // Tested before the value is looked at, so with the flag on a missing or malformed expiry
        // does not fail the read. A record read at 12:00:00 then expires at 12:05:00.
        if (fastExpireOn()) {
            record.*m_member = Instant::now().addingSeconds(AuthenticatedDTO::fastExpireSeconds);
            return;
        }
        // The value is null when the key is absent. The dereference below relies on keyNotFound
        // leaving by exception.
        if (!value)
            d.keyNotFound(this->key);
        record.*m_member = TolerantDateCodec::decode(*value, d);
    }
    void encode(const T &record, json::Writer &w) const override { TolerantDateCodec::encode(record.*m_member, w); }
    // The member is a plain Instant, so it has no absent state to report.
    bool isEmpty(const T &) const override { return false; }
    void describe(const T &record, QString &out) const override
    {
        TolerantDateCodec::describe(record.*m_member, out, false);
    }

private:
    Instant T::*m_member;
};

QDateTime toDateTime(Instant instant)
{
    // Clamped so that no conversion of an absurd instant can overflow.
    constexpr double limit = 9.0e15;
    double ms = std::round(instant.toUDate());
    // Replaced before the clamp, because std::clamp passes a NaN through and casting that to an
    // integer is undefined. Infinities become 0 as well, while a huge finite value such as 1e300
    // becomes 9.0e15.
    if (!std::isfinite(ms))
        ms = 0;
    ms = std::clamp(ms, -limit, limit);
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(ms), Qt::UTC);
}

std::optional<QString> archivedText(const QVariantMap &archive, const QString &key)
{
    const QVariant v = archive.value(key);
    // The stored type has to be a string: QVariant would otherwise convert a number 42 to "42" and
    // hide a damaged archive.
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    return v.toString();
}

std::optional<Instant> archivedDate(const QVariantMap &archive, const QString &key)
{
    const QVariant v = archive.value(key);
    if (v.typeId() != QMetaType::QDateTime || !v.toDateTime().isValid())
        return std::nullopt;
    return Instant::fromMilliseconds(double(v.toDateTime().toMSecsSinceEpoch()));
}

bool archivedBool(const QVariantMap &archive, const QString &key)
{
    const QVariant v = archive.value(key);
    // A missing or wrongly typed flag reads as false, so it does not make the archive unreadable.
    return v.typeId() == QMetaType::Bool && v.toBool();
}

} // namespace

// The first two arguments are both bool and four later ones are optional strings, so a call with
// two of them swapped still compiles. The initialisers follow a different order from the
// parameters.
AuthenticatedDTO::AuthenticatedDTO(bool shouldShowStartUpForm, bool showSamlLogin, Instant tokenExpiresAt,
    QString token, std::optional<QString> refreshToken, std::optional<Instant> refreshTokenExpiresAt,
    std::optional<QString> idmUsername, std::optional<QString> username, std::optional<QString> clientPod)
    : m_token(std::move(token))
    , m_refreshToken(std::move(refreshToken))
    , m_refreshTokenExpiresAt(refreshTokenExpiresAt)
    , m_idmUsername(std::move(idmUsername))
    , m_showSamlLogin(showSamlLogin)
    , m_tokenExpiresAt(tokenExpiresAt)
    , m_shouldShowStartUpForm(shouldShowStartUpForm)
    , m_username(std::move(username))
    , m_clientPod(std::move(clientPod))
{
}

std::optional<QString> AuthenticatedDTO::jwt() const
{
    return jwt(Instant::now());
}

std::optional<QString> AuthenticatedDTO::jwt(Instant now) const
{
    // The comparison is strict: at the expiry instant itself the token already counts as expired.
    if (m_tokenExpiresAt > now)
        return m_token;
    return std::nullopt;
}

void AuthenticatedDTO::saveTokenState(const std::function<void(const QString &)> &save) const
{
    save(m_token);
}

QString AuthenticatedDTO::description() const
{
    return jsonFields().describe(*this);
}

QVariantMap AuthenticatedDTO::archived() const
{
    // These keys have to match the ones fromArchive reads, and some differ in style, such as
    // token_expires_at beside clientPod. Dates lose anything finer than a millisecond here.
    QVariantMap archive;
    archive.insert(QStringLiteral("showSamlLogin"), m_showSamlLogin);
    archive.insert(QStringLiteral("shouldShowStartUpForm"), m_shouldShowStartUpForm);
    archive.insert(QStringLiteral("token"), m_token);
    archive.insert(QStringLiteral("token_expires_at"), toDateTime(m_tokenExpiresAt));
    const auto putText = [&archive](const QString &key, const std::optional<QString> &v) {
        // An absent value leaves no key at all, which lets fromArchive tell a missing refresh
        // token from an unreadable one.
        if (v)
            archive.insert(key, *v);
    };
    putText(QStringLiteral("refresh_token"), m_refreshToken);
    putText(QStringLiteral("clientPod"), m_clientPod);
    putText(QStringLiteral("idmUsername"), m_idmUsername);
    putText(QStringLiteral("username"), m_username);
    if (m_refreshTokenExpiresAt)
        archive.insert(QStringLiteral("refresh_token_expires_at"), toDateTime(*m_refreshTokenExpiresAt));
    return archive;
}

std::shared_ptr<AuthenticatedDTO> AuthenticatedDTO::fromArchive(const QVariantMap &archive)
{
    const auto token = archivedText(archive, QStringLiteral("token"));
    const auto expiry = archivedDate(archive, QStringLiteral("token_expires_at"));
    // Without a readable token and expiry there is no session to restore, so the result is null.
    if (!token || !expiry)
        return nullptr;
    std::optional<QString> refreshToken;
    // No key means the session had no refresh token, which is fine. A key with a non-string value
    // refuses the whole archive, whereas the other optional values below simply become empty.
    if (archive.contains(QStringLiteral("refresh_token"))) {
        refreshToken = archivedText(archive, QStringLiteral("refresh_token"));
        if (!refreshToken)
            return nullptr;
    }
    return std::make_shared<AuthenticatedDTO>(archivedBool(archive, QStringLiteral("shouldShowStartUpForm")),
        archivedBool(archive, QStringLiteral("showSamlLogin")), *expiry, *token, refreshToken,
        archivedDate(archive, QStringLiteral("refresh_token_expires_at")),
        archivedText(archive, QStringLiteral("idmUsername")), archivedText(archive, QStringLiteral("username")),
        archivedText(archive, QStringLiteral("clientPod")));
}

bool AuthenticatedDTO::supportsSecureCoding()
{
    return secureCodingSupported.load();
}

void AuthenticatedDTO::setSupportsSecureCoding(bool supported)
{
    secureCodingSupported.store(supported);
}

void AuthenticatedDTO::setFastExpireSource(std::function<bool()> source)
{
    std::lock_guard lock(fastExpireMutex);
    // An empty function brings back reading FastExpire from the standard defaults.
    fastExpireSource = std::move(source);
}

// The access-token expiry is wrapped in a FieldSpec by hand because it needs TokenExpiryField's
// fast-expire rule. The refresh-token expiry uses the date codec directly, so that flag does not
// touch it. Both tokens are marked secret; a new credential field needs the same mark.
const json::Fields<AuthenticatedDTO> &AuthenticatedDTO::jsonFields()
{
    using T = AuthenticatedDTO;
    // Table order is the order the record is written in.
    static const json::Fields<T> fields("AuthenticatedDTO",
        {
            json::required("token", &T::m_token).named("token").secret(),
            json::required("showSamlLogin", &T::m_showSamlLogin).named("showSamlLogin"),
            json::FieldSpec<T>{std::make_shared<TokenExpiryField<T>>("token_expires_at", &T::m_tokenExpiresAt)}.named(
                "tokenExpiresAt"),
            json::required("shouldShowStartUpForm", &T::m_shouldShowStartUpForm).named("shouldShowStartUpForm"),
            json::tolerant("idmUsername", &T::m_idmUsername).named("idmUsername"),
            json::tolerant("username", &T::m_username).named("username"),
            json::tolerant("clientPod", &T::m_clientPod).named("clientPod"),
            json::tolerant("refresh_token", &T::m_refreshToken).named("refreshToken").secret(),
            json::tolerant<TolerantDateCodec>("refresh_token_expires_at", &T::m_refreshTokenExpiresAt)
                .named("refreshTokenExpiresAt"),
        });
    return fields;
}

} // namespace kv
