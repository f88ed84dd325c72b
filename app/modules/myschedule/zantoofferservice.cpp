#include "zantoofferservice.h"

#include "dto/account/clientinfodto.h"
#include "dto/account/clientsettingsdto.h"
#include "dto/calendar/storecalendar.h"
#include "mobilecore/async/serialqueue.h"
#include "mobilecore/cachelayers/cachelayerpurge.h"
#include "mobilecore/cachelayers/ewacachelayerprotocol.h"
#include "mobilecore/session/authcachelayer.h"

namespace kv {

namespace {

QCoro::Task<std::optional<ZantoOrganizationConfigDTO>> zantoLoad(
    std::shared_ptr<EWACacheLayerProtocol> ewaCache, RefreshPolicy policy)
{
    auto load = ewaCache->loadEwaBannerInfo(policy);
    std::optional<ZantoOrganizationConfigDTO> config = co_await std::move(load);
    co_return config;
}

} // namespace

ZantoOfferService::ZantoOfferService(
    std::shared_ptr<AuthCacheLayer> authCache, std::shared_ptr<EWACacheLayerProtocol> ewaCache)
    : m_authCache(std::move(authCache)), m_ewaCache(std::move(ewaCache))
{
}

Calendar ZantoOfferService::calendar()
{
    // Made when asked for: a calendar kept from the first use would keep the zone of the store before a switch.
    return clientCalendar(m_authCache->clientTimeZoneName());
}

QCoro::Task<std::optional<ZantoOrganizationConfigDTO>> ZantoOfferService::fetchZantoBannerInfo(RefreshPolicy policy)
{
    // Before the session knows its store the configuration is asked for anyway.
    const auto info = m_authCache->clientInfo();
    if (info && info->settings && !info->settings->isEwaEnabled())
        return []() -> QCoro::Task<std::optional<ZantoOrganizationConfigDTO>> { co_return std::nullopt; }();
    return zantoLoad(m_ewaCache, policy);
}

void ZantoOfferService::purgeAll()
{
    const StorageType type = m_ewaCache->zantoOrganizationConfig().storageType();
    m_ewaCache->purgeAll();
    clearStorageQuietly(type);
}

} // namespace kv
