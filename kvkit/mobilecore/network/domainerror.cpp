/*
 * Builds the error, taking its what() text from the stored user information's localized
 * description.
 */
#include "mobilecore/network/domainerror.h"

namespace kv {

DomainError::DomainError(QString domain, int code, ErrorUserInfo userInfo)
    : m_domain(std::move(domain))
    , m_code(code)
    , m_userInfo(std::move(userInfo))
    , m_what(m_userInfo.localizedDescription.toUtf8())
{
}

} // namespace kv
