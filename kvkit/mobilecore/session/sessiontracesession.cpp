/*
 * Answers trace reads by asking the live session each time, keeping no value of its own. Each
 * getter locks the weak pointer and holds the result until it returns, so the session cannot be
 * destroyed in the middle of a read; once it is gone, the answer is nullopt.
 */
#include "mobilecore/session/sessiontracesession.h"

#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/keychaingatewayprotocol.h"
#include "mobilecore/session/keychainkeys.h"
#include "mobilecore/session/shareddata.h"

namespace kv {

SessionTraceSession::SessionTraceSession(std::weak_ptr<AuthCacheLayer> session) : m_session(std::move(session))
{
}

std::optional<QUrl> SessionTraceSession::baseURL() const
{
    const auto session = m_session.lock();
    if (!session || !session->sharedData())
        return std::nullopt;
    const QUrl base = session->sharedData()->baseURL();
    // An empty URL is reported as absent, so callers need to test only the optional.
    return base.isEmpty() ? std::nullopt : std::optional<QUrl>(base);
}

std::optional<QString> SessionTraceSession::clientPod() const
{
    const auto session = m_session.lock();
    return session ? session->clientPod() : std::nullopt;
}

std::optional<std::int64_t> SessionTraceSession::clientID() const
{
    const auto session = m_session.lock();
    return session ? session->clientID() : std::nullopt;
}

std::optional<std::int64_t> SessionTraceSession::userID() const
{
    const auto session = m_session.lock();
    return session ? session->userID() : std::nullopt;
}

std::optional<QString> SessionTraceSession::username() const
{
    const auto session = m_session.lock();
    // Looked up through the keychain gateway, unlike the ID getters, which ask the session
    // directly.
    return session ? session->keychainGateway()->getString(KeychainKeys::username) : std::nullopt;
}

std::optional<QString> SessionTraceSession::idmUsername() const
{
    const auto session = m_session.lock();
    return session ? session->idmUsername() : std::nullopt;
}

} // namespace kv
