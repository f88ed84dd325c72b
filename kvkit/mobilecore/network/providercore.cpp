#include "mobilecore/network/providercore.h"

#include "dto/coding/json.h"
#include "mobilecore/network/httpsession.h"

#include <QCoreApplication>
#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>

#include <coroutine>

namespace kv {

struct ProviderCore::Inflight {
    // Touched only on the manager's thread.
    QHash<QByteArray, std::vector<Completion>> waiting;
};

namespace {

RequestLayerError toRequestLayerError(std::exception_ptr error)
{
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
    QByteArray key = httpMethodName(request.method) + ' ' + request.url.toEncoded() + '\n';
    if (request.headers) {
        for (auto it = request.headers->cbegin(); it != request.headers->cend(); ++it)
            key += it.key().toUtf8() + ':' + it.value().toUtf8() + '\n';
    }
    key += '\n';
    key += request.body;
    return key;
}

// Statuses Qt reports as errors although a complete HTTP answer arrived.
bool isHttpStatusError(QNetworkReply::NetworkError error)
{
    const int code = int(error);
    return (code >= 201 && code <= 299) || error == QNetworkReply::ProtocolInvalidOperationError
        || (code >= 401 && code <= 499);
}

// Qt's error texts may quote the URL, and some paths carry credentials.
QString scrubUrl(QString message, const QUrl &url)
{
    const QString shortForm = url.toString(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveUserInfo);
    for (const QString &form : {url.toString(), url.toString(QUrl::FullyEncoded), url.toDisplayString()})
        if (!form.isEmpty())
            message.replace(form, shortForm);
    return message;
}

} // namespace

// The awaiters live in the coroutines' frames, so they stay outside the anonymous namespace.

/** Resumes the coroutine on the thread of `target`, unless it already runs there. */
class ResumeOnThreadOf {
public:
    explicit ResumeOnThreadOf(QObject *target) : m_target(target) {}
    bool await_ready() const noexcept { return !m_target || QThread::currentThread() == m_target->thread(); }
    void await_suspend(std::coroutine_handle<> handle)
    {
        QMetaObject::invokeMethod(
            m_target, [handle] { handle.resume(); }, Qt::QueuedConnection);
    }
    void await_resume() const noexcept {}

private:
    QObject *m_target;
};

/** Sends a call and resumes the awaiting coroutine on its own thread, through that thread's event loop. */
class CallAwaiter {
public:
    CallAwaiter(std::shared_ptr<ProviderCore> core, PreparedCall call)
        : m_core(std::move(core)), m_call(std::move(call))
    {
    }
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        QObject *context = QCoreApplication::instance();
        bool owned = false;
        if (!context || QThread::currentThread() != context->thread()) {
            context = new QObject;
            owned = true;
        }
        m_core->send(std::move(m_call), [this, handle, context, owned](RequestResult result) {
            m_result.emplace(std::move(result));
            QMetaObject::invokeMethod(
                context,
                [handle, context, owned] {
                    if (owned)
                        context->deleteLater();
                    handle.resume();
                },
                Qt::QueuedConnection);
        });
    }
    RequestResult await_resume() { return std::move(*m_result); }

private:
    std::shared_ptr<ProviderCore> m_core;
    PreparedCall m_call;
    std::optional<RequestResult> m_result;
};

std::shared_ptr<ProviderCore> ProviderCore::create(Settings settings)
{
    return std::shared_ptr<ProviderCore>(new ProviderCore(std::move(settings)));
}

ProviderCore::ProviderCore(Settings settings)
    : m_requestClosure(
        settings.requestClosure ? std::move(settings.requestClosure) : RequestClosure(&defaultRequestMapping))
    , m_session(settings.session ? settings.session : HttpSession::defaultManager())
    , m_callbackQueue(settings.callbackQueue)
    , m_hasCallbackQueue(settings.callbackQueue != nullptr)
    , m_plugins(std::move(settings.plugins))
    , m_trackInflights(settings.trackInflights)
    , m_inflight(std::make_unique<Inflight>())
{
}

ProviderCore::~ProviderCore() = default;

