/*
 * Takes HTTP requests from Qt's backend and sees each one through to a record entry and an answer.
 * The backend calls dispatch(), which copies the request into plain data, picks a route, checks
 * the token, records the request and then sends a refusal or runs the handler, on the server's
 * thread or on the read pool. Routes and recorded requests have a mutex each, and dispatch() holds
 * neither while a handler runs. What record() stores and signals is what waitForRequests() waits
 * for.
 */
#include "testserver/testserver.h"

#include "testserver/logging.h"
#include "testserver/responder_p.h"
#include "testserver/routepattern.h"
#include "testserver/tokenregistry.h"

#include <QAbstractHttpServer>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QMutex>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QWaitCondition>

#include <algorithm>
#include <atomic>

using namespace Qt::StringLiterals;

namespace kv::testserver {

Q_LOGGING_CATEGORY(lcTestServer, "kv.testserver")

// The backend and the route table are held by TestServer::Private, so they stay outside the
// anonymous namespace.

/** Qt's low-level server: hands every parsed request to the test server, which always answers. */
class HttpBackend final : public QAbstractHttpServer {
public:
    using Dispatch = std::function<void(const QHttpServerRequest &, QTcpSocket *)>;

    HttpBackend(Dispatch dispatch, QObject *parent) : QAbstractHttpServer(parent), m_dispatch(std::move(dispatch)) {}

protected:
    // Returning true tells Qt that the request is taken, so missingHandler() has nothing to do.
    // The answer may follow after this call has returned.
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        m_dispatch(request, socket);
        return true;
    }

    void missingHandler(const QHttpServerRequest &, QTcpSocket *) override {}

private:
    Dispatch m_dispatch;
};

namespace {

// findRoute() compares this text with methodName() of the routes, so the two spellings must agree.
QByteArray wireMethod(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return QByteArrayLiteral("GET");
    case QHttpServerRequest::Method::Put:
        return QByteArrayLiteral("PUT");
    case QHttpServerRequest::Method::Delete:
        return QByteArrayLiteral("DELETE");
    case QHttpServerRequest::Method::Post:
        return QByteArrayLiteral("POST");
    case QHttpServerRequest::Method::Head:
        return QByteArrayLiteral("HEAD");
    case QHttpServerRequest::Method::Options:
        return QByteArrayLiteral("OPTIONS");
    case QHttpServerRequest::Method::Patch:
        return QByteArrayLiteral("PATCH");
    case QHttpServerRequest::Method::Connect:
        return QByteArrayLiteral("CONNECT");
    case QHttpServerRequest::Method::Trace:
        return QByteArrayLiteral("TRACE");
    default:
        return QByteArrayLiteral("UNKNOWN");
    }
}

Request makeRequest(const QHttpServerRequest &in)
{
    Request request;
    request.method = wireMethod(in.method());
    const QUrl url = in.url();
    request.encodedPath = url.path(QUrl::FullyEncoded).toUtf8();
    request.encodedQuery = url.query(QUrl::FullyEncoded).toUtf8();
    request.segments = RoutePattern::decodedSegments(request.encodedPath);
    request.path = u"/"_s + request.segments.join(u'/');
    request.query = decodeQueryItems(request.encodedQuery, false);
    const auto headers = in.headers();
    for (const auto &[name, value] : headers)
        request.headers.append({name, value});
    request.body = in.body();
    return request;
}

} // namespace

struct Route {
    Method method;
    RoutePattern pattern;
    AsyncHandler handler;
    TestServer::Access access;
    bool serverThreadOnly = false;
};

struct TestServer::Private {
    mutable QMutex routesMutex;
    QList<Route> routes;
    QStringList replacedRoutes;

    mutable QMutex requestsMutex;
    // Wakes threads blocked in waitForRequests(); a wait on the server's own thread relies on the
    // signal of the same name instead.
    QWaitCondition requestRecorded;
    QList<Request> requests;

