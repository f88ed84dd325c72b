/*
 * Fetches the web clock's token pair with one request through the host's shared client and maps
 * the JSON answer to SSOTokenDTO.
 */
#include "services/kvssoservice.h"

#include "models/kvmappedmodel.h"

#include <QCoro/QCoroTask>

namespace kv {

KVSSOService::KVSSOService(KVWebClientHost &host) : KVWebServiceClient(host)
{
}

std::shared_ptr<KVSSOService> KVSSOService::sharedClient(KVWebClientHost &host)
{
    return host.sharedClient<KVSSOService>();
}

void KVSSOService::resetClient(KVWebClientHost &host)
{
    host.resetClient<KVSSOService>();
}

QCoro::Task<std::optional<older::SSOTokenDTO>> KVSSOService::webClockSSO(std::shared_ptr<KVSSOService> client)
{
    JSONCall call;
    call.path = QStringLiteral("/kv/rest/new/webclock/sso");
    auto performed = perform(std::move(client), std::move(call));
    const std::optional<QByteArray> answer = co_await std::move(performed);
    // Leaving here keeps the mapper away from an absent body, so a mapping error always means that
    // bytes did arrive.
    if (!answer)
        co_return std::nullopt;
    co_return older::KVMappedModel::modelOfClass<older::SSOTokenDTO>(*answer);
}

} // namespace kv
