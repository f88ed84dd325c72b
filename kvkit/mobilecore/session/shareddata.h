#pragma once

#include "mobilecore/network/shareddatasource.h"
#include "mobilecore/session/apptype.h"
#include "mobilecore/session/mainbundle.h"

#include <QMutex>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace kv {

class KeychainGateway;

/**
 * The shared request data of a process: which server to talk to (with a stored override), which
 * edition runs, and the basic identity headers of every request. The object graph builds one and
 * hands it to the request layer as its SharedDataSource. Safe to use from any thread.
 */
class SharedData final : public SharedDataSource {
public:
    /** Where the identity values and the stored overrides come from; tests pass their own. */
    struct Environment {
        MainBundleInfo bundle;
        /** The standard defaults entry "baseURL" ("" when none). */
        std::function<QString()> standardBaseURL;
        /** The shared suite's entry "baseURL" (none when absent or not text). */
        std::function<std::optional<QString>()> sharedBaseURL;
        QString deviceType;
        QString systemVersion;
        std::optional<QString> identifierForVendor;
        /** The hosting app's bundle identifier (the shared folder and suite are named after it). */
        std::function<QString()> hostedBundleId;
    };

    explicit SharedData(Environment environment);

    /** The real environment: MainBundle, the standard defaults, the shared suite of `keychain`, this machine. */
    [[nodiscard]] static Environment systemEnvironment(std::shared_ptr<KeychainGateway> keychain);

    /** The process's object, as the object graph set it; asking before that throws std::logic_error. */
    [[nodiscard]] static std::shared_ptr<SharedData> instance();
    /** Set once by whoever built it; a second, different object throws std::logic_error. */
    static void setInstance(std::shared_ptr<SharedData> sharedData);
    /** The owner lets go of its object. */
    static void clearInstance(const SharedData *sharedData);

    /**
     * The base-URL selection: the standard override, else the shared one, else production; an
     * override is taken only when ServerAddress::isAcceptableOverride() allows it.
     */
    [[nodiscard]] static QString selectBaseURL(
        const QString &standardOverride, const std::optional<QString> &sharedOverride);

    [[nodiscard]] QUrl baseURL() const override;
    /** The chosen address as text. */
    [[nodiscard]] QString baseURLString() const;
    /** Reads the overrides again and takes the address they give. */
    void resetState();

    /** Built on first read and kept for the process; an assigned set replaces it. */
    [[nodiscard]] HttpHeaders basicHeaders() const override;
    void setBasicHeaders(HttpHeaders headers);

    [[nodiscard]] AppType appType() const;
    /** The main bundle identifier, or "Undefined". */
    [[nodiscard]] QString bundleId() const;
    [[nodiscard]] QString hostedBundleId() const;
    /** The short version, or "Undefined". */
    [[nodiscard]] QString appVersion() const;
    /** The vendor identifier without "-", or "Undefined". */
    [[nodiscard]] QString deviceId() const;
    [[nodiscard]] QString deviceType() const;
    [[nodiscard]] QString osVersion() const;

private:
    Environment m_env;
    mutable QMutex m_mutex;
    QString m_baseURLString;
    QUrl m_baseURL;
    mutable std::optional<AppType> m_appType;
    mutable std::optional<HttpHeaders> m_basicHeaders;
};

} // namespace kv
