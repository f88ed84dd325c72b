/*
 * Works out the server address and the identity headers that requests carry, from an Environment
 * fixed at construction. The constructor resolves the address at once through resetState, which
 * can be called again to pick up changed overrides. The edition and the headers are computed on
 * first use and then cached. One mutex guards the address and both caches, while m_env is never
 * modified after construction and is read without it.
 */
#include "mobilecore/session/shareddata.h"

#include "mobilecore/session/keychaingateway.h"
#include "foundation/sharedinstance.h"
#include "mobilecore/session/serveraddress.h"
#include "mobilecore/util/defaultsstore.h"
#include "mobilecore/util/userdefaults.h"

#include <QMutexLocker>
#include <QSysInfo>
#include <QUuid>

#include <sys/utsname.h>

namespace kv {

namespace {

QString undefinedIfMissing(const std::optional<QString> &value)
{
    if (!value || value->isEmpty())
        return QStringLiteral("Undefined");
    return *value;
}

QString machineName()
{
    struct utsname name {};
    // On failure the result is an empty string, not "Undefined", and it goes into the Device-Type
    // header as it is.
    if (::uname(&name) != 0)
        return QString();
    return QString::fromLocal8Bit(name.machine);
}

// A stable identifier of this machine for this vendor, like a vendor identifier: the same for
// every app of the vendor on the machine, different for another vendor.
std::optional<QString> vendorIdentifier()
{
    const QByteArray machine = QSysInfo::machineUniqueId();
    if (machine.isEmpty())
        return std::nullopt;
    // Version 5 UUIDs are computed from namespace and name, so the same machine ID gives the same
    // result on every run. Changing the name here would give every machine a new identifier.
    static const QUuid vendorNamespace = QUuid::createUuidV5(QUuid(), QByteArrayLiteral("com.kelvaro"));
    return QUuid::createUuidV5(vendorNamespace, machine).toString(QUuid::WithoutBraces).toUpper();
}

SharedInstance<SharedData> &sharedRequestData()
{
    static SharedInstance<SharedData> instance("SharedData::instance");
    return instance;
}

} // namespace

SharedData::SharedData(Environment environment) : m_env(std::move(environment))
{
    resetState();
}

SharedData::Environment SharedData::systemEnvironment(std::shared_ptr<KeychainGateway> keychain)
{
    Environment env;
    // Copied now, so MainBundle::setCurrent() must have run already; a later call is not seen by
    // this environment. The base URL overrides are functions instead, asked anew on each
    // resetState().
    env.bundle = MainBundle::current();
    env.standardBaseURL = [] { return UserDefaults::baseURL(); };
    // The lambda owns a share of the gateway, so the gateway lives at least as long as the
    // environment holding the lambda.
    env.sharedBaseURL = [keychain = std::move(keychain)]() -> std::optional<QString> {
        DefaultsStore *shared = keychain ? keychain->defaults() : nullptr;
        if (!shared)
            return std::nullopt;
        const QVariant value = shared->value(QStringLiteral("baseURL"));
        // toString() would turn a stored number such as 5 into "5"; the type test makes such an
        // entry count as absent.
        if (value.typeId() != QMetaType::QString)
            return std::nullopt;
        return value.toString();
    };
    env.deviceType = machineName();
    env.systemVersion = QSysInfo::productVersion();
    env.identifierForVendor = vendorIdentifier();
    env.hostedBundleId = [] { return KeychainGateway::hostedAppBundleId(); };
    return env;
}

std::shared_ptr<SharedData> SharedData::instance()
{
    return sharedRequestData().get();
}

void SharedData::setInstance(std::shared_ptr<SharedData> sharedData)
{
    sharedRequestData().set(std::move(sharedData));
}

void SharedData::clearInstance(const SharedData *sharedData)
{
    sharedRequestData().clear(sharedData);
}

// A rejected override does not end the search: an empty standard entry with an acceptable https
// shared one gives the shared one, and two rejected entries give production.
QString SharedData::selectBaseURL(const QString &standardOverride, const std::optional<QString> &sharedOverride)
{
    if (ServerAddress::isAcceptableOverride(standardOverride))
        return standardOverride;
    if (sharedOverride && ServerAddress::isAcceptableOverride(*sharedOverride))
        return *sharedOverride;
    return ServerAddress::productionAddress();
}

QUrl SharedData::baseURL() const
{
    const QMutexLocker lock(&m_mutex);
    return m_baseURL;
}

QString SharedData::baseURLString() const
{
    const QMutexLocker lock(&m_mutex);
    return m_baseURLString;
}

void SharedData::resetState()
{
    // Both sources are asked before the mutex is taken, so a slow source does not block readers,
    // and one that calls back into this object cannot deadlock.
    const QString standard = m_env.standardBaseURL ? m_env.standardBaseURL() : QString();
    const std::optional<QString> shared = m_env.sharedBaseURL ? m_env.sharedBaseURL() : std::nullopt;
    const QString chosen = selectBaseURL(standard, shared);
    // Only acceptable overrides are chosen, so the parse holds; production is the last resort.
    QUrl parsed(chosen, QUrl::StrictMode);
    if (!parsed.isValid())
        parsed = QUrl(ServerAddress::productionAddress());
    // Text and URL change under one lock. Separate calls to baseURL() and baseURLString() can
    // still fall on either side of a reset. The cached headers and edition are left alone.
    const QMutexLocker lock(&m_mutex);
    m_baseURLString = chosen;
    m_baseURL = parsed;
}

HttpHeaders SharedData::basicHeaders() const
{
    // Must come before the lock: appType() takes the same mutex, which is not recursive, so
    // calling it further down would deadlock.
    const AppType edition = appType();
    const QMutexLocker lock(&m_mutex);
    // A set assigned through setBasicHeaders() before the first read also fills the cache, and
    // then these defaults are never built.
    if (!m_basicHeaders) {
        HttpHeaders headers;
        headers.insert(QStringLiteral("Device-Type"), m_env.deviceType);
        headers.insert(QStringLiteral("OS-Version"), m_env.systemVersion);
        headers.insert(QStringLiteral("App-Version"), undefinedIfMissing(m_env.bundle.shortVersion));
        headers.insert(QStringLiteral("Version"), QStringLiteral("1"));
        if (edition == AppType::vxq)
            headers.insert(QStringLiteral("App-Name"), QStringLiteral("KV_TEAM"));
        headers.insert(QStringLiteral("Application-Type"), QStringLiteral("11"));
        headers.insert(QStringLiteral("Accept-Encoding"), QStringLiteral("gzip, deflate, br"));
        m_basicHeaders = std::move(headers);
    }
    return *m_basicHeaders;
}

void SharedData::setBasicHeaders(HttpHeaders headers)
{
    const QMutexLocker lock(&m_mutex);
    m_basicHeaders = std::move(headers);
}

AppType SharedData::appType() const
{
    const QMutexLocker lock(&m_mutex);
    // Caching is sound because the bundle identifier in m_env cannot change.
    if (!m_appType)
        m_appType = appTypeForBundleId(m_env.bundle.bundleIdentifier);
    return *m_appType;
}

QString SharedData::bundleId() const
{
    return undefinedIfMissing(m_env.bundle.bundleIdentifier);
}

QString SharedData::hostedBundleId() const
{
    // Asked on every call, not cached; an environment without this function falls back to the
    // gateway's own answer.
    return m_env.hostedBundleId ? m_env.hostedBundleId() : KeychainGateway::hostedAppBundleId();
}

QString SharedData::appVersion() const
{
    return undefinedIfMissing(m_env.bundle.shortVersion);
}

QString SharedData::deviceId() const
{
    if (!m_env.identifierForVendor)
        return QStringLiteral("Undefined");
    // Works on a copy, leaving the stored identifier intact. The 36-character form from
    // vendorIdentifier() becomes 32 hex digits.
    return QString(*m_env.identifierForVendor).remove(QLatin1Char('-'));
}

QString SharedData::deviceType() const
{
    return m_env.deviceType;
}

QString SharedData::osVersion() const
{
    return m_env.systemVersion;
}

} // namespace kv
