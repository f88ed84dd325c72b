#pragma once

#include "mobilecore/session/biometrictype.h"
#include "mobilecore/session/keychainitemset.h"
#include "mobilecore/session/keychaingatewayprotocol.h"

#include <QMutex>

#include <functional>
#include <map>
#include <memory>
#include <set>

namespace kv {

class KeychainBackend;

/**
 * The one place where the session's secrets live: the session item set of the edition's access
 * group, the calendar-sync and pay-card hand-off item sets, and the shared defaults suite. Items
 * never leave the device. Biometric credentials need user presence, which this platform cannot
 * enforce, so none are stored and biometric login is never offered.
 */
class KeychainGateway final : public KeychainGatewayProtocol {
public:
    static constexpr auto AppBundleIDKelvaro = u"com.kelvaro.kelvaro";
    static constexpr auto AppBundleIDTarnley = u"com.kelvaro.tarnley";
    static constexpr auto AppBundleIDKelvaroVXQ = u"com.kelvaro.vxq";
    static constexpr auto AppBundleIDShiftQueryIntent = u"com.kelvaro.kelvaro.ShiftQueryIntent";

    static constexpr auto sessionService = u"com.kelvaro.authorization";
    static constexpr auto calendarService = u"com.kelvaro.kelvaro.calendar.sync";
    static constexpr auto zantoService = u"com.kelvaro.zanto.shared";
    static constexpr auto zantoAccessGroup = u"M5N2P7Q4X9.com.kelvaro.zanto";

    explicit KeychainGateway(std::shared_ptr<KeychainBackend> backend);
    ~KeychainGateway() override;

    /** The process's gateway, as the object graph set it; asking before that throws std::logic_error. */
    [[nodiscard]] static std::shared_ptr<KeychainGateway> sharedInstance();
    /** Set once by whoever built the gateway; a second, different one throws std::logic_error. */
    static void setSharedInstance(std::shared_ptr<KeychainGateway> gateway);
    /** The owner lets go of its gateway. */
    static void clearSharedInstance(const KeychainGateway *gateway);

    /** True in an extension executable (from MainBundle). */
    [[nodiscard]] static bool isAppExtension();
    static void setIsAppExtension(bool value);
    /** The hosting app's bundle identifier: the containing app in an extension, else the main bundle, else the kit's default. */
    [[nodiscard]] static QString hostedAppBundleId();
    static void setHostedAppBundleId(const QString &bundleId);
    /** The access group of a hosting bundle identifier (exact comparison). */
    [[nodiscard]] static QString accessGroupFor(const QString &hostedBundleId);

    /** A fresh handle on the calendar-sync items (the edition's group, with the group fallback). */
    [[nodiscard]] static QCoro::Task<KeychainItemSet> calendarKeychain(std::shared_ptr<KeychainBackend> backend);
    /** A fresh handle on the pay-card hand-off items (a fixed group, no fallback). */
    [[nodiscard]] static KeychainItemSet zantoInstance(std::shared_ptr<KeychainBackend> backend);

    /**
     * What the item of `key` in the items stored under `storedService` ("<group>/<service>" or the bare
     * service) is, in words: the label the platform's keychain shows for it ("Kelvaro sign-in: access token").
     */
    [[nodiscard]] static QString itemLabel(const QString &storedService, const QString &key);

    /** No device-owner authentication the app can evaluate exists here. */
    [[nodiscard]] static bool isDevicePasscodeSet();
    [[nodiscard]] static BiometricType biometricType();

    /** True when the standard defaults hold any value under "touchIdItemForUsername-" + user name. */
    [[nodiscard]] bool hasPassword(const QString &username) const;
    /** The user's biometric credential; none here (no biometric item is ever stored). */
    [[nodiscard]] std::optional<QString> passwordFor(const QString &username) const;
    /** Shared web credentials: not available on this platform; the completion gets the error. */
    void sharedPassword(const QString &username,
        const std::function<void(std::optional<QString>, std::optional<QString> error)> &completion) const;

    /** The session set as resolved by load() (before it, the grouped set). */
    [[nodiscard]] KeychainItemSet sessionItemSet() const;

    [[nodiscard]] DefaultsStore *defaults() override;
    void setDefaults(DefaultsStore *defaults) override;
    [[nodiscard]] std::optional<QString> getString(KeychainKeys key) const override;
    [[nodiscard]] std::optional<QString> getString(const QString &key) const override;
    [[nodiscard]] std::optional<QByteArray> getData(const QString &key) const override;
    [[nodiscard]] QCoro::Task<void> save(QString string, QString key) override;
    [[nodiscard]] QCoro::Task<void> save(QByteArray data, QString key) override;
    void saveTouchId(const QString &username, const QString &password) override;
    [[nodiscard]] QCoro::Task<void> removeValue(QString key) override;
    [[nodiscard]] QCoro::Task<void> removeValue(KeychainKeys key) override;
    void deleteTouchId(const QString &username) override;
    [[nodiscard]] QCoro::Task<void> resetAll() override;
    [[nodiscard]] QCoro::Task<void> load() override;

private:
    [[nodiscard]] KeychainItemSet itemSet() const;

    std::shared_ptr<KeychainBackend> m_backend;
    mutable QMutex m_mutex;
    KeychainItemSet m_keychain;
    std::map<QString, QByteArray> m_items; ///< the session set as last read or written
    std::set<QString> m_knownKeys; ///< free keys read or written in this process, for resetAll()
    bool m_defaultsTaken = false;
    DefaultsStore *m_defaults = nullptr;
};

} // namespace kv
