#pragma once

#include "models/jsonvalue.h"
#include "services/kvwebservice.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <typeindex>

namespace kv {

class NotificationCenter;
class KVWebClientHost;

/** A failed call of a session-manager client: the HTTP answer when one arrived, and what went wrong. */
class KVWebServiceClientError : public std::exception {
public:
    KVWebServiceClientError(
        std::optional<RoadResponse> response, QByteArray data, std::exception_ptr underlying, QString message);

    /** The HTTP answer; none when the transfer failed before one arrived. */
    [[nodiscard]] const std::optional<RoadResponse> &response() const { return m_response; }
    [[nodiscard]] int statusCode() const { return m_response ? m_response->statusCode : 0; }
    [[nodiscard]] const QByteArray &data() const { return m_data; }
    /** The transfer's own error, when the failure was below HTTP. */
    [[nodiscard]] const std::exception_ptr &underlying() const { return m_underlying; }
    [[nodiscard]] const char *what() const noexcept override { return m_what.constData(); }

private:
    std::optional<RoadResponse> m_response;
    QByteArray m_data;
    std::exception_ptr m_underlying;
    QByteArray m_what;
};

/** Classes that keep one shared client, dropped on "KVAppDidCleanCachedData" and after a rejected session. */
class KVWebClientProtocol {
public:
    virtual ~KVWebClientProtocol();
};

/**
 * Base of the session-manager services: one long-lived client per service class, JSON bodies and JSON
 * answers, the server address fixed when the client is made. The session's headers are taken for every
 * request at the moment it leaves (never kept in the client), together with the headers the service adds
 * to each of its requests. Statuses outside 200 to 299 and answers that are not JSON fail; a call whose
 * failure rejects the session runs once more on the class's new shared client, after a token refresh.
 */
class KVWebServiceClient {
public:
    virtual ~KVWebServiceClient();
    KVWebServiceClient(const KVWebServiceClient &) = delete;
    KVWebServiceClient &operator=(const KVWebServiceClient &) = delete;

    /** The server address this client was made with. */
    [[nodiscard]] const QString &baseURL() const { return m_baseURL; }

    /**
     * The session-manager stack's bad-authorisation rule for a failed call of this client: with the
     * counter at 1 or more it forces a token refresh, resets the class's client and answers false; a 401
     * while a user is signed in and no login or refresh runs resets the client, raises the counter,
     * forces a token refresh and answers true; anything else sets the counter to 0 and answers false.
     */
    bool isBadAuth(const KVWebServiceClientError &failure) const;

protected:
    explicit KVWebServiceClient(KVWebClientHost &host);

    /** One call: the parameters go as a JSON body (POST, PUT) or as the query (GET, DELETE). */
    struct JSONCall {
        HttpMethod method = HttpMethod::get;
        /** Below the server address; texts from outside already encoded as one segment each. */
        QString path;
        std::optional<older::JSONValue> parameters;
        HttpHeaders headers;
    };

    /** Headers this service puts on each of its requests ("Version" ...). */
    [[nodiscard]] virtual HttpHeaders serviceHeaders() const { return {}; }

    /**
     * Sends `call` on `client` and answers the JSON text of a successful answer (none for an empty
     * body); throws KVWebServiceClientError. A failure that rejects the session runs the call once more
     * on `Client`'s new shared client and answers with that.
     */
    template <class Client>
    [[nodiscard]] static QCoro::Task<std::optional<QByteArray>> perform(std::shared_ptr<Client> client, JSONCall call);

private:
    friend class KVWebClientHost;
    [[nodiscard]] static QCoro::Task<std::optional<QByteArray>> performOn(std::shared_ptr<KVWebServiceClient> client,
        std::function<std::shared_ptr<KVWebServiceClient>()> fresh, JSONCall call);
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> sendOnce(JSONCall call) const;

    QPointer<KVWebClientHost> m_host;
    KVWebServiceContext m_context;
    QString m_baseURL;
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

template <class Client>
QCoro::Task<std::optional<QByteArray>> KVWebServiceClient::perform(std::shared_ptr<Client> client, JSONCall call)
{
    QPointer<KVWebClientHost> host = client->m_host;
    auto fresh = [host]() -> std::shared_ptr<KVWebServiceClient> {
        if (!host)
            return nullptr;
        return host->template sharedClient<Client>();
    };
    return performOn(std::move(client), std::move(fresh), std::move(call));
}

} // namespace kv
