#pragma once

#include "models/jsonvalue.h"
#include "services/kvwebclienthost.h"
#include "services/kvwebservice.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeindex>

namespace kv {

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

/**
 * Base of the session-manager services: one long-lived client per service class, JSON bodies and JSON
 * answers, the server address fixed when the client is made. The session's headers are taken for every
 * request at the moment it leaves (never kept in the client), together with the headers the service adds
 * to each of its requests. Statuses outside 200 to 299 and answers that are not JSON fail; the first
 * failure that rejects the session runs once more on the class's new shared client, after a token refresh.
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
     * Only this rule writes the counter, and the last step is reached only at 0: once raised it stays
     * raised, so every later failure it judges forces a refresh and a reset with no repeat.
     */
    bool isBadAuth(const KVWebServiceClientError &failure) const;

protected:
    explicit KVWebServiceClient(KVWebClientHost &host);

    /** One call: the parameters go as a JSON body (POST, PUT) or as the query (GET, DELETE). */
    struct JSONCall {
        HttpMethod method = HttpMethod::get;
        /** Below the server address; texts from outside already encoded as one segment each. */
        QString path{};
        std::optional<older::JSONValue> parameters{};
        HttpHeaders headers{};
        /** Sent as it is in place of JSON parameters (a multipart form); its content type goes in `headers`. */
        std::optional<QByteArray> body{};
        /** False where the answer is not read: any body of a 2xx answer is then a success. */
        bool readsJSON = true;
        /** The body of a 2xx answer as it came, whatever it holds (a plain-text answer). */
        bool rawAnswer = false;
    };

    /** A successful answer: its status (a 2xx) and its JSON text (none for an empty body). */
    struct ClientAnswer {
        int statusCode = 0;
        std::optional<QByteArray> data;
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
    /** As perform(), with the status of the successful answer, for calls that judge the 2xx they get. */
    template <class Client>
    [[nodiscard]] static QCoro::Task<ClientAnswer> performAnswer(std::shared_ptr<Client> client, JSONCall call);

    /**
     * What `sent` answers. Its KVWebServiceClientError goes to `translate`, which throws in its place the
     * error the service's callers read (or the failure itself, for a status it does not know).
     */
    template <class T>
    [[nodiscard]] static QCoro::Task<T> translatingFailure(
        QCoro::Task<T> sent, void (*translate)(const KVWebServiceClientError &));

private:
    friend class KVWebClientHost;
    [[nodiscard]] static QCoro::Task<ClientAnswer> performOn(std::shared_ptr<KVWebServiceClient> client,
        std::function<std::shared_ptr<KVWebServiceClient>()> fresh, JSONCall call);
    [[nodiscard]] static QCoro::Task<std::optional<QByteArray>> dataOf(QCoro::Task<ClientAnswer> answer);
    [[nodiscard]] QCoro::Task<ClientAnswer> sendOnce(JSONCall call) const;

    QPointer<KVWebClientHost> m_host;
    KVWebServiceContext m_context;
    QString m_baseURL;
};

template <class Client>
QCoro::Task<std::optional<QByteArray>> KVWebServiceClient::perform(std::shared_ptr<Client> client, JSONCall call)
{
    return dataOf(performAnswer(std::move(client), std::move(call)));
}

template <class Client>
QCoro::Task<KVWebServiceClient::ClientAnswer> KVWebServiceClient::performAnswer(
    std::shared_ptr<Client> client, JSONCall call)
{
    QPointer<KVWebClientHost> host = client->m_host;
    auto fresh = [host]() -> std::shared_ptr<KVWebServiceClient> {
        if (!host)
            return nullptr;
        return host->template sharedClient<Client>();
    };
    return performOn(std::move(client), std::move(fresh), std::move(call));
}

template <class T>
QCoro::Task<T> KVWebServiceClient::translatingFailure(
    QCoro::Task<T> sent, void (*translate)(const KVWebServiceClientError &))
{
    // The failure is taken out of the handler first: the translation throws, and nothing is thrown
    // from inside a coroutine's handler.
    std::optional<KVWebServiceClientError> failure;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(sent);
            co_return;
        } else {
            co_return co_await std::move(sent);
        }
    } catch (const KVWebServiceClientError &e) {
        failure = e;
    }
    translate(*failure);
    throw *failure;
}

} // namespace kv
