#include "mobilecore/network/kvbasicerror.h"

#include "dto/account/idmconfigdto.h"
#include "foundation/localized.h"
#include "mobilecore/network/kverr.h"

namespace kv {

KVBasicError::KVBasicError(Case c) : m_case(c)
{
}

// Must run after the message and status are set, because localizedDescription() reads both. The
// bytes are kept in a member since what() returns a pointer into them.
void KVBasicError::finish()
{
    m_what = localizedDescription().toUtf8();
}

KVBasicError KVBasicError::unauthorized(
    std::optional<QString> msg, std::optional<QString> code, std::optional<ErrorResponse> payload)
{
    KVBasicError e(Case::unauthorized);
    e.m_msg = std::move(msg);
    e.m_code = std::move(code);
    e.m_payload = std::move(payload);
    e.finish();
    return e;
}

KVBasicError KVBasicError::idmRedirect(std::shared_ptr<const IdmConfigDTO> config)
{
    KVBasicError e(Case::idmRedirect);
    e.m_config = std::move(config);
    e.finish();
    return e;
}

KVBasicError KVBasicError::genericError(
    std::optional<QString> msg, std::optional<QString> title, std::optional<int> statusCode)
{
    KVBasicError e(Case::genericError);
    e.m_msg = std::move(msg);
    e.m_title = std::move(title);
    e.m_statusCode = statusCode;
    e.finish();
    return e;
}

KVBasicError KVBasicError::missingProductType()
{
    KVBasicError e(Case::missingProductType);
    e.finish();
    return e;
}

int KVBasicError::errorCode() const
{
    switch (m_case) {
    case Case::unauthorized: {
        if (!m_code)
            return static_cast<int>(KVErr::missingAuthorizationHeader);
        // The server's codes are compared as exact texts.
        static const std::pair<QLatin1String, KVErr> table[] = {
            {QLatin1String("1"), KVErr::code1},
            {QLatin1String("2"), KVErr::code2},
            {QLatin1String("13"), KVErr::code20},
            {QLatin1String("5"), KVErr::appUpdateRequired},
            {QLatin1String("15"), KVErr::singleSignOn},
            {QLatin1String("16"), KVErr::temporaryAccountLock},
        };
        // Server texts and KVErr numbers differ: "13" gives 20 and "5" gives 21, not forcedLogout,
        // which is 5. An unlisted text, or a variant such as "05", ends as
        // missingAuthorizationHeader, just like a missing code.
        for (const auto &[text, value] : table)
            if (*m_code == text)
                return static_cast<int>(value);
        return static_cast<int>(KVErr::missingAuthorizationHeader);
    }
    case Case::idmRedirect:
        return static_cast<int>(KVErr::singleSignOn);
    // A status such as 503 is returned as it is, outside KVErr's 0 to 24. Without a status the
    // result is 0, the same number as KVErr::code0.
    case Case::genericError:
        // The HTTP status stands for the code.
        return m_statusCode.value_or(0);
    case Case::missingProductType:
        return static_cast<int>(KVErr::forcedLogout);
    }
    return static_cast<int>(KVErr::code0);
}

QString KVBasicError::localizedDescription() const
{
    // An empty text from the server says nothing: the case's own text is shown instead of a blank alert.
    const bool hasMessage = m_msg && !m_msg->isEmpty();
    switch (m_case) {
    case Case::unauthorized:
        return hasMessage ? *m_msg : localized(QT_TRANSLATE_NOOP("Localizable", "Your access token expired"));
    case Case::idmRedirect:
        return localized(QT_TRANSLATE_NOOP("Localizable", "Internal mapping error"));
    case Case::genericError:
        if (hasMessage)
            return *m_msg;
        // Reached only without a server message, so a 503 that brings its own text shows that
        // text. An empty optional equals neither number, so a missing status falls through to the
        // general text.
        if (m_statusCode == 503 || m_statusCode == 504)
            return localized(
                QT_TRANSLATE_NOOP("Localizable", "Kelvaro is undergoing maintenance.  Please try back later."));
        return localized(QT_TRANSLATE_NOOP("Localizable", "Internal server error"));
    case Case::missingProductType:
        //: User account is only authorized for the Kelvaro Application
        return localized(QT_TRANSLATE_NOOP("Localizable", "NotAuthorizedForTarnleyAlertMessage"));
    }
    return {};
}

ErrorUserInfo KVBasicError::errorUserInfo() const
{
    ErrorUserInfo info;
    info.localizedDescription = localizedDescription();
    switch (m_case) {
    case Case::unauthorized:
        // The redirect address from the error body is wrapped in a new configuration, so a handler
        // finds it in samlCompany, the same field idmRedirect fills. Both the payload and its
        // address must be present before they are dereferenced.
        if (m_payload && m_payload->redirectUrl)
            info.samlCompany = std::make_shared<const IdmConfigDTO>(
                true, *m_payload->redirectUrl, QString(), QStringLiteral("global-profile"));
        break;
    case Case::idmRedirect:
        info.samlCompany = m_config;
        break;
    case Case::genericError:
        info.alertTitle = m_title;
        break;
    case Case::missingProductType:
        //: Login Error
        info.alertTitle = localized(QT_TRANSLATE_NOOP("Localizable", "NotAuthorizedForTarnleyAlertTitle"));
        break;
    }
    return info;
}

DomainError KVBasicError::toDomainError() const
{
    return DomainError(QString::fromLatin1(kvErrorDomain), errorCode(), errorUserInfo());
}

// m_what takes no part, being text derived from the case, message and status. The configurations
// are shared pointers, so two separate objects with equal contents make the errors differ.
bool KVBasicError::operator==(const KVBasicError &other) const
{
    return m_case == other.m_case && m_msg == other.m_msg && m_code == other.m_code && m_payload == other.m_payload
        && m_config == other.m_config && m_title == other.m_title && m_statusCode == other.m_statusCode;
}

} // namespace kv
