/*
 * Answers the deep links' permission questions from the session and its facade, which may both
 * still be missing when a link arrives.
 */
#include "main/wiring/deeplinkingenvironment.h"

#include "authorization/kvauthorization.h"
#include "dto/account/kvperm.h"
#include "mobilecore/session/authcachelayer.h"

namespace kv {

AppDeepLinkingEnvironment::AppDeepLinkingEnvironment(
    const std::shared_ptr<AuthCacheLayer> &session, const std::shared_ptr<KVAuthorization> &authorization)
    : m_session(session), m_authorization(authorization)
{
}

std::optional<bool> AppDeepLinkingEnvironment::isModuleEnabled(AppModule module)
{
    // An empty answer means not known yet, which a caller can tell from false, a module that is
    // off.
    if (!m_session)
        return std::nullopt;
    return m_session->isEnabled(module);
}

bool AppDeepLinkingEnvironment::hasRosterAlertPermission()
{
    return m_authorization && m_authorization->hasClientPermission(KV_PERM::rosterAlerts);
}

} // namespace kv
