/*
 * Answers the app manager from the session slot and the keychain, the first read anew at each
 * call.
 */
#include "main/wiring/appmanagerenvironment.h"

#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/keychaingateway.h"

namespace kv {

SessionAppManagerEnvironment::SessionAppManagerEnvironment(
    const std::shared_ptr<AuthCacheLayer> &session, std::shared_ptr<KeychainGateway> keychain)
    : m_session(session), m_keychain(std::move(keychain))
{
    Q_ASSERT(m_keychain);
}

bool SessionAppManagerEnvironment::isModuleEnabled(AppModule module)
{
    // Without a session each module counts as disabled.
    return m_session && m_session->isEnabled(module);
}

DefaultsStore *SessionAppManagerEnvironment::groupDefaults()
{
    // Borrowed from the keychain, which m_keychain keeps alive.
    return m_keychain->defaults();
}

} // namespace kv
