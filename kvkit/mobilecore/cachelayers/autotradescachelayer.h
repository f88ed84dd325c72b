#pragma once

#include "mobilecore/cachelayers/autotradescachelayerprotocol.h"
#include "mobilecore/session/authcachelayer.h"

#include <memory>

namespace kv {

struct NetworkEnvironment;
class AuthSession;
class SerialQueue;

/** The auto-trade cache layer bound to a session: one cache file, 30 seconds. */
class AutoTradesCacheLayer final : public AutoTradesCacheLayerProtocol, public SessionPurgeable {
public:
    AutoTradesCacheLayer(const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache);
    ~AutoTradesCacheLayer() override;

    [[nodiscard]] QCoro::Task<std::vector<AutoTradeDTO>> getAutoTrades(RefreshPolicy policy) override;
    void purgeAll() override;

    [[nodiscard]] SerialQueue &workQ();

private:
    struct Private;
    // Shared: a load in progress holds it weakly and finds out whether the layer is gone.
    std::shared_ptr<Private> d;
};

} // namespace kv
