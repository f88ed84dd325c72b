#pragma once

#include <memory>

namespace kv {

struct ClientInfoDTO;

/** What the analytics logger reads of the session: the signed-in store's profile, or none when signed out. */
class AnalyticsSession {
public:
    virtual ~AnalyticsSession() = default;
    [[nodiscard]] virtual std::shared_ptr<const ClientInfoDTO> clientInfo() const = 0;
};

} // namespace kv
