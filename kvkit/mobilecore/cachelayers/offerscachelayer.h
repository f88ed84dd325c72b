#pragma once

#include "mobilecore/cachelayers/offerscachelayerprotocol.h"
#include "mobilecore/session/authcachelayer.h"

#include <memory>

namespace kv {

struct NetworkEnvironment;
class AuthSession;
class SerialQueue;

/** The offers cache layer bound to a session: permanent storage, 30 seconds, one file per request. */
class OffersCacheLayer final : public OffersCacheLayerProtocol, public SessionPurgeable {
public:
    OffersCacheLayer(const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache);
    ~OffersCacheLayer() override;

    [[nodiscard]] QCoro::Task<std::vector<OfferModelDTO>> getOffers(
        std::int64_t employeeId, RefreshPolicy policy) override;
    [[nodiscard]] QCoro::Task<std::vector<OfferModelDTO>> getOffersForPeriod(
        std::int64_t employeeId, QString startDate, QString endDate, RefreshPolicy policy) override;
    void purgeAll() override;

    [[nodiscard]] SerialQueue &workQ();

private:
    struct Private;
    // Shared: a load in progress holds it weakly and finds out whether the layer is gone.
    std::shared_ptr<Private> d;
};

} // namespace kv
