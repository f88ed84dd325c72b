#pragma once

#include "mobilecore/util/tracesession.h"

#include <memory>

namespace kv {

class AuthCacheLayer;

/** What the login traces read, taken from the live session at the moment a trace is filled. */
class SessionTraceSession final : public TraceSession {
public:
    /** Held weakly: the session owns the service that owns the traces. */
    explicit SessionTraceSession(std::weak_ptr<AuthCacheLayer> session);

    [[nodiscard]] std::optional<QUrl> baseURL() const override;
    [[nodiscard]] std::optional<QString> clientPod() const override;
    [[nodiscard]] std::optional<std::int64_t> clientID() const override;
    [[nodiscard]] std::optional<std::int64_t> userID() const override;
    [[nodiscard]] std::optional<QString> username() const override;
    [[nodiscard]] std::optional<QString> idmUsername() const override;

private:
    std::weak_ptr<AuthCacheLayer> m_session;
};

} // namespace kv
