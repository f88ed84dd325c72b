/*
 * Takes a prepared call through request mapping, plugin preparation, the transfer, plugin
 * processing and delivery, as one coroutine on the network manager's thread. send() moves the work
 * to that thread, and result() wraps send() for callers that await. Each path through perform()
 * ends in finish(), except that of a duplicate, which leaves its completion with the call already
 * under way. Because the in-flight table is used only on that one thread, it needs no lock.
 */
#include "mobilecore/network/providercore.h"

#include "dto/coding/json.h"
#include "mobilecore/async/asyncevent.h"
#include "mobilecore/network/guardedtransfer.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>

#include <stdexcept>

namespace kv {

// Maps a request key to the completions owed its result, the sender's own first. An entry lives
// from just before the plugins prepare the request until finish() takes it.
struct ProviderCore::Inflight {
    // Touched only on the manager's thread.
    QHash<QByteArray, std::vector<Completion>> waiting;
};

namespace {

RequestLayerError toRequestLayerError(std::exception_ptr error)
{
    // Rethrowing is the only way to learn the type behind an exception_ptr. The specific handlers
    // must stand before std::exception, which would otherwise catch them and turn every failure
    // into a mapping error.
    try {
        std::rethrow_exception(error);
    } catch (const RequestLayerError &e) {
        return e;
    } catch (const json::EncodingError &e) {
        return RequestLayerError::encoding(QString::fromUtf8(e.what()));
    } catch (const std::exception &e) {
        return RequestLayerError::requestMapping(QString::fromUtf8(e.what()));
    } catch (...) {
        return RequestLayerError::requestMapping(QStringLiteral("unknown failure"));
    }
}

QByteArray inflightKey(const UrlRequest &request)
{
    // Method, address, headers and body all count, so a GET with the single header A: b and no
    // body gives "GET <address>", "A:b" and an empty line. The key is never empty, which lets
    // finish() read an empty key as "not tracked".
    QByteArray key = httpMethodName(request.method) + ' ' + request.url.toEncoded() + '\n';
    if (request.headers) {
        for (auto it = request.headers->cbegin(); it != request.headers->cend(); ++it)
            key += it.key().toUtf8() + ':' + it.value().toUtf8() + '\n';
    }
    key += '\n';
    key += request.body;
    return key;
}

} // namespace

std::shared_ptr<ProviderCore> ProviderCore::create(Settings settings)
{
    if (!settings.session)
        throw std::invalid_argument("a request provider needs the network manager it is to use");
    // The constructor is private, so std::make_shared cannot reach it. The object must be owned by
    // a shared_ptr from the start, because send() and perform() call shared_from_this().
    return std::shared_ptr<ProviderCore>(new ProviderCore(std::move(settings)));
}

ProviderCore::ProviderCore(Settings settings)
    : m_requestClosure(
        settings.requestClosure ? std::move(settings.requestClosure) : RequestClosure(&defaultRequestMapping))
    , m_session(settings.session)
    , m_callbackQueue(settings.callbackQueue)
    , m_hasCallbackQueue(settings.callbackQueue != nullptr)
    , m_plugins(std::move(settings.plugins))
    , m_trackInflights(settings.trackInflights)
    , m_inflight(std::make_unique<Inflight>())
    , m_nonFatalReporter(std::move(settings.nonFatalReporter))
{
}

// Defined here, where Inflight is complete, as the unique_ptr to it requires.
ProviderCore::~ProviderCore() = default;

ThreadHop ProviderCore::callbackThread() const
{
    // A callback queue that is gone takes nothing: there is nobody left to tell.
    return m_hasCallbackQueue ? toThreadOf(m_callbackQueue.data()) : toMainThread();
}

void ProviderCore::send(PreparedCall call, Completion completion)
{
    QNetworkAccessManager *manager = m_session.data();
    // Without a manager there is no thread to hop to, so the completion runs at once on the
    // caller's thread.
    if (!manager) {
        completion(RequestLayerError::underlying(
            TransportError(int(QNetworkReply::OperationCanceledError), QStringLiteral("The network session is gone"))));
        return;
    }
    auto start = [self = shared_from_this(), call = std::move(call), completion = std::move(completion)]() mutable {
        // The task runs on by itself; its frame keeps the core alive until the end.
        self->perform(std::move(call), std::move(completion));
    };
    // On the manager's own thread the call starts right away, so an early failure or a stubbed
    // answer can reach the completion before send() returns.
    if (QThread::currentThread() == manager->thread())
        start();
    else
        toThreadOf(manager).post(std::move(start));
}

/** The answer of one awaited call, handed from the manager's thread to the awaiting one. */
struct ProviderCallOutcome {
    AsyncEvent done;
    std::optional<RequestResult> result;
};

QCoro::Task<RequestResult> ProviderCore::result(PreparedCall call)
{
    // Shared by this frame and the completion, so whichever finishes last frees it.
    auto outcome = std::make_shared<ProviderCallOutcome>();
    // send() keeps the core alive until the completion has run, on the manager's thread.
    send(std::move(call), [outcome](RequestResult result) {
        // The result must be in place before the event is set, since the awaiting side reads it as
        // soon as it wakes.
        outcome->result.emplace(std::move(result));
        outcome->done.set();
    });
    AsyncEvent &done = outcome->done;
    co_await done;
    co_return std::move(*outcome->result);
}

QCoro::Task<void> ProviderCore::perform(PreparedCall call, Completion completion)
{
    const auto self = shared_from_this();
    const TargetInfo target = call.target;

    if (call.buildError || !call.endpoint) {
        // Nothing is tracked yet, so the empty key sends the error to this completion alone.
        finish({}, target, toRequestLayerError(call.buildError), completion);
        co_return;
    }

    UrlRequest request;
    // Carries the exception out of the handler, so that finish() and the completion run after the
    // handler has ended.
    std::exception_ptr failure;
    try {
        request = m_requestClosure(*call.endpoint);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        finish({}, target, toRequestLayerError(failure), completion);
        co_return;
    }

    QByteArray key;
    if (m_trackInflights) {
        // Taken before the plugins run, so what they add to a request does not keep equal requests
        // apart.
        key = inflightKey(request);
        auto it = m_inflight->waiting.find(key);
        if (it != m_inflight->waiting.end()) {
            // Three equal requests sent together make one transfer and three completions; the two
            // later ones skip the plugins altogether.
            it->push_back(std::move(completion));
            co_return;
        }
        // Entered before the first suspension, so an equal call that starts while a plugin waits
        // finds it. The completion is copied because finish() is also passed the original.
        m_inflight->waiting.insert(key, {completion});
    }

    // In list order, each plugin gets the request as the one before left it.
    for (const auto &plugin : m_plugins) {
        try {
            auto prepared = plugin->prepare(std::move(request), target);
            request = co_await std::move(prepared);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            // One failed plugin ends the call before willSend(), yet every plugin still gets
            // didReceive(), and the key passes the error to all waiters.
            finish(key, target, toRequestLayerError(failure), completion);
            co_return;
        }
        // A plugin may have finished its work on another thread.
        if (QObject *manager = m_session.data())
            co_await toThreadOf(manager);
    }

    for (const auto &plugin : m_plugins)
        plugin->willSend(request, target);

    // Login, token and refresh calls carry credentials: they follow no redirect at all.
    const RedirectRule redirects = target.isAuthentication ? RedirectRule::none : RedirectRule::sameOrigin;
    auto transferred = transfer(std::move(request), call.endpoint->sampleData, call.stub, redirects);
    RequestResult result = co_await std::move(transferred);
    // Each plugin may replace the result the next one sees. The hop back after each keeps finish()
    // on the thread that owns the in-flight table.
    for (const auto &plugin : m_plugins) {
        auto processed = plugin->process(std::move(result), target);
        result = co_await std::move(processed);
        if (QObject *manager = m_session.data())
            co_await toThreadOf(manager);
    }
    finish(key, target, std::move(result), completion);
}

QCoro::Task<RequestResult> ProviderCore::transfer(
    UrlRequest request, QByteArray sampleData, StubBehavior stub, RedirectRule redirects)
{
    // A stubbed call has been through the plugins like any other; only the network is left out.
    if (stub == StubBehavior::immediate)
        co_return Response{200, std::move(sampleData), request.url, {}};

    QNetworkRequest networkRequest(request.url);
    if (request.headers) {
        // The basic headers' "Accept-Encoding" goes out as it is: the transfer decodes the answer itself.
        for (auto it = request.headers->cbegin(); it != request.headers->cend(); ++it)
            networkRequest.setRawHeader(it.key().toUtf8(), it.value().toUtf8());
    }

    auto transferred = guardedTransfer(
        m_session, networkRequest, httpMethodName(request.method), std::move(request.body), redirects);
    TransferResult result = co_await std::move(transferred);
    if (result.error)
        co_return RequestLayerError::underlying(std::move(*result.error), std::move(result.response));
    co_return std::move(*result.response);
}

void ProviderCore::finish(
    const QByteArray &inflightKey, const TargetInfo &target, RequestResult result, const Completion &completion)
{
    for (const auto &plugin : m_plugins)
        plugin->didReceive(result, target);
    if (inflightKey.isEmpty()) {
        completion(std::move(result));
        return;
    }
    // Taking the entry out first means that a waiter which sends the same request again starts a
    // new transfer instead of joining a finished one.
    const auto waiters = m_inflight->waiting.take(inflightKey);
    for (const auto &waiter : waiters)
        waiter(result);
}

} // namespace kv
