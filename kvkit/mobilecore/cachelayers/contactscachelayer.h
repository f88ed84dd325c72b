#pragma once

#include "mobilecore/cachelayers/contactscachelayerprotocol.h"
#include "mobilecore/session/authcachelayer.h"

#include <memory>

namespace kv {

struct NetworkEnvironment;
class AuthSession;
class SerialQueue;
template <class T> class LocalCache;

/**
 * The contacts cache layer bound to a session; the file "ContactsCacheLayer-contacts" lives 30 seconds.
 * The session purges it on logout.
 */
class ContactsCacheLayer final : public ContactsCacheLayerProtocol, public SessionPurgeable {
public:
    ContactsCacheLayer(const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache);
    ~ContactsCacheLayer() override;

    [[nodiscard]] QCoro::Task<std::vector<ContactDTO>> getContacts(RefreshPolicy policy) override;
    [[nodiscard]] std::optional<QDateTime> getContactsLastUpdatedDate() const override;
    void purgeAll() override;

    [[nodiscard]] LocalCache<std::vector<ContactDTO>> &contactsCache();
    [[nodiscard]] SerialQueue &workQ();

private:
    struct Private;
    // Shared: a load in progress holds it weakly and finds out whether the layer is gone.
    std::shared_ptr<Private> d;
};

} // namespace kv
