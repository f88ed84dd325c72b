#pragma once

#include "dto/account/zantoorganizationconfigdto.h"
#include "foundation/calendar.h"
#include "mobilecore/cache/refreshpolicy.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace kv {

class AuthCacheLayer;
class EWACacheLayerProtocol;

/** The store's pay-card programme configuration, which decides whether and how the schedule offers it. */
class ZantoServiceProtocol {
public:
    virtual ~ZantoServiceProtocol() = default;

    /** The store's calendar, in the zone the session has now. */
    [[nodiscard]] virtual Calendar calendar() = 0;
    /** Nothing, without a request, when the store has earned-wage access off; the layer's errors pass through. */
    [[nodiscard]] virtual QCoro::Task<std::optional<ZantoOrganizationConfigDTO>> fetchZantoBannerInfo(
        RefreshPolicy policy)
        = 0;
    virtual void purgeAll() = 0;
};

class ZantoOfferService final : public ZantoServiceProtocol {
public:
    ZantoOfferService(std::shared_ptr<AuthCacheLayer> authCache, std::shared_ptr<EWACacheLayerProtocol> ewaCache);

    [[nodiscard]] Calendar calendar() override;
    [[nodiscard]] QCoro::Task<std::optional<ZantoOrganizationConfigDTO>> fetchZantoBannerInfo(
        RefreshPolicy policy) override;
    /** Removes the whole storage folder of the configuration's file, with every file in it. */
    void purgeAll() override;

private:
    std::shared_ptr<AuthCacheLayer> m_authCache;
    std::shared_ptr<EWACacheLayerProtocol> m_ewaCache;
};

} // namespace kv
