/*
 * Turns each call into one request on the shared NetworkService, where a ClientTarget describes
 * the endpoint and the template argument names the type the answer is read into; the calls keep no
 * other state and need no order among themselves.
 */
#include "shell/client/clientservice.h"

#include "mobilecore/network/networkservice.h"
#include "mobilecore/network/targets/clienttarget.h"

namespace kv {

ClientServiceProtocol::~ClientServiceProtocol() = default;

struct ClientService::Private {
    NetworkService<ClientTarget> network;
};

ClientService::ClientService(const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache)
    : d(std::make_unique<Private>(NetworkService<ClientTarget>(network, std::move(authCache))))
{
}

// Defaulted here, after Private is defined: the unique_ptr needs the complete type to delete it.
ClientService::~ClientService() = default;

// The provider's tasks hold what they need, so the service may go while a request waits.
QCoro::Task<BroadcastMessagesLastSeenDTO> ClientService::getBroadcastMessagesLastSeen()
{
    return d->network.provider().asyncRequest<BroadcastMessagesLastSeenDTO>(ClientTarget::broadcastMessagesLastSeen());
}

QCoro::Task<void> ClientService::setBroadcastMessagesLastSeen(QString date)
{
    return d->network.provider().postAsyncRequest(ClientTarget::setBroadcastMessagesLastSeen(std::move(date)));
}

QCoro::Task<std::vector<BroadcastMessageDTO>> ClientService::getBroadcastMessages()
{
    return d->network.provider().asyncRequest<std::vector<BroadcastMessageDTO>>(ClientTarget::broadcastMessages());
}

} // namespace kv
