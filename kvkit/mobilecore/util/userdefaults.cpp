/*
 * Reads and writes app settings through typed accessors over key-value stores kept one per file.
 * An accessor builds its key with keyName, then goes through standard(), which restricts the app's
 * config folder before handing out the store. The reading helpers check the stored type and fall
 * back to zero, false or nothing. keyName also feeds isPerUserKey, so the keys written for a user
 * and the keys removePerUserKeys deletes come from the same strings.
 */
#include "mobilecore/util/userdefaults.h"

#include "dto/account/propkey.h"
#include "foundation/standarddefaults.h"

#include "mobilecore/util/appgroup.h"
#include "mobilecore/util/defaultsstore.h"
#include "mobilecore/util/hostedappbundle.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>

#include <map>
#include <memory>

namespace kv {

namespace {

// One store per file, made on first use and kept for the run (the path can only change in tests).
DefaultsStore &storeAt(const QString &path)
{
    static QMutex mutex;
    static std::map<QString, std::unique_ptr<DefaultsStore>> stores;
    const QMutexLocker lock(&mutex);
    // operator[] inserts an empty slot for a new path, filled just below. The unique_ptr keeps
    // each store's address fixed, so the returned reference stays valid after the lock is released
    // and as the map grows.
    auto &slot = stores[path];
    if (!slot)
        slot = std::make_unique<DefaultsStore>(path);
    return *slot;
}

// INI keeps no types: a number reads back as text, so a text counts as an integer only when it is one.
std::int64_t integerAt(const QString &key)
{
    const QVariant v = UserDefaults::standard().value(key);
    // A value may still carry its integer type or have become text. "42" gives 42; "12abc", a
    // missing key or another type gives 0, so callers can't tell a stored 0 from no value.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return v.toLongLong();
    case QMetaType::QString: {
        bool ok = false;
        const qlonglong n = v.toString().toLongLong(&ok);
        return ok ? n : 0;
    }
    default:
        return 0;
    }
}

std::optional<QString> textAt(const QString &key)
{
    const QVariant v = UserDefaults::standard().value(key);
    // Strict on type: a missing key or a value held as a number counts as no text, while an empty
    // text is returned as present.
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    return v.toString();
}

bool boolAt(const QString &key)
{
    const QVariant v = UserDefaults::standard().value(key);
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    // Only the exact lowercase text counts: "TRUE" and "1" read as false.
    if (v.typeId() == QMetaType::QString)
        return v.toString() == QStringLiteral("true");
    return false;
}

// No value deletes the key, so a later textAt reports nothing rather than an empty text.
void setOrRemove(const QString &key, const std::optional<QString> &value)
{
    if (value)
        UserDefaults::standard().setValue(key, *value);
    else
        UserDefaults::standard().remove(key);
}

} // namespace

// These strings are the stored keys: changing one leaves values saved under the old text unread.
// Only the last four cases use the parameter; the others ignore it.
QString UserDefaults::keyName(Keys key, const QString &parameter)
{
    switch (key) {
    case Keys::clientId:
        return PropKey::clientID;
    case Keys::baseURL:
        return PropKey::baseUrl;
    case Keys::isSSOUser:
        return QStringLiteral("IsSSOUser");
    case Keys::appStoreRatingPromptNumberOfOpens:
        return QStringLiteral("app_store_rating_prompt_number_of_opens");
    case Keys::notifyBeforeSeconds:
        return QStringLiteral("notifyBeforeSeconds");
    case Keys::acceptTermOfUseFlag:
        return QStringLiteral("TOUAccepted");
    case Keys::availableShiftsFilter:
        return QStringLiteral("AvailableShiftsFilter");
    case Keys::directShiftReleaseOnboardingShown:
        return QStringLiteral("DirectShiftReleaseOnboardingShown");
    case Keys::myScheduleAnnounceWidgetViewShown:
        return QStringLiteral("MyScheduleAnnounceWidgetViewShown");
    case Keys::landingPage:
        return QStringLiteral("landingPage");
    case Keys::touchIdItemForUsername:
        return QStringLiteral("touchIdItemForUsername-") + parameter;
    // The one family with the parameter in front: user 42 gives "42|calSyncEnabled", which is why
    // isPerUserKey tests a suffix for it.
    case Keys::calSyncPreferenceName:
        return parameter + QStringLiteral("|calSyncEnabled");
    case Keys::lastSelectedStoreFor:
        return QStringLiteral("lastSelectedStoreFor") + parameter;
    case Keys::lastShownShiftDefaultsKeyPrefix:
        return QStringLiteral("lastShownShift") + parameter;
    }
    return {};
}

