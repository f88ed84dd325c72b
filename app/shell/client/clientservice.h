#pragma once

#include "dto/broadcast/broadcastmessagedto.h"
#include "dto/broadcast/broadcastmessageslastseendto.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <vector>

namespace kv {

class AuthSession;
struct NetworkEnvironment;

/** The store's broadcast messages and the server's record of when the user last looked at them. */
class ClientServiceProtocol {
public:
    virtual ~ClientServiceProtocol();

    [[nodiscard]] virtual QCoro::Task<BroadcastMessagesLastSeenDTO> getBroadcastMessagesLastSeen() = 0;
    /** The text goes out unchanged as the body; its format is the caller's. */
    [[nodiscard]] virtual QCoro::Task<void> setBroadcastMessagesLastSeen(QString date) = 0;
    [[nodiscard]] virtual QCoro::Task<std::vector<BroadcastMessageDTO>> getBroadcastMessages() = 0;
};

/** Over the request layer with the session's headers; nothing is cached, failures pass through unchanged. */
class ClientService final : public ClientServiceProtocol {
public:
    ClientService(const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache);
    ~ClientService() override;

    [[nodiscard]] QCoro::Task<BroadcastMessagesLastSeenDTO> getBroadcastMessagesLastSeen() override;
    [[nodiscard]] QCoro::Task<void> setBroadcastMessagesLastSeen(QString date) override;
    [[nodiscard]] QCoro::Task<std::vector<BroadcastMessageDTO>> getBroadcastMessages() override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace kv
