#include "mobilecore/session/apptype.h"

#include "mobilecore/session/keychaingateway.h"

namespace kv {

AppType appTypeForBundleId(const std::optional<QString> &bundleId)
{
    if (!bundleId)
        return AppType::main;
    if (*bundleId == KeychainGateway::AppBundleIDTarnley)
        return AppType::tarnley;
    if (*bundleId == KeychainGateway::AppBundleIDKelvaroVXQ)
        return AppType::vxq;
    return AppType::main;
}

} // namespace kv
