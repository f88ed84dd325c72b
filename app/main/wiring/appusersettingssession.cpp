/*
 * Gives the user's settings the ids, the start-up form flag and the access token, read from the
 * graph's two slots at each call so that one object serves before, during and after a session.
 */
#include "main/wiring/appusersettingssession.h"

#include "authorization/kvauthorization.h"

#include "dto/account/authenticateddto.h"
#include "mobilecore/session/authcachelayer.h"

namespace kv {

AppUserSettingsSession::AppUserSettingsSession(
    const std::shared_ptr<AuthCacheLayer> &session, const std::shared_ptr<KVAuthorization> &authorization)
    : m_session(session), m_authorization(authorization)
{
}

QString AppUserSettingsSession::userIdString()
{
    // An empty id means there is no facade yet.
    return m_authorization ? m_authorization->userIdString() : QString();
}

QString AppUserSettingsSession::clientIdString()
{
    return m_authorization ? m_authorization->clientIdString() : QString();
}

bool AppUserSettingsSession::shouldShowStartUpForm()
{
    return m_authorization && m_authorization->shouldShowStartUpForm();
}

std::optional<QString> AppUserSettingsSession::authorizationValue()
{
    // The token comes from the session layer itself and not from the facade.
    return sessionAccessToken(m_session.get());
}

} // namespace kv
