/*
 * Runs the calls of the shared clients and repeats one when the session was refused. performOn
 * sends through sendOnce, which builds the request, waits for HttpRoad and turns a bad status or
 * an unreadable JSON body into KVWebServiceClientError; isBadAuth then judges that failure. When
 * it allows a repeat it has already dropped the client from KVWebClientHost and forced a token
 * refresh, so performOn must ask for a new client only after that. The host's map of clients and
 * its counter are shared by all its clients.
 */
#include "services/kvwebserviceclient.h"

#include "authorization/kvauthorization.h"
#include "dto/coding/json.h"
#include "mobilecore/network/endpoint.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/util/notificationcenter.h"
#include "services/serviceslog.h"

#include <QCoro/QCoroTask>

#include <stdexcept>

namespace kv {

namespace {

bool isJSONContentType(const QByteArray &contentType)
{
    // A missing type passes as JSON. "application/json; charset=utf-8" is cut at the semicolon and
    // passes, "application/problem+json" passes by its ending, "text/html" does not.
    const QByteArray type = contentType.split(';').first().trimmed().toLower();
    return type.isEmpty() || type == "application/json" || type == "text/json" || type == "text/javascript"
        || type.endsWith("+json");
}

// Query text of JSON parameters: each member's value as text, in order.
QueryItems clientQueryItems(const older::JSONValue &parameters)
{
    QueryItems items;
    for (const auto &[key, value] : parameters.toObject().members()) {
        // For {"a":"x","b":true,"c":null} the items are a with x, b with true and c with an empty
        // text. Strings go without quotes; numbers, arrays and objects go as their JSON text.
        QString text;
        if (value.isString())
            text = value.toString();
        else if (value.isBool())
            text = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        else if (!value.isNull())
            text = QString::fromUtf8(value.toJSON());
        items.append({key, text});
    }
    return items;
}

} // namespace

KVWebServiceClientError::KVWebServiceClientError(
    std::optional<RoadResponse> response, QByteArray data, std::exception_ptr underlying, QString message)
    : m_response(std::move(response))
    , m_data(std::move(data))
    , m_underlying(std::move(underlying)) // NOLINT(bugprone-throw-keyword-missing): a stored exception_ptr
    , m_what(message.toUtf8())
{
}

KVWebClientProtocol::~KVWebClientProtocol() = default;

// The address is read once, so a client keeps it for life; a changed server address is taken up
// only by a client made after a reset.
KVWebServiceClient::KVWebServiceClient(KVWebClientHost &host)
    : m_host(&host), m_context(host.context()), m_baseURL(m_context.serverURL ? m_context.serverURL() : QString())
{
}

KVWebServiceClient::~KVWebServiceClient() = default;

bool KVWebServiceClient::isBadAuth(const KVWebServiceClientError &failure) const
{
    KVWebClientHost *host = m_host.data();
    if (!host)
        return false;
    const std::shared_ptr<AuthCacheLayer> session
        = m_context.authorization ? m_context.authorization->authCache() : std::shared_ptr<AuthCacheLayer>();
    // typeid(*this) names the concrete service class, the same key sharedClient files it under.
    // performOn holds its own pointer to the client, so dropping the entry does not destroy the
    // object this runs on.
    const std::type_index clientClass(typeid(*this));
    if (host->m_badAuthRepeatCount >= 1) {
        if (session)
            session->forceAccessTokenRefresh();
        host->resetClient(clientClass);
        return false;
    }
    // A 401 earns a repeat only with an authenticated session and no authentication in progress;
    // otherwise the failure goes to the caller as it is.
    if (failure.statusCode() == 401 && session && session->authenticated() && !session->isAuthInProgress()) {
        host->resetClient(clientClass);
        ++host->m_badAuthRepeatCount;
        // The repeat waits for the renewed token rather than sending the rejected one again.
        session->forceAccessTokenRefresh();
        return true;
    }
    host->m_badAuthRepeatCount = 0;
    return false;
}

QCoro::Task<std::optional<QByteArray>> KVWebServiceClient::dataOf(QCoro::Task<ClientAnswer> answer)
{
    ClientAnswer done = co_await std::move(answer);
    std::optional<QByteArray> data = std::move(done.data);
    co_return data;
}

QCoro::Task<KVWebServiceClient::ClientAnswer> KVWebServiceClient::performOn(std::shared_ptr<KVWebServiceClient> client,
    std::function<std::shared_ptr<KVWebServiceClient>()> fresh, JSONCall call)
{
    // The failure is carried out of the handler because C++ allows no co_await inside a catch
    // block. Other exception types pass straight to the caller, with no repeat.
    std::optional<KVWebServiceClientError> failure;
    try {
        // The call is copied, not moved, since a repeat needs it whole.
        auto once = client->sendOnce(call);
        ClientAnswer answer = co_await std::move(once);
        co_return answer;
    } catch (const KVWebServiceClientError &e) {
        failure = e;
    }
    if (!client->isBadAuth(*failure))
        throw *failure;

    const std::shared_ptr<KVWebServiceClient> renewed = fresh();
    if (!renewed)
        throw *failure;
    std::optional<KVWebServiceClientError> repeatFailure;
    try {
        auto again = renewed->sendOnce(call);
        ClientAnswer answer = co_await std::move(again);
        co_return answer;
    } catch (const KVWebServiceClientError &e) {
        repeatFailure = e;
    }
    // The counter is raised now, so this forces a refresh and resets the client without a second repeat.
    (void)renewed->isBadAuth(*repeatFailure);
    throw *repeatFailure;
}

QCoro::Task<KVWebServiceClient::ClientAnswer> KVWebServiceClient::sendOnce(JSONCall call) const
{
    const KVWebServiceContext context = m_context;
    const QString base = m_baseURL;
    const HttpHeaders ownHeaders = serviceHeaders();

    RoadRequest request;
    request.method = call.method;
    const bool bodyCarriesParameters = call.method == HttpMethod::post || call.method == HttpMethod::put;
    QUrl url(base + call.path, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        throw KVWebServiceClientError(std::nullopt, {},
            std::make_exception_ptr(std::invalid_argument("no valid address")),
            QStringLiteral("The server address is not valid."));
    if (call.parameters && !bodyCarriesParameters) {
        const QByteArray extra = percentEncodedPairs(clientQueryItems(*call.parameters));
        // A query already in the path stays in front: "employeeId=7" with a parameter a of 1 gives
        // "employeeId=7&a=1". Both halves are already encoded, as StrictMode expects.
        if (!extra.isEmpty())
            url.setQuery(url.hasQuery() ? url.query(QUrl::FullyEncoded) + QLatin1Char('&') + QString::fromLatin1(extra)
                                        : QString::fromLatin1(extra),
                QUrl::StrictMode);
    }
    request.url = url;

    // The session's headers of this moment, not of the moment the client was made.
    std::optional<HttpHeaders> session;
    if (context.authorization) {
        auto pending = context.authorization->olderRoadHeaders();
        session = co_await std::move(pending);
    }
    // Without session headers the request still goes out, unlike a KVWebService call that is not
    // plain, which stops with error 19.
    if (session)
        for (auto it = session->cbegin(); it != session->cend(); ++it)
            setHeaderField(request.headers, it.key(), it.value());
    // A ready-made body wins over the parameters and gets no Content-Type here. Headers are laid
    // on in the order session, JSON type, the service's own, the call's, and a later one replaces
    // a field of the same name.
    if (call.body) {
        request.body = *call.body;
    } else if (bodyCarriesParameters && call.parameters) {
        setHeaderField(request.headers, QStringLiteral("Content-Type"), QStringLiteral("application/json"));
        request.body = call.parameters->toJSON();
    }
    for (auto it = ownHeaders.cbegin(); it != ownHeaders.cend(); ++it)
        setHeaderField(request.headers, it.key(), it.value());
    for (auto it = call.headers.cbegin(); it != call.headers.cend(); ++it)
        setHeaderField(request.headers, it.key(), it.value());

    const HttpRoad road(context.network, context.settings);
    auto sent = road.send(std::move(request));
    RawAnswer answer = co_await std::move(sent);
    const QByteArray data = answer.data.value_or(QByteArray());
    if (answer.error) {
        QString message = QStringLiteral("The request failed.");
        // Rethrowing gives access to the text of the stored exception; the exception itself
        // travels on as the underlying one.
        try {
            std::rethrow_exception(answer.error);
        } catch (const std::exception &e) {
            message = QString::fromUtf8(e.what());
        }
        throw KVWebServiceClientError(answer.response, data, answer.error, message);
    }
    if (!answer.response || !answer.response->isSuccess())
        throw KVWebServiceClientError(answer.response, data, nullptr,
            QStringLiteral("Request failed: status %1").arg(answer.response ? answer.response->statusCode : 0));
    ClientAnswer done;
    done.statusCode = answer.response->statusCode;
    if (call.rawAnswer) {
        done.data = data;
        co_return done;
    }
    // An empty success body, as with status 204, is an answer without data and no failure, so this
    // test comes before the check of the content type.
    if (!call.readsJSON || data.trimmed().isEmpty())
        co_return done;
    if (!isJSONContentType(answer.response->header("Content-Type")))
        throw KVWebServiceClientError(answer.response, data, nullptr, QStringLiteral("The answer is not JSON."));
    try {
        // The document serves as a check and is dropped at once; the caller gets the bytes.
        const json::Document document(data);
    } catch (const json::DecodingError &) {
        throw KVWebServiceClientError(answer.response, data, nullptr, QStringLiteral("The answer is not valid JSON."));
    }
    done.data = data;
    co_return done;
}

KVWebClientHost::KVWebClientHost(KVWebServiceContext context, NotificationCenter *center, QObject *parent)
    : QObject(parent), m_context(std::move(context))
{
    if (center)
        center->observe(QStringLiteral("KVAppDidCleanCachedData"), this,
            [this](const Notification &) { resetClientNotification(); });
}

KVWebClientHost::~KVWebClientHost() = default;

void KVWebClientHost::resetClient(std::type_index clientClass)
{
    // Only the host's pointer goes: a call in progress holds its own and finishes on the old
    // client. A class without a client is no error.
    m_clients.erase(clientClass);
}

void KVWebClientHost::resetClientNotification()
{
    qCDebug(lcServices) << "dropping the shared clients of the older services";
    m_clients.clear();
}

} // namespace kv