    TokenRegistry tokens;
    QString errorString;
    quint16 port = 0;
    std::atomic_bool demo{false};
    std::atomic_bool concurrentReads{false};
    /** GET patterns kept on the server's thread; read under routesMutex. */
    QList<RoutePattern> serverThreadGets;
    QThreadPool readPool;
    // Owned as a child so it follows the server to another thread; deleted first in ~TestServer.
    HttpBackend *backend = nullptr;

    void dispatch(TestServer *server, const QHttpServerRequest &in, QTcpSocket *socket);
    std::optional<Route> findRoute(Request &request) const;
    void record(TestServer *server, const Request &request);
    static void runHandler(const AsyncHandler &handler, const Request &request, const Responder &responder);
};

std::optional<Route> TestServer::Private::findRoute(Request &request) const
{
    QMutexLocker lock(&routesMutex);
    const Route *best = nullptr;
    QHash<QString, QString> bestParams;
    for (const Route &route : routes) {
        // A path registered only for another method finds no route here, so it ends as 404, not
        // 405.
        if (methodName(route.method) != request.method)
            continue;
        auto params = route.pattern.match(request.segments);
        // The more specific match wins whatever the order of registration; if neither is more
        // specific, the earlier one stays. For "/offers/new", a route with the exact segment "new"
        // displaces a placeholder match found first.
        if (params && (!best || route.pattern.isMoreSpecificThan(best->pattern))) {
            best = &route;
            bestParams = std::move(*params);
        }
    }
    if (!best)
        return std::nullopt;
    request.params = std::move(bestParams);
    // Copied while the lock is held, since `best` points into a list that addAsyncRoute() may
    // change. The handler can then run without the lock, even if its route is replaced meanwhile.
    return *best;
}

void TestServer::Private::record(TestServer *server, const Request &request)
{
    {
        QMutexLocker lock(&requestsMutex);
        requests.append(request);
        requestRecorded.wakeAll();
    }
    // Emitted after the lock is released: directly connected slots, such as the one in
    // waitForRequests(), call requestCount(), which takes the same non-recursive mutex.
    Q_EMIT server->requestRecorded();
}

void TestServer::Private::dispatch(TestServer *server, const QHttpServerRequest &in, QTcpSocket *socket)
{
    Request request = makeRequest(in);
    const std::optional<Route> route = findRoute(request);

    // Decided here but sent only after record(), so refused requests appear in the record too, and
    // an accepted one is stored with its user.
    std::optional<Response> refusal;
    if (!route) {
        refusal = Response::error(
            404, u"NOT_FOUND"_s, u"No route for "_s + QString::fromLatin1(request.method) + u" "_s + request.path);
    } else if (route->access == Access::Protected) {
        const QByteArray authorization = request.header("Authorization");
        // The whole header value is the key: for an issued token "abc", the value "Bearer abc" is
        // unknown and gives TOKEN_INVALID. An empty header is looked up too, but the first branch
        // below answers it whatever the result.
        const TokenRegistry::Check check = tokens.check(QString::fromLatin1(authorization));
        if (authorization.isEmpty())
            refusal = Response::error(401, u"AUTHORIZATION_MISSING"_s, u"The request has no access token"_s);
        else if (check.status == TokenRegistry::Status::Expired)
            refusal = Response::error(401, u"TOKEN_EXPIRED"_s, u"The access token has expired"_s);
        else if (check.status != TokenRegistry::Status::Valid)
            refusal = Response::error(401, u"TOKEN_INVALID"_s, u"The access token is not valid"_s);
        else
            request.user = check.user;
    }

    // Recorded before any answer leaves, so a client that has its answer also finds its request here.
    record(server, request);

    // Built while `request` is still intact, as it may be moved into the pool task below. The
    // header is lowercased first, so "Close" counts and "keep-alive" does not.
    detail::ResponderConnection::Info info{
        request.method, request.path, request.header("Connection").toLower().contains("close"), demo.load()};
    Responder responder(std::make_shared<detail::ResponderConnection>(socket, server->thread(), std::move(info)));
    // A missing route has set a refusal, so past this block `route` holds a value.
    if (refusal) {
        responder.send(*refusal);
        return;
    }
    if (concurrentReads.load() && route->method == Method::Get && !route->serverThreadOnly) {
        // The task owns its handler, request and responder, since dispatch() may return, ending
        // its locals, before the task has run.
        readPool.start([handler = route->handler, request = std::move(request), responder = std::move(responder)] {
            runHandler(handler, request, responder);
        });
        return;
    }
    runHandler(route->handler, request, responder);
}

