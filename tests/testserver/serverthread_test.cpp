#include "testserver/serverthread.h"
#include "testserver/testserver.h"

#include <gtest/gtest.h>

#include <QTcpSocket>

#include <stdexcept>

using namespace kv::testserver;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

/** A client that blocks its thread, as the code under test sometimes does. */
QByteArray blockingGet(quint16 port, const QByteArray &path, const QByteArray &extraHeaders = {})
{
    QTcpSocket socket;
    socket.connectToHost(u"127.0.0.1"_s, port);
    if (!socket.waitForConnected(5000))
        return {};
    socket.write("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + extraHeaders + "\r\n");
    QByteArray answer;
    while (socket.waitForReadyRead(5000))
        answer += socket.readAll();
    return answer + socket.readAll();
}

TEST(ServerThread, ServesWhileTheCallingThreadBlocks)
{
    ServerThread thread;
    ASSERT_TRUE(thread.start([](TestServer &server) {
        server.addRoute(Method::Get, u"/ping"_s, [](const Request &) { return Response::text(u"pong"_s); });
    })) << qPrintable(thread.errorString());
    TestServer *server = thread.server();
    ASSERT_NE(server, nullptr);

    // Routes and tokens may be changed from here while the server runs on its own thread.
    server->addRoute(
        Method::Get, u"/me"_s, [](const Request &r) { return Response::text(r.user); }, TestServer::Access::Protected);
    const QString token = server->tokens().issueToken(u"ann"_s, 1h);

    const QByteArray pong = blockingGet(server->port(), "/ping");
    EXPECT_TRUE(pong.startsWith("HTTP/1.1 200 OK\r\n")) << pong.constData();
    EXPECT_TRUE(pong.endsWith("\r\n\r\npong")) << pong.constData();
    EXPECT_TRUE(blockingGet(server->port(), "/me").startsWith("HTTP/1.1 401 "));
    EXPECT_TRUE(
        blockingGet(server->port(), "/me", "Authorization: " + token.toLatin1() + "\r\n").endsWith("\r\n\r\nann"));

    EXPECT_TRUE(server->waitForRequests(3, 5s)); // blocks here; the server records on its thread
    const QList<Request> requests = server->requests();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests.at(0).path, u"/ping"_s);
    EXPECT_EQ(requests.at(2).header("authorization"), token.toLatin1());
    EXPECT_FALSE(server->waitForRequests(4, 100ms));

    thread.stop();
    EXPECT_EQ(thread.server(), nullptr);
}

TEST(ServerThread, ReportsASetupThatFails)
{
    ServerThread thread;
    EXPECT_FALSE(thread.start([](TestServer &server) { server.addRoute(Method::Get, u"/{broken"_s, {}); }));
    EXPECT_FALSE(thread.errorString().isEmpty());
    EXPECT_EQ(thread.server(), nullptr);
}

} // namespace
