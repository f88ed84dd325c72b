#pragma once

#include "uicore/update/appupdateinfo.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace kv {

class DefaultsStore;
class UpdateRequiredEnvironment;

/** Looks the app up in the store; throws when the lookup fails or finds nothing. */
class AppStoreServiceProtocol {
public:
    virtual ~AppStoreServiceProtocol();
    virtual QCoro::Task<AppStoreInfo> fetchAppStoreInfo() = 0;
};

/**
 * The store's public lookup, asked for `bundleId`. A plain request: no token, no other header; the answer's
 * status is not read, only its JSON.
 */
class AppStoreService final : public AppStoreServiceProtocol {
public:
    AppStoreService(QNetworkAccessManager *manager, QUrl lookupURL, QString bundleId);
    QCoro::Task<AppStoreInfo> fetchAppStoreInfo() override;

private:
    QNetworkAccessManager *m_manager;
    QUrl m_lookupURL;
    QString m_bundleId;
};

/**
 * Decides whether the app or the OS is too old for the store's version, and keeps the date until which
 * a deferred prompt stays away ("UpdateRemindLaterDate" in the defaults, a date).
 */
class UpdateRequiredManager {
public:
    struct Options {
        DefaultsStore *defaults = nullptr;
        QString testEnvironment;
        std::optional<QString> bundleVersion;
        QString osVersion; ///< major.minor
    };

    UpdateRequiredManager(std::shared_ptr<UpdateRequiredEnvironment> environment, Options options);

    [[nodiscard]] std::optional<AppLocalInfo> getAppLocalInfo() const;
    /** None when up to date (which forgets a deferral) or while a deferral lasts. */
    [[nodiscard]] std::optional<UpdateRequiredType> checkIfUpdateRequired(
        const AppStoreInfo &appStoreInfo, const AppLocalInfo &appLocalInfo) const;
    /** Keeps the prompt away for 14 days (2 minutes on the test server). */
    void remindMeLater() const;

    /** The OS version of this machine as major.minor. */
    [[nodiscard]] static QString currentOsVersion();

private:
    [[nodiscard]] bool onTestServer() const;

    std::shared_ptr<UpdateRequiredEnvironment> m_environment;
    Options m_options;
};

} // namespace kv