void ProviderCore::deliver(std::function<void()> fn) const
{
    QObject *context = m_hasCallbackQueue ? m_callbackQueue.data() : QCoreApplication::instance();
    if (!context)
        return; // the callback queue is gone: there is nobody left to tell
    QMetaObject::invokeMethod(context, std::move(fn), Qt::QueuedConnection);
}

void ProviderCore::send(PreparedCall call, Completion completion)
{
    QNetworkAccessManager *manager = m_session.data();
    if (!manager) {
        completion(RequestLayerError::underlying(
            TransportError(int(QNetworkReply::OperationCanceledError), QStringLiteral("The network session is gone"))));
        return;
    }
    auto start = [self = shared_from_this(), call = std::move(call), completion = std::move(completion)]() mutable {
        // The task runs on by itself; its frame keeps the core alive until the end.
        self->perform(std::move(call), std::move(completion));
    };
    if (QThread::currentThread() == manager->thread())
        start();
    else
        QMetaObject::invokeMethod(manager, std::move(start), Qt::QueuedConnection);
}

QCoro::Task<RequestResult> ProviderCore::result(PreparedCall call)
{
    CallAwaiter awaiter(shared_from_this(), std::move(call));
    auto awaited = co_await awaiter;
    co_return std::move(awaited);
}

QCoro::Task<void> ProviderCore::perform(PreparedCall call, Completion completion)
{
    const auto self = shared_from_this();
    const TargetInfo target = call.target;

    if (call.buildError || !call.endpoint) {
        finish({}, target, toRequestLayerError(call.buildError), completion);
        co_return;
    }

    UrlRequest request;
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
        key = inflightKey(request);
        auto it = m_inflight->waiting.find(key);
        if (it != m_inflight->waiting.end()) {
            it->push_back(std::move(completion));
            co_return;
        }
        m_inflight->waiting.insert(key, {completion});
    }

    for (const auto &plugin : m_plugins) {
        try {
            auto prepared = plugin->prepare(std::move(request), target);
            request = co_await std::move(prepared);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            finish(key, target, toRequestLayerError(failure), completion);
            co_return;
        }
        // A plugin may have finished its work on another thread.
        ResumeOnThreadOf back(m_session.data());
        co_await back;
    }

    for (const auto &plugin : m_plugins)
        plugin->willSend(request, target);

    auto transferred = transfer(std::move(request), call.endpoint->sampleData, call.stub);
    RequestResult result = co_await std::move(transferred);
    finish(key, target, std::move(result), completion);
}

QCoro::Task<RequestResult> ProviderCore::transfer(UrlRequest request, QByteArray sampleData, StubBehavior stub)
{
    if (stub == StubBehavior::immediate)
        co_return Response{200, std::move(sampleData), request.url, {}};

    QNetworkAccessManager *manager = m_session.data();
    if (!manager)
        co_return RequestLayerError::underlying(
            TransportError(int(QNetworkReply::OperationCanceledError), QStringLiteral("The network session is gone")));

    QNetworkRequest networkRequest(request.url);
    if (request.headers) {
        for (auto it = request.headers->cbegin(); it != request.headers->cend(); ++it) {
            // Qt decompresses answers only when it negotiates the encoding itself;
            // a caller's "Accept-Encoding" would leave gzip bodies undecodable.
            if (it.key().compare(QLatin1String("Accept-Encoding"), Qt::CaseInsensitive) == 0)
                continue;
            networkRequest.setRawHeader(it.key().toUtf8(), it.value().toUtf8());
        }
    }

    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(
        manager->sendCustomRequest(networkRequest, httpMethodName(request.method), request.body),
        [](QNetworkReply *r) { r->deleteLater(); });
    co_await reply.get();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = reply->error();
    std::optional<Response> response;
    if (status.isValid()) {
        response.emplace();
        response->statusCode = status.toInt();
        response->data = reply->readAll();
        response->url = reply->url();
        response->headers = reply->rawHeaderPairs();
    }
    if (response && (error == QNetworkReply::NoError || isHttpStatusError(error)))
        co_return std::move(*response);
    co_return RequestLayerError::underlying(
        TransportError(int(error), scrubUrl(reply->errorString(), request.url)), std::move(response));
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
    const auto waiters = m_inflight->waiting.take(inflightKey);
    for (const auto &waiter : waiters)
        waiter(result);
}

} // namespace kv
