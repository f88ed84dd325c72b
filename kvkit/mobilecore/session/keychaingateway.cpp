#include "mobilecore/session/keychaingateway.h"

#include "foundation/sharedinstance.h"
#include "mobilecore/session/keychainerror.h"
#include "mobilecore/session/mainbundle.h"
#include "mobilecore/session/sessionlog.h"
#include "mobilecore/util/defaultsstore.h"
#include "mobilecore/util/hostedappbundle.h"
#include "mobilecore/util/userdefaults.h"

#include <QCoro/QCoroTask>
#include <QMutexLocker>

namespace kv {

namespace {

struct StaticState {
    QMutex mutex;
    std::optional<bool> isAppExtension;
    std::optional<QString> hostedAppBundleId;
};

StaticState &staticState()
{
    static StaticState s;
    return s;
}

SharedInstance<KeychainGateway> &sharedGateway()
{
    static SharedInstance<KeychainGateway> gateway("KeychainGateway::sharedInstance");
    return gateway;
}

QString text(std::u16string_view s)
{
    return QString::fromUtf16(s.data(), qsizetype(s.size()));
}

// The entries of the shared suite that belong to a session; tokens never go there, but an
// earlier installation may have left "authInfo" behind.
const QLatin1String sharedSessionKeys[] = {
    QLatin1String("baseURL"),
    QLatin1String("KVAuthInfoClientID"),
    QLatin1String("clientPod"),
    QLatin1String("authInfo"),
};

} // namespace

KeychainGateway::KeychainGateway(std::shared_ptr<KeychainBackend> backend)
    : m_backend(std::move(backend)), m_keychain(m_backend, text(sessionService), accessGroupFor(hostedAppBundleId()))
{
}

KeychainGateway::~KeychainGateway() = default;

std::shared_ptr<KeychainGateway> KeychainGateway::sharedInstance()
{
    return sharedGateway().get();
}

void KeychainGateway::setSharedInstance(std::shared_ptr<KeychainGateway> gateway)
{
    sharedGateway().set(std::move(gateway));
}

void KeychainGateway::clearSharedInstance(const KeychainGateway *gateway)
{
    sharedGateway().clear(gateway);
}

bool KeychainGateway::isAppExtension()
{
    auto &s = staticState();
    const QMutexLocker lock(&s.mutex);
    if (!s.isAppExtension)
        s.isAppExtension = MainBundle::current().isAppExtension;
    return *s.isAppExtension;
}

void KeychainGateway::setIsAppExtension(bool value)
{
    auto &s = staticState();
    const QMutexLocker lock(&s.mutex);
    s.isAppExtension = value;
}

QString KeychainGateway::hostedAppBundleId()
{
    const bool extension = isAppExtension();
    auto &s = staticState();
    QMutexLocker lock(&s.mutex);
    if (!s.hostedAppBundleId) {
        const MainBundleInfo bundle = MainBundle::current();
        QString id;
        if (extension && bundle.containingAppBundleIdentifier && !bundle.containingAppBundleIdentifier->isEmpty())
            id = *bundle.containingAppBundleIdentifier;
        else if (bundle.bundleIdentifier && !bundle.bundleIdentifier->isEmpty())
            id = *bundle.bundleIdentifier;
        else
            id = text(AppBundleIDKelvaro);
        s.hostedAppBundleId = id;
        lock.unlock();
        // The cache folder and the shared suite are named after the hosting app.
        HostedAppBundle::setId(id);
        return id;
    }
    return *s.hostedAppBundleId;
}

void KeychainGateway::setHostedAppBundleId(const QString &bundleId)
{
    {
        auto &s = staticState();
        const QMutexLocker lock(&s.mutex);
        s.hostedAppBundleId = bundleId;
    }
    HostedAppBundle::setId(bundleId);
}

QString KeychainGateway::accessGroupFor(const QString &hostedBundleId)
{
    if (hostedBundleId == text(AppBundleIDTarnley))
        return QStringLiteral("K3V8T2R6W4.com.kelvaro.tarnley");
    if (hostedBundleId == text(AppBundleIDKelvaroVXQ))
        return QStringLiteral("K3V8T2R6W4.com.kelvaro.vxq");
    return QStringLiteral("M5N2P7Q4X9.com.kelvaro.kelvaro");
}

QCoro::Task<KeychainItemSet> KeychainGateway::calendarKeychain(std::shared_ptr<KeychainBackend> backend)
{
    return KeychainItemSet::instanceWithGroupSafety(
        std::move(backend), text(calendarService), accessGroupFor(hostedAppBundleId()));
}

KeychainItemSet KeychainGateway::zantoInstance(std::shared_ptr<KeychainBackend> backend)
{
    return KeychainItemSet(std::move(backend), text(zantoService), text(zantoAccessGroup));
}

QString KeychainGateway::itemLabel(const QString &storedService, const QString &key)
{
    const QString service = storedService.mid(storedService.lastIndexOf(u'/') + 1);
    if (service == QStringView(sessionService)) {
        const auto known = keychainKeyFromRawValue(key);
        if (!known)
            return QStringLiteral("Kelvaro sign-in: ") + key;
        switch (*known) {
        case KeychainKeys::authToken:
            return QStringLiteral("Kelvaro sign-in: access token");
        case KeychainKeys::refreshToken:
            return QStringLiteral("Kelvaro sign-in: refresh token");
        case KeychainKeys::username:
            return QStringLiteral("Kelvaro sign-in: user name");
        case KeychainKeys::idmUsername:
            return QStringLiteral("Kelvaro sign-in: identity provider's user name");
        case KeychainKeys::password:
            return QStringLiteral("Kelvaro sign-in: password");
        case KeychainKeys::ssoClient:
            return QStringLiteral("Kelvaro sign-in: single sign-on company");
        case KeychainKeys::userId:
            return QStringLiteral("Kelvaro sign-in: user id");
        case KeychainKeys::clientId:
            return QStringLiteral("Kelvaro sign-in: store id");
        case KeychainKeys::authInfo:
            return QStringLiteral("Kelvaro sign-in: session");
        case KeychainKeys::zantoOnboardingToken:
            return QStringLiteral("Kelvaro sign-in: pay card onboarding token");
        }
    }
    if (service == QStringView(calendarService))
        return QStringLiteral("Kelvaro calendar sync: the calendar events of the user's shifts");
    if (service == QStringView(zantoService))
        return QStringLiteral("Kelvaro pay card: onboarding token for the pay card app");
    return QStringLiteral("Kelvaro: ") + key;
}

bool KeychainGateway::isDevicePasscodeSet()
{
    return false;
}

BiometricType KeychainGateway::biometricType()
{
    return BiometricType::none;
}

bool KeychainGateway::hasPassword(const QString &username) const
{
    return UserDefaults::standard().contains(
        UserDefaults::keyName(UserDefaults::Keys::touchIdItemForUsername, username));
}

std::optional<QString> KeychainGateway::passwordFor(const QString &) const
{
    return std::nullopt;
}

void KeychainGateway::sharedPassword(
    const QString &, const std::function<void(std::optional<QString>, std::optional<QString>)> &completion) const
{
    if (completion)
        completion(std::nullopt, QStringLiteral("Shared web credentials are not available on this device."));
}

KeychainItemSet KeychainGateway::sessionItemSet() const
{
    return itemSet();
}

KeychainItemSet KeychainGateway::itemSet() const
{
    const QMutexLocker lock(&m_mutex);
    return m_keychain;
}

DefaultsStore *KeychainGateway::defaults()
{
    const QMutexLocker lock(&m_mutex);
    if (!m_defaultsTaken) {
        m_defaultsTaken = true;
        m_defaults = UserDefaults::groupHostedAppUserDefaults();
    }
    return m_defaults;
}

void KeychainGateway::setDefaults(DefaultsStore *defaults)
{
    const QMutexLocker lock(&m_mutex);
    m_defaultsTaken = true;
    m_defaults = defaults;
}

std::optional<QString> KeychainGateway::getString(KeychainKeys key) const
{
    return getString(keychainKeyRawValue(key));
}

std::optional<QString> KeychainGateway::getString(const QString &key) const
{
    const auto data = getData(key);
    if (!data)
        return std::nullopt;
    return QString::fromUtf8(*data);
}

std::optional<QByteArray> KeychainGateway::getData(const QString &key) const
{
    const QMutexLocker lock(&m_mutex);
    const auto it = m_items.find(key);
    if (it == m_items.end())
        return std::nullopt;
    return it->second;
}

QCoro::Task<void> KeychainGateway::save(QString string, QString key)
{
    return save(string.toUtf8(), std::move(key));
}

QCoro::Task<void> KeychainGateway::save(QByteArray data, QString key)
{
    {
        const QMutexLocker lock(&m_mutex);
        m_knownKeys.insert(key);
    }
    const KeychainItemSet items = itemSet();
    auto written = items.write(key, data);
    co_await std::move(written);
    const QMutexLocker lock(&m_mutex);
    m_items[key] = data;
}

void KeychainGateway::saveTouchId(const QString &username, const QString &)
{
    // A biometric item must require user presence to be read; nothing here can enforce that, so
    // the password is not stored a second time and the user's biometric flag stays unset.
    qCInfo(lcSession) << "Failed to save items for TouchId: biometric authentication is not available on this device"
                      << "(user" << username.size() << "characters)";
}

QCoro::Task<void> KeychainGateway::removeValue(QString key)
{
    const KeychainItemSet items = itemSet();
    auto removed = items.remove(key);
    co_await std::move(removed);
    const QMutexLocker lock(&m_mutex);
    m_items.erase(key);
}

QCoro::Task<void> KeychainGateway::removeValue(KeychainKeys key)
{
    return removeValue(keychainKeyRawValue(key));
}

void KeychainGateway::deleteTouchId(const QString &username)
{
    // No biometric item is ever stored here, so its removal always succeeds and a stale flag goes.
    UserDefaults::setTouchIdItemForUsername(username, std::nullopt);
}

QCoro::Task<void> KeychainGateway::resetAll()
{
    if (DefaultsStore *shared = defaults()) {
        for (const QLatin1String key : sharedSessionKeys)
            shared->remove(key);
    }
    std::set<QString> keys;
    {
        const QMutexLocker lock(&m_mutex);
        keys = m_knownKeys;
        for (const auto &[key, value] : m_items)
            keys.insert(key);
    }
    for (KeychainKeys key : allKeychainKeys)
        keys.insert(keychainKeyRawValue(key));

    std::optional<KeychainError> firstError;
    for (const QString &key : keys) {
        try {
            auto removed = removeValue(key);
            co_await std::move(removed);
        } catch (const KeychainError &error) {
            if (!firstError)
                firstError = error;
        }
    }
    if (firstError)
        throw *firstError;
}

QCoro::Task<void> KeychainGateway::load()
{
    auto resolving = KeychainItemSet::instanceWithGroupSafety(
        m_backend, text(sessionService), accessGroupFor(hostedAppBundleId()));
    KeychainItemSet resolved = co_await std::move(resolving);
    {
        const QMutexLocker lock(&m_mutex);
        m_keychain = resolved;
    }
    std::set<QString> keys;
    {
        const QMutexLocker lock(&m_mutex);
        keys = m_knownKeys;
    }
    for (KeychainKeys key : allKeychainKeys)
        keys.insert(keychainKeyRawValue(key));

    std::map<QString, QByteArray> items;
    std::optional<KeychainError> firstError;
    for (const QString &key : keys) {
        try {
            auto reading = resolved.read(key);
            std::optional<QByteArray> data = co_await std::move(reading);
            if (data)
                items.emplace(key, std::move(*data));
        } catch (const KeychainError &error) {
            if (!firstError)
                firstError = error;
        }
    }
    {
        const QMutexLocker lock(&m_mutex);
        m_items = std::move(items);
    }
    if (firstError)
        throw *firstError;
}

} // namespace kv