// Turns an exception into an error answer instead of letting it escape into Qt's event loop or a
// pool thread. This covers only what is thrown before the handler returns, not work it has put off
// until later.
void TestServer::Private::runHandler(const AsyncHandler &handler, const Request &request, const Responder &responder)
{
    try {
        handler(request, responder);
    } catch (const std::exception &e) {
        responder.send(handlerFailure(e.what()));
    } catch (...) {
        responder.send(handlerFailure(nullptr));
    }
}

TestServer::TestServer(QObject *parent) : QObject(parent), d(std::make_unique<Private>())
{
    d->backend = new HttpBackend(
        [this](const QHttpServerRequest &request, QTcpSocket *socket) { d->dispatch(this, request, socket); }, this);
}

TestServer::~TestServer()
{
    // Running reads finish, then connections and pending answers go, before the state they use.
    d->readPool.waitForDone();
    // As a child, the backend would otherwise be deleted in ~QObject, after `d` is gone, while its
    // callback still goes through `d`.
    delete d->backend;
    d->backend = nullptr;
}

bool TestServer::listen(quint16 port)
{
    // The port doubles as the "listening" flag. It stays 0 after a failed attempt, so listen() can
    // be tried again; a second call after a success leaves the running server as it is.
    if (d->port != 0) {
        d->errorString = u"The test server is already listening"_s;
        return false;
    }
    auto tcpServer = std::make_unique<QTcpServer>();
    if (!tcpServer->listen(QHostAddress::LocalHost, port)) {
        d->errorString = tcpServer->errorString();
        return false;
    }
    d->port = tcpServer->serverPort();
    d->errorString.clear();
    d->backend->bind(tcpServer.release());
    return true;
}

QString TestServer::errorString() const
{
    return d->errorString;
}

quint16 TestServer::port() const
{
    return d->port;
}

QUrl TestServer::baseUrl() const
{
    return QUrl(u"http://127.0.0.1:"_s + QString::number(d->port));
}

QUrl TestServer::url(const QString &pathAndQuery) const
{
    const QString separator = pathAndQuery.startsWith(u'/') ? QString() : u"/"_s;
    return QUrl(baseUrl().toString() + separator + pathAndQuery);
}

void TestServer::addRoute(Method method, const QString &pattern, Handler handler, Access access)
{
    addAsyncRoute(
        method, pattern,
        [handler = std::move(handler)](
            const Request &request, Responder responder) { responder.send(callHandler(handler, request)); },
        access);
}

void TestServer::addAsyncRoute(Method method, const QString &pattern, AsyncHandler handler, Access access)
{
    // The pattern is parsed before the lock is taken and the table changes, so a malformed one
    // that throws leaves the routes as they were.
    Route route{method, RoutePattern(pattern), std::move(handler), access};
    QMutexLocker lock(&d->routesMutex);
    if (method == Method::Get) {
        // Worked out afresh from the kept patterns, so replacing a GET route does not lose an
        // earlier keepOnServerThread().
        route.serverThreadOnly = std::any_of(d->serverThreadGets.cbegin(), d->serverThreadGets.cend(),
            [&](const RoutePattern &kept) { return kept.hasSameShape(route.pattern); });
    }
    for (Route &existing : d->routes) {
        if (existing.method == method && existing.pattern.hasSameShape(route.pattern)) {
            // The text has to be read before `route` is moved from on the next line. Replacing in
            // place keeps the list at one route per method and shape.
            d->replacedRoutes.append(QString::fromLatin1(methodName(method)) + u' ' + route.pattern.text());
            existing = std::move(route);
            return;
        }
    }
    d->routes.append(std::move(route));
}

