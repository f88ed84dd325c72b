/*
 * Passes each read and write straight on to one of two stores: keychain items under fixed names,
 * or defaults entries whose keys are mostly built from the session's ids or the stored username.
 * The username is part of the default-store and shift-view keys, so changing it points those
 * getters at other entries. Stored values are checked for type before use, and one of an
 * unexpected type counts as absent. Keychain writes run as detached coroutines, while defaults
 * writes are plain calls.
 */
#include "shell/user/kvusersettings.h"
#include "shell/user/usersettingssession.h"

#include "mobilecore/session/keychaingatewayprotocol.h"
#include "mobilecore/util/defaultsstore.h"

#include <QCoro/QCoroTask>
#include <QCryptographicHash>

#include <cmath>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

const QString isSSOUserKey = u"IsSSOUser"_s;

// INI-backed defaults hand booleans back as text after a reload.
std::optional<bool> storedOptionalBool(const QVariant &v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (v.typeId() == QMetaType::QString) {
        if (v.toString() == u"true")
            return true;
        if (v.toString() == u"false")
            return false;
    }
    // Anything else, such as "1", "TRUE" or an integer 1, is neither answer, so the caller's own
    // default applies.
    return std::nullopt;
}

std::optional<QString> storedText(const QVariant &v)
{
    // Nothing is converted: a number under the key reads as absent, while an empty string is a
    // present value.
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    return v.toString();
}

// Keychain writes finish later; a refusal leaves the previous item, which is all a caller here can expect.
QCoro::Task<void> storeQuietly(
    std::shared_ptr<KeychainGatewayProtocol> keychain, QString key, std::optional<QString> value)
{
    // The caller drops the task, so no one could receive an exception. The parameters are taken by
    // value, which keeps the keychain alive in the coroutine even if the settings object goes
    // first.
    try {
        if (value) {
            auto save = keychain->save(*value, key);
            co_await std::move(save);
        } else {
            auto remove = keychain->removeValue(key);
            co_await std::move(remove);
        }
    } catch (...) {
    }
}

} // namespace

KVUserSettings::KVUserSettings(std::shared_ptr<KeychainGatewayProtocol> keychain, DefaultsStore &standardDefaults,
    std::shared_ptr<UserSettingsSession> session)
    : m_keychain(std::move(keychain)), m_defaults(standardDefaults), m_session(std::move(session))
{
    // Both pointers are dereferenced unchecked later on and Q_ASSERT does nothing in release
    // builds, so callers must pass non-null ones. The defaults are held by reference and must
    // outlive this object.
    Q_ASSERT(m_keychain);
    Q_ASSERT(m_session);
}

KVUserSettings::~KVUserSettings() = default;

std::optional<QString> KVUserSettings::keychainText(const QString &key) const
{
    return m_keychain->getString(key);
}

void KVUserSettings::setKeychainText(const QString &key, const std::optional<QString> &value)
{
    (void)storeQuietly(m_keychain, key, value);
}

std::optional<QString> KVUserSettings::username() const
{
    return keychainText(u"username"_s);
}
void KVUserSettings::setUsername(const std::optional<QString> &value)
{
    setKeychainText(u"username"_s, value);
}
std::optional<QString> KVUserSettings::password() const
{
    return keychainText(u"password"_s);
}
void KVUserSettings::setPassword(const std::optional<QString> &value)
{
    setKeychainText(u"password"_s, value);
}
std::optional<QString> KVUserSettings::ssoClient() const
{
    return keychainText(u"ssoClient"_s);
}
void KVUserSettings::setSsoClient(const std::optional<QString> &value)
{
    setKeychainText(u"ssoClient"_s, value);
}
std::optional<QString> KVUserSettings::idmUsername() const
{
    return keychainText(u"idmUsername"_s);
}
void KVUserSettings::setIdmUsername(const std::optional<QString> &value)
{
    setKeychainText(u"idmUsername"_s, value);
}

std::optional<QString> KVUserSettings::dateForLastSurveyCheck() const
{
    return storedText(
        m_defaults.value(u"dateForLastSurveyCheck"_s + m_session->userIdString() + m_session->clientIdString()));
}

QString KVUserSettings::surveyCheckMarker(const QString &dayText, const QString &authorizationValue)
{
    // The digest is 32 bytes, so its hex form adds 64 characters: a 10-character day text gives a
    // marker of 74.
    const QByteArray digest = QCryptographicHash::hash(authorizationValue.toUtf8(), QCryptographicHash::Sha256);
    return dayText + QString::fromLatin1(digest.toHex());
}

void KVUserSettings::setDateForLastSurveyCheck(const QString &dayText)
{
    // Must be built exactly as in dateForLastSurveyCheck(), or the marker would not be found
    // again.
    const QString key = u"dateForLastSurveyCheck"_s + m_session->userIdString() + m_session->clientIdString();
    const std::optional<QString> authorization = m_session->authorizationValue();
    // An earlier marker stays as it was.
    if (!authorization)
        return;
    m_defaults.setValue(key, surveyCheckMarker(dayText, *authorization));
}

