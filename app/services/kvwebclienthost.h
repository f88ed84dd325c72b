#pragma once

#include "services/kvwebservice.h"

#include <QObject>

#include <map>
#include <memory>
#include <type_traits>
#include <typeindex>

namespace kv {

class NotificationCenter;
class KVWebServiceClient;

/** Classes that keep one shared client, dropped on "KVAppDidCleanCachedData" and after a rejected session. */
class KVWebClientProtocol {
public:
    virtual ~KVWebClientProtocol();
};

/**
 * The shared part of the session-manager stack: what its clients are made from, one shared client per
 * service class and the stack's bad-authorisation counter. The app graph makes one; "KVAppDidCleanCachedData"
 * drops every shared client, so the next one is made with the server address of that moment.
 */
class KVWebClientHost : public QObject {
    Q_OBJECT

public:
    KVWebClientHost(KVWebServiceContext context, NotificationCenter *center, QObject *parent = nullptr);
    ~KVWebClientHost() override;

    /** The class's client, made on first use (again after a reset). */
    template <class Client> [[nodiscard]] std::shared_ptr<Client> sharedClient()
    {
        static_assert(std::is_base_of_v<KVWebClientProtocol, Client>, "a shared client adopts KVWebClientProtocol");
        auto &slot = m_clients[std::type_index(typeid(Client))];
        if (!slot)
            slot = std::shared_ptr<Client>(new Client(*this));
        return std::static_pointer_cast<Client>(slot);
    }
    template <class Client> void resetClient() { resetClient(std::type_index(typeid(Client))); }
    void resetClient(std::type_index clientClass);
    /** Drops every shared client. */
    void resetClientNotification();

    [[nodiscard]] const KVWebServiceContext &context() const { return m_context; }
    [[nodiscard]] std::int64_t badAuthRepeatCount() const { return m_badAuthRepeatCount; }

private:
    friend class KVWebServiceClient;

    KVWebServiceContext m_context;
    std::map<std::type_index, std::shared_ptr<KVWebServiceClient>> m_clients;
    std::int64_t m_badAuthRepeatCount = 0;
};

} // namespace kv
