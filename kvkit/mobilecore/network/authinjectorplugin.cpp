#include "mobilecore/network/authinjectorplugin.h"

#include "mobilecore/network/authsession.h"
#include "mobilecore/network/networklogging.h"

#include <QCoro/QCoroTask>

namespace kv {

AuthInjectorPlugin::AuthInjectorPlugin(std::weak_ptr<AuthSession> authCache) : m_authCache(std::move(authCache))
{
}

namespace {

// Logged from a plain function: a logging statement in a coroutine's body would put Qt's file-local
// logging helper into the coroutine's frame.
void logHeadersUnavailable(const char *detail)
{
    qCWarning(lcNetwork) << "session headers unavailable:" << detail;
}

} // namespace

QCoro::Task<UrlRequest> AuthInjectorPlugin::prepare(UrlRequest request, TargetInfo target)
{
    if (target.isAuthentication || !request.headers)
        co_return request;
    const std::shared_ptr<AuthSession> session = m_authCache.lock();
    if (!session || !session->hasAuthenticated())
        co_return request;

    HttpHeaders sessionHeaders;
    bool failed = false;
    try {
        auto computed = session->apiHeaders();
        sessionHeaders = co_await std::move(computed);
    } catch (const std::exception &e) {
        // The session reports its own failures (a failed refresh logs out); the
        // request still goes out and the server answers for itself.
        logHeadersUnavailable(e.what());
        failed = true;
    }
    if (!failed)
        merge(*request.headers, sessionHeaders);
    co_return request;
}

QCoro::Task<RequestResult> AuthInjectorPlugin::process(RequestResult result, TargetInfo target)
{
    const auto *response = std::get_if<Response>(&result);
    if (!response || response->statusCode != 401 || target.isAuthentication)
        co_return result;
    const std::shared_ptr<AuthSession> session = m_authCache.lock();
    if (!session)
        co_return result;
    session->forceAccessTokenRefresh();
    if (!session->hasAuthenticated())
        co_return result;
    // The answer waits for the renewal: when it fails, the session is gone and says so itself.
    try {
        auto renewed = session->apiHeaders();
        (void)co_await std::move(renewed);
    } catch (const std::exception &e) {
        logHeadersUnavailable(e.what());
    }
    if (!session->hasAuthenticated())
        co_return RequestLayerError::sessionEnded();
    co_return result;
}

} // namespace kv