bool KVUserSettings::isFirstLogin() const
{
    return m_session->shouldShowStartUpForm();
}

bool KVUserSettings::hasSeenFirstLoginChangeAvailabilityAlert() const
{
    return storedOptionalBool(
        m_defaults.value(u"hasSeenFirstLoginChangeAvailabilityAlert."_s + m_session->userIdString()))
        .value_or(true);
}

void KVUserSettings::setHasSeenFirstLoginChangeAvailabilityAlert(bool value)
{
    m_defaults.setValue(u"hasSeenFirstLoginChangeAvailabilityAlert."_s + m_session->userIdString(), value);
}

bool KVUserSettings::shiftLocationNotification() const
{
    // The user id comes first in this key: user 42 reads "42shiftLocation". The setter must keep
    // the same order.
    return storedOptionalBool(m_defaults.value(m_session->userIdString() + u"shiftLocation"_s)).value_or(false);
}

void KVUserSettings::setShiftLocationNotification(bool value)
{
    m_defaults.setValue(m_session->userIdString() + u"shiftLocation"_s, value);
}

bool KVUserSettings::isSSOUser() const
{
    // The key carries no user, so this is one flag for the whole defaults store.
    return storedOptionalBool(m_defaults.value(isSSOUserKey)).value_or(false);
}

QString KVUserSettings::defaultStoreKey(const QString &username) const
{
    // For "anna" this gives "lastSelectedStoreForSSOUseranna" with the flag set and
    // "lastSelectedStoreForanna" without it, so a change of the flag switches to another entry.
    return (isSSOUser() ? u"lastSelectedStoreForSSOUser"_s : u"lastSelectedStoreFor"_s) + username;
}

std::optional<QString> KVUserSettings::defaultStoreIdForUsername(const std::optional<QString> &username) const
{
    if (!username || username->isEmpty())
        return std::nullopt;
    // Only the presence of a stored name is checked; it need not equal the name asked for.
    if (!isSSOUser() && !this->username())
        return std::nullopt;
    return storeIdText(m_defaults.value(defaultStoreKey(*username)));
}

std::optional<QString> KVUserSettings::storeIdText(const QVariant &stored)
{
    bool ok = false;
    switch (stored.typeId()) {
    case QMetaType::QString: {
        // " 0042 " becomes "42"; "12a" and an empty text fail the conversion and give none.
        const qlonglong id = stored.toString().trimmed().toLongLong(&ok);
        return ok ? std::optional<QString>(QString::number(id)) : std::nullopt;
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return QString::number(stored.toLongLong());
    case QMetaType::Double: {
        // A whole number within the range a double holds exactly.
        const double number = stored.toDouble();
        // 1234.0 gives "1234" and 12.5 gives none. NaN fails the first test because it equals
        // nothing, and infinity fails the second, so the cast below stays in range.
        if (number != std::floor(number) || std::abs(number) > 9.0e15)
            return std::nullopt;
        return QString::number(static_cast<qlonglong>(number));
    }
    default:
        return std::nullopt;
    }
}

std::optional<QString> KVUserSettings::defaultStoreID() const
{
    return defaultStoreIdForUsername(username());
}

void KVUserSettings::setDefaultStoreID(const std::optional<QString> &storeId)
{
    const QString key = defaultStoreKey(username().value_or(QString()));
    if (storeId)
        m_defaults.setValue(key, *storeId);
    else
        m_defaults.remove(key);
}

void KVUserSettings::removeDefaultStoreForSSOUser()
{
    // Has to run while the username is still stored, or the entry under that name is not found and
    // stays. The prefix is spelled out, so the result does not depend on the flag.
    if (const auto name = username())
        m_defaults.remove(u"lastSelectedStoreForSSOUser"_s + *name);
    // Under single sign-on without a stored username, setDefaultStoreID() writes to this bare key.
    m_defaults.remove(u"lastSelectedStoreForSSOUser"_s);
    m_defaults.remove(isSSOUserKey);
}

QString KVUserSettings::selectedShiftView() const
{
    const QString key = u"selectedShiftView"_s + username().value_or(QString());
    DefaultsStore *group = m_keychain->defaults();
    if (group) {
        if (const auto shared = storedText(group->value(key)))
            return *shared;
    }
    // Reached when the shared suite is missing or has no text for the key. The value found here is
    // copied there but not removed, and from then on the shared copy wins.
    if (const auto own = storedText(m_defaults.value(key))) {
        if (group)
            group->setValue(key, *own);
        return *own;
    }
    return QString::fromUtf16(defaultShiftView);
}

void KVUserSettings::setSelectedShiftView(const QString &value)
{
    // Writes only to the place selectedShiftView() looks first, so an older entry in the standard
    // defaults no longer counts.
    if (DefaultsStore *group = m_keychain->defaults())
        group->setValue(u"selectedShiftView"_s + username().value_or(QString()), value);
}

} // namespace kv
