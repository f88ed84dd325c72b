/*
 * Fetches the store's entry for the app and decides from it whether the app or the OS is too old.
 * AppStoreService turns the lookup's JSON into an AppStoreInfo or throws; UpdateRequiredManager
 * supplies the local versions, compares them with that entry and keeps the reminder date.
 * remindMeLater() writes the date under the same key that checkIfUpdateRequired() reads and
 * clears.
 */
#include "uicore/update/updaterequiredmanager.h"
#include "uicore/update/updaterequiredenvironment.h"

#include "mobilecore/network/guardedtransfer.h"
#include "mobilecore/network/kvbasicerror.h"
#include "mobilecore/util/defaultsstore.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QOperatingSystemVersion>
#include <QUrlQuery>

#include <memory>
#include <stdexcept>

namespace kv {

UpdateRequiredEnvironment::~UpdateRequiredEnvironment() = default;

AppStoreServiceProtocol::~AppStoreServiceProtocol() = default;

AppStoreService::AppStoreService(QNetworkAccessManager *manager, QUrl lookupURL, QString bundleId)
    : m_manager(manager), m_lookupURL(std::move(lookupURL)), m_bundleId(std::move(bundleId))
{
}

QCoro::Task<AppStoreInfo> AppStoreService::fetchAppStoreInfo()
{
    // Thrown inside the coroutine, so the caller meets it at co_await and not at the call.
    if (m_bundleId.isEmpty() || !m_lookupURL.isValid())
        throw std::invalid_argument("bad lookup address");
    QUrl url = m_lookupURL;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("bundleId"), m_bundleId);
    // Replaces any query the configured lookup address already had.
    url.setQuery(query);
    auto sent = guardedTransfer(
        QPointer<QNetworkAccessManager>(m_manager), QNetworkRequest(url), "GET", {}, RedirectRule::sameOrigin);
    const TransferResult answer = co_await std::move(sent);
    // The status is not read: whatever JSON came back decides.
    if (!answer.response)
        throw std::runtime_error("the store lookup failed");
    const QByteArray body = answer.response->data;
    const auto response = json::decode<AppStoreLookupResponse>(body);
    // An empty list counts as a failure, not as "up to date": the caller then never reaches
    // checkIfUpdateRequired(), and a stored deferral survives.
    if (response.results.empty())
        throw KVBasicError::genericError(QCoreApplication::translate("Localizable", "No app found in App Store."),
            QCoreApplication::translate("Localizable", "Error"), std::nullopt);
    AppStoreInfo first = response.results.front();
    co_return first;
}

UpdateRequiredManager::UpdateRequiredManager(std::shared_ptr<UpdateRequiredEnvironment> environment, Options options)
    : m_environment(std::move(environment)), m_options(std::move(options))
{
}

bool UpdateRequiredManager::onTestServer() const
{
    // An empty testEnvironment means there is no test server; without this test an empty server
    // address would match it.
    return !m_options.testEnvironment.isEmpty() && m_environment->serverAddress() == m_options.testEnvironment;
}

std::optional<AppLocalInfo> UpdateRequiredManager::getAppLocalInfo() const
{
    std::optional<QString> version = m_options.bundleVersion;
    // On the test server the fixed version wins even over a known bundle version, so a result
    // exists there in any case.
    if (onTestServer())
        version = QString::fromLatin1(UpdateRequiredConstants::testAppVersion);
    if (!version)
        return std::nullopt;
    return AppLocalInfo{*version, m_options.osVersion};
}

std::optional<UpdateRequiredType> UpdateRequiredManager::checkIfUpdateRequired(
    const AppStoreInfo &appStoreInfo, const AppLocalInfo &appLocalInfo) const
{
    const QString key = QString::fromLatin1(UpdateRequiredConstants::updateRemindLaterDateKey);
    std::optional<UpdateRequiredType> type;
    // The OS comes first, so it wins when both are too old. With OS 15.2 and a minimum of 16.0 the
    // result is osVersion with app id 0, whatever the app's version; only the appVersion case
    // carries the store's trackId.
    if (isVersionOlder(appLocalInfo.osVersion, appStoreInfo.minimumOsVersion))
        type = UpdateRequiredType{
            UpdateRequiredType::Kind::osVersion, appStoreInfo.version, appStoreInfo.minimumOsVersion, 0};
    else if (isVersionOlder(appLocalInfo.appVersion, appStoreInfo.version))
        type = UpdateRequiredType{UpdateRequiredType::Kind::appVersion, appStoreInfo.version,
            appStoreInfo.minimumOsVersion, appStoreInfo.trackId};
    if (!type) {
        // Forgetting the date here lets the next outdated state prompt at once instead of waiting
        // out an old deferral.
        m_options.defaults->remove(key);
        return std::nullopt;
    }
    const QVariant stored = m_options.defaults->value(key);
    // A missing value or one of another type counts as no deferral. The date is tied to neither
    // kind nor version, so putting off an app update also holds back an OS prompt. At exactly the
    // stored moment the prompt is due again.
    if (stored.typeId() == QMetaType::QDateTime) {
        const QDateTime until = stored.toDateTime();
        if (until.isValid() && until > m_environment->now())
            return std::nullopt;
    }
    return type;
}

void UpdateRequiredManager::remindMeLater() const
{
    const QDateTime now = m_environment->now();
    // addSecs() takes seconds, so 2 minutes become 120; the qint64 makes the product 64 bits wide.
    const QDateTime until = onTestServer() ? now.addSecs(qint64{UpdateRequiredConstants::intervalForTestingMins} * 60)
                                           : now.addDays(UpdateRequiredConstants::intervalForUserDays);
    // An invalid clock reading gives an invalid date, and an earlier deferral is then left as it
    // was.
    if (!until.isValid())
        return;
    m_options.defaults->setValue(QString::fromLatin1(UpdateRequiredConstants::updateRemindLaterDateKey), until);
}

QString UpdateRequiredManager::currentOsVersion()
{
    const QOperatingSystemVersion current = QOperatingSystemVersion::current();
    // Qt reports unknown parts as negative. A missing minor becomes 0, so a bare 14 gives "14.0";
    // without a major, the system's product version text is parsed instead.
    if (current.majorVersion() >= 0)
        return QStringLiteral("%1.%2").arg(current.majorVersion()).arg(std::max(current.minorVersion(), 0));
    const VersionNumber product = VersionNumber::parse(QSysInfo::productVersion());
    return QStringLiteral("%1.%2").arg(product.major).arg(product.minor);
}

} // namespace kv
