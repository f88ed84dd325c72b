#pragma once

#include "dto/coding/json.h"
#include "foundation/instant.h"

#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace kv {

/**
 * The signed-in session as the server issues it: the access token (read only through jwt()
 * and saveTokenState()), the refresh token and the login's flags. The session keeps one shared
 * instance (AuthenticatedDTOPtr) and stores it as JSON in the keychain; descriptions never
 * show either token.
 */
class AuthenticatedDTO {
public:
    AuthenticatedDTO(bool shouldShowStartUpForm, bool showSamlLogin, Instant tokenExpiresAt, QString token,
        std::optional<QString> refreshToken = std::nullopt, std::optional<Instant> refreshTokenExpiresAt = std::nullopt,
        std::optional<QString> idmUsername = std::nullopt, std::optional<QString> username = std::nullopt,
        std::optional<QString> clientPod = std::nullopt);

    [[nodiscard]] const std::optional<QString> &refreshToken() const { return m_refreshToken; }
    [[nodiscard]] const std::optional<Instant> &refreshTokenExpiresAt() const { return m_refreshTokenExpiresAt; }
    [[nodiscard]] const std::optional<QString> &idmUsername() const { return m_idmUsername; }
    [[nodiscard]] bool showSamlLogin() const { return m_showSamlLogin; }
    void setShowSamlLogin(bool v) { m_showSamlLogin = v; }
    [[nodiscard]] Instant tokenExpiresAt() const { return m_tokenExpiresAt; }
    [[nodiscard]] bool shouldShowStartUpForm() const { return m_shouldShowStartUpForm; }
    void setShouldShowStartUpForm(bool v) { m_shouldShowStartUpForm = v; }
    [[nodiscard]] const std::optional<QString> &username() const { return m_username; }
    void setUsername(std::optional<QString> v) { m_username = std::move(v); }
    [[nodiscard]] const std::optional<QString> &clientPod() const { return m_clientPod; }
    void setClientPod(std::optional<QString> v) { m_clientPod = std::move(v); }

    /** The access token while it expires strictly after now (the device clock); no margin. */
    [[nodiscard]] std::optional<QString> jwt() const;
    [[nodiscard]] std::optional<QString> jwt(Instant now) const;
    /** Hands the access token, expired or not, to `save` once; whatever `save` throws passes on. */
    void saveTokenState(const std::function<void(const QString &token)> &save) const;

    /** The kit's record description with both token values withheld. */
    [[nodiscard]] QString description() const;

    /**
     * Keyed archive: "showSamlLogin" and "shouldShowStartUpForm" as booleans, "token" and the
     * optional texts as strings, "token_expires_at" and "refresh_token_expires_at" as UTC dates.
     */
    [[nodiscard]] QVariantMap archived() const;
    /** A record from an archive; null unless "token" is text and "token_expires_at" a date, or when "refresh_token" holds a non-text. */
    [[nodiscard]] static std::shared_ptr<AuthenticatedDTO> fromArchive(const QVariantMap &archive);
    [[nodiscard]] static bool supportsSecureCoding();
    static void setSupportsSecureCoding(bool supported);

    /**
     * Whether decoding gives every token a 300-second life instead of reading its expiry: the
     * "FastExpire" flag of the standard defaults unless replaced (an empty function restores it).
     */
    static void setFastExpireSource(std::function<bool()> source);
    /** Seconds of life a token gets when the fast-expire flag is on. */
    static constexpr double fastExpireSeconds = 300;

    static const json::Fields<AuthenticatedDTO> &jsonFields();

private:
    AuthenticatedDTO() = default;
    template <class V, class E> friend struct json::Codec;

    QString m_token;
    std::optional<QString> m_refreshToken;
    std::optional<Instant> m_refreshTokenExpiresAt;
    std::optional<QString> m_idmUsername;
    bool m_showSamlLogin = false;
    Instant m_tokenExpiresAt;
    bool m_shouldShowStartUpForm = false;
    std::optional<QString> m_username;
    std::optional<QString> m_clientPod;
};

using AuthenticatedDTOPtr = std::shared_ptr<AuthenticatedDTO>;

} // namespace kv