DefaultsStore &UserDefaults::standard()
{
    const QString file = standardDefaultsFile();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // Without a config location there is no folder to restrict, but the store is still served.
    if (folder.isEmpty())
        return storeAt(file);
    // The app's own folder: closed to other users, as what it holds names the user.
    static QMutex mutex;
    static QString closed;
    {
        const QMutexLocker lock(&mutex);
        // Remembered only when both steps succeed, so a failure is tried again on the next call
        // and a success costs one comparison afterwards. The execute bit lets the owner enter the
        // folder.
        if (closed != folder && QDir().mkpath(folder)
            && QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            closed = folder;
    }
    return storeAt(file);
}

bool UserDefaults::isPerUserKey(const QString &key)
{
    // The keys a user name or id completes (see keyName), the single sign-on form of the default store
    // included.
    for (const Keys family :
        {Keys::touchIdItemForUsername, Keys::lastSelectedStoreFor, Keys::lastShownShiftDefaultsKeyPrefix}) {
        const QString prefix = keyName(family);
        // The size test asks for something after the prefix: "lastSelectedStoreForu1" is per user,
        // while the bare "lastSelectedStoreFor", used when no user name is given, is not.
        if (key.startsWith(prefix) && key.size() > prefix.size())
            return true;
    }
    const QString suffix = keyName(Keys::calSyncPreferenceName);
    return key.endsWith(suffix) && key.size() > suffix.size();
}

// Works on the store it is given, so the group store can be cleared by the same rule as the
// standard one.
void UserDefaults::removePerUserKeys(DefaultsStore &store)
{
    for (const QString &key : store.keys())
        if (isPerUserKey(key))
            store.remove(key);
}

// The pointer is owned by storeAt's map, so callers must not delete it. Null means the app group
// gave no container path.
DefaultsStore *UserDefaults::groupHostedAppUserDefaults()
{
    const auto container = AppGroup::containerPath();
    if (!container)
        return nullptr;
    const QString suite = QStringLiteral("group.") + HostedAppBundle::id();
    return &storeAt(QDir(*container).filePath(suite + QStringLiteral(".ini")));
}

std::int64_t UserDefaults::clientId()
{
    return integerAt(keyName(Keys::clientId));
}
void UserDefaults::setClientId(std::int64_t value)
{
    standard().setValue(keyName(Keys::clientId), qint64(value));
}

QString UserDefaults::baseURL()
{
    return textAt(keyName(Keys::baseURL)).value_or(QString());
}
void UserDefaults::setBaseURL(const QString &value)
{
    standard().setValue(keyName(Keys::baseURL), value);
}

bool UserDefaults::isSSOUser()
{
    return boolAt(keyName(Keys::isSSOUser));
}
void UserDefaults::setIsSSOUser(bool value)
{
    standard().setValue(keyName(Keys::isSSOUser), value);
}

std::int64_t UserDefaults::appStoreRatingPromptNumberOfOpens()
{
    return integerAt(keyName(Keys::appStoreRatingPromptNumberOfOpens));
}
void UserDefaults::setAppStoreRatingPromptNumberOfOpens(std::int64_t value)
{
    standard().setValue(keyName(Keys::appStoreRatingPromptNumberOfOpens), qint64(value));
}

std::int64_t UserDefaults::notifyBeforeSeconds()
{
    return integerAt(keyName(Keys::notifyBeforeSeconds));
}
void UserDefaults::setNotifyBeforeSeconds(std::int64_t value)
{
    standard().setValue(keyName(Keys::notifyBeforeSeconds), qint64(value));
}

bool UserDefaults::acceptTermOfUseFlag()
{
    return boolAt(keyName(Keys::acceptTermOfUseFlag));
}
void UserDefaults::setAcceptTermOfUseFlag(bool value)
{
    standard().setValue(keyName(Keys::acceptTermOfUseFlag), value);
}

std::optional<QByteArray> UserDefaults::availableShiftsFilter()
{
    // Unlike the integer and bool readers this takes no text form: anything but a QByteArray
    // counts as no filter.
    const QVariant v = standard().value(keyName(Keys::availableShiftsFilter));
    if (v.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return v.toByteArray();
}
void UserDefaults::setAvailableShiftsFilter(const std::optional<QByteArray> &value)
{
    if (value)
        standard().setValue(keyName(Keys::availableShiftsFilter), *value);
    else
        standard().remove(keyName(Keys::availableShiftsFilter));
}

bool UserDefaults::directShiftReleaseOnboardingShown()
{
    return boolAt(keyName(Keys::directShiftReleaseOnboardingShown));
}
void UserDefaults::setDirectShiftReleaseOnboardingShown(bool value)
{
    standard().setValue(keyName(Keys::directShiftReleaseOnboardingShown), value);
}

bool UserDefaults::myScheduleAnnounceWidgetViewShown()
{
    return boolAt(keyName(Keys::myScheduleAnnounceWidgetViewShown));
}
void UserDefaults::setMyScheduleAnnounceWidgetViewShown(bool value)
{
    standard().setValue(keyName(Keys::myScheduleAnnounceWidgetViewShown), value);
}

QString UserDefaults::getLandingPage()
{
    // A missing landing page and an empty one both read as an empty string.
    return textAt(keyName(Keys::landingPage)).value_or(QString());
}
void UserDefaults::setLandingPage(const QString &value)
{
    standard().setValue(keyName(Keys::landingPage), value);
}

std::optional<QString> UserDefaults::getTouchIdItemForUsername(const QString &username)
{
    return textAt(keyName(Keys::touchIdItemForUsername, username));
}
void UserDefaults::setTouchIdItemForUsername(const QString &username, const std::optional<QString> &value)
{
    setOrRemove(keyName(Keys::touchIdItemForUsername, username), value);
}

bool UserDefaults::getCalSyncPreferenceName(std::int64_t userId)
{
    // The id is formatted the same way here and in the setter; both must agree for the value to be
    // found.
    return boolAt(keyName(Keys::calSyncPreferenceName, QString::number(userId)));
}
void UserDefaults::setCalSyncPreferenceName(std::int64_t userId, bool enabled)
{
    standard().setValue(keyName(Keys::calSyncPreferenceName, QString::number(userId)), enabled);
}

std::optional<QString> UserDefaults::getLastSelectedStoreFor(const std::optional<QString> &username)
{
    // A missing user name shares the key of an empty one, so there is a single slot for the
    // no-user case, which isPerUserKey doesn't match.
    return textAt(keyName(Keys::lastSelectedStoreFor, username.value_or(QString())));
}
void UserDefaults::setLastSelectedStoreFor(
    const std::optional<QString> &username, const std::optional<QString> &storeId)
{
    setOrRemove(keyName(Keys::lastSelectedStoreFor, username.value_or(QString())), storeId);
}

std::optional<QString> UserDefaults::getLastShownShiftDefaultsKeyPrefix(const QString &userId)
{
    return textAt(keyName(Keys::lastShownShiftDefaultsKeyPrefix, userId));
}
void UserDefaults::setLastShownShiftDefaultsKeyPrefix(const QString &userId, const std::optional<QString> &shiftId)
{
    setOrRemove(keyName(Keys::lastShownShiftDefaultsKeyPrefix, userId), shiftId);
}

} // namespace kv