void TestServer::addFixtureRoute(Method method, const QString &pattern, const QString &fixtureName, Access access)
{
    // The handler keeps just the name; Response::fixture() is called for each request, not at
    // registration.
    addRoute(
        method, pattern, [fixtureName](const Request &) { return Response::fixture(fixtureName); }, access);
}

QStringList TestServer::replacedRoutes() const
{
    const QMutexLocker lock(&d->routesMutex);
    return d->replacedRoutes;
}

TokenRegistry &TestServer::tokens()
{
    return d->tokens;
}

QList<Request> TestServer::requests() const
{
    QMutexLocker lock(&d->requestsMutex);
    return d->requests;
}

std::optional<Request> TestServer::lastRequest() const
{
    QMutexLocker lock(&d->requestsMutex);
    if (d->requests.isEmpty())
        return std::nullopt;
    return d->requests.constLast();
}

qsizetype TestServer::requestCount() const
{
    QMutexLocker lock(&d->requestsMutex);
    return d->requests.size();
}

void TestServer::clearRequests()
{
    // waitForRequests() counts what is in the list now, so after this a wait for 1 needs a new
    // request.
    QMutexLocker lock(&d->requestsMutex);
    d->requests.clear();
}

bool TestServer::waitForRequests(qsizetype count, std::chrono::milliseconds timeout)
{
    const QDeadlineTimer deadline(timeout);
    if (QThread::currentThread() != thread()) {
        QMutexLocker lock(&d->requestsMutex);
        // wait() gives up the mutex while blocked and holds it again on return. A wake-up may not
        // mean enough requests: with `count` 3, the loop waits again at sizes 1 and 2, against the
        // same deadline.
        while (d->requests.size() < count) {
            if (!d->requestRecorded.wait(&d->requestsMutex, deadline))
                return d->requests.size() >= count;
        }
        return true;
    }
    // On the server's own thread the requests arrive through this thread's event loop: run it.
    if (requestCount() >= count)
        return true;
    // No request can slip in between the check above and the connection below, because requests
    // are recorded on this thread, once exec() processes events.
    QEventLoop loop;
    // With `loop` as the context object, the connection ends with it, so a later signal cannot
    // reach a destroyed loop.
    connect(this, &TestServer::requestRecorded, &loop, [this, count, &loop] {
        if (requestCount() >= count)
            loop.quit();
    });
    QTimer::singleShot(
        std::chrono::milliseconds(std::max<qint64>(0, deadline.remainingTime())), &loop, &QEventLoop::quit);
    loop.exec();
    return requestCount() >= count;
}

void TestServer::setDemoMode(bool demo)
{
    d->demo = demo;
}

bool TestServer::isDemoMode() const
{
    return d->demo.load();
}

void TestServer::setConcurrentReads(bool on)
{
    d->concurrentReads = on;
}

bool TestServer::hasConcurrentReads() const
{
    return d->concurrentReads.load();
}

void TestServer::keepOnServerThread(const QString &pattern)
{
    RoutePattern kept(pattern);
    QMutexLocker lock(&d->routesMutex);
    // Covers routes already in the table; the pattern is also stored below for addAsyncRoute() to
    // consult, so this may be called before or after the route is added.
    for (Route &route : d->routes) {
        if (route.method == Method::Get && route.pattern.hasSameShape(kept))
            route.serverThreadOnly = true;
    }
    d->serverThreadGets.append(std::move(kept));
}

} // namespace kv::testserver
