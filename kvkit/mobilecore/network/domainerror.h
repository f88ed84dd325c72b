#pragma once

#include <QByteArray>
#include <QString>

#include <exception>
#include <memory>
#include <optional>

namespace kv {

struct IdmConfigDTO;

/** The error domain of the kit's REST errors and of the older code's numbered errors. */
inline constexpr const char *kvErrorDomain = "com.kelvaro.kelvaro.KVErrorDomain";

/**
 * The user information an error carries to the alert that shows it. `alertTitle`
 * is the entry "ALERT_TITLE" and `samlCompany` the entry "samlCompany" (the
 * single sign-on configuration the login screen opens).
 */
struct ErrorUserInfo {
    QString localizedDescription;
    std::optional<QString> alertTitle;
    std::shared_ptr<const IdmConfigDTO> samlCompany;
};

/** An error as a domain, a numeric code and user information, the form the older screens handle. */
class DomainError : public std::exception {
public:
    DomainError(QString domain, int code, ErrorUserInfo userInfo);

    [[nodiscard]] const QString &domain() const { return m_domain; }
    [[nodiscard]] int code() const { return m_code; }
    [[nodiscard]] const ErrorUserInfo &userInfo() const { return m_userInfo; }
    [[nodiscard]] const QString &localizedDescription() const { return m_userInfo.localizedDescription; }
    [[nodiscard]] const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_domain;
    int m_code;
    ErrorUserInfo m_userInfo;
    QByteArray m_what;
};

} // namespace kv
