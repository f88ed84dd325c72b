#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace kv {

class DefaultsStore;
class KeychainGatewayProtocol;
class UserSettingsSession;

/**
 * What the app remembers about the signed-in user between launches. Credentials and single-sign-on
 * details live in the keychain; the per-user flags and the last store chosen live in the standard
 * defaults under keys that carry the user; the shift-row layout lives in the suite shared with the
 * extensions. Holds no values itself: every read and write goes to the store at once.
 */
class KVUserSettings {
public:
    static constexpr auto defaultShiftView = u"JobLocationShiftView";

    KVUserSettings(std::shared_ptr<KeychainGatewayProtocol> keychain, DefaultsStore &standardDefaults,
        std::shared_ptr<UserSettingsSession> session);
    ~KVUserSettings();

    [[nodiscard]] std::optional<QString> username() const;
    /** None removes the item. Keychain failures are not reported; the previous item stays. */
    void setUsername(const std::optional<QString> &value);
    [[nodiscard]] std::optional<QString> password() const;
    void setPassword(const std::optional<QString> &value);
    [[nodiscard]] std::optional<QString> ssoClient() const;
    void setSsoClient(const std::optional<QString> &value);
    [[nodiscard]] std::optional<QString> idmUsername() const;
    void setIdmUsername(const std::optional<QString> &value);

    /** The marker of the last survey check for this user and store, if any. */
    [[nodiscard]] std::optional<QString> dateForLastSurveyCheck() const;
    /**
     * Stores the day text followed by the SHA-256 digest (lower-case hex) of the session's current
     * authorization value, so the marker changes with the day and with the login; the value itself is
     * never written. Without an authorization value nothing is stored.
     */
    void setDateForLastSurveyCheck(const QString &dayText);
    /** The marker a reader compares with the stored one: day text + digest of `authorizationValue`. */
    [[nodiscard]] static QString surveyCheckMarker(const QString &dayText, const QString &authorizationValue);

    [[nodiscard]] bool isFirstLogin() const;

    /** True for a user who never stored it. */
    [[nodiscard]] bool hasSeenFirstLoginChangeAvailabilityAlert() const;
    void setHasSeenFirstLoginChangeAvailabilityAlert(bool value);
    [[nodiscard]] bool shiftLocationNotification() const;
    void setShiftLocationNotification(bool value);

    /** The store last chosen by a user name; none for an empty name, or without a stored user name outside single sign-on. */
    [[nodiscard]] std::optional<QString> defaultStoreIdForUsername(const std::optional<QString> &username) const;
    /**
     * A remembered store id as decimal text. Builds differ on how they stored it: a decimal text or a
     * number are both read; it is always written as text.
     */
    [[nodiscard]] static std::optional<QString> storeIdText(const QVariant &stored);
    [[nodiscard]] std::optional<QString> defaultStoreID() const;
    /** Stores (or, with none, removes) the default store of the stored user name. */
    void setDefaultStoreID(const std::optional<QString> &storeId);
    /** Forgets the single-sign-on user's default store and the single-sign-on marker. */
    void removeDefaultStoreForSSOUser();

    /** The shift-row layout, moved once from the standard defaults into the shared suite. */
    [[nodiscard]] QString selectedShiftView() const;
    void setSelectedShiftView(const QString &value);

private:
    [[nodiscard]] std::optional<QString> keychainText(const QString &key) const;
    void setKeychainText(const QString &key, const std::optional<QString> &value);
    [[nodiscard]] bool isSSOUser() const;
    [[nodiscard]] QString defaultStoreKey(const QString &username) const;

    std::shared_ptr<KeychainGatewayProtocol> m_keychain;
    DefaultsStore &m_defaults;
    std::shared_ptr<UserSettingsSession> m_session;
};

} // namespace kv
