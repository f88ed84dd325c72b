#include "httpclient.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>

using kv::test::HttpClient;
using namespace Qt::StringLiterals;

namespace {

QString serverProgram()
{
    return qEnvironmentVariable("KV_BINARY_DIR") + u"/testserver/kelvaro-testserver"_s;
}

/** Reads the process's output until a full line arrives (or the time runs out). */
QByteArray firstLine(QProcess &process)
{
    QByteArray output;
    const QDeadlineTimer deadline(20000);
    while (!output.contains('\n') && !deadline.hasExpired() && process.state() == QProcess::Running) {
        process.waitForReadyRead(200);
        output += process.readAllStandardOutput();
    }
    return output.left(output.indexOf('\n'));
}

TEST(TestServerProgram, DemoModePrintsItsPortAndServesTheDefaultRoutes)
{
    QProcess process;
    process.start(serverProgram(), {u"--demo"_s, u"--port"_s, u"0"_s});
    ASSERT_TRUE(process.waitForStarted(10000)) << qPrintable(process.errorString());

    const QByteArray line = firstLine(process);
    const QRegularExpressionMatch match
        = QRegularExpression(u"^listening on http://127\\.0\\.0\\.1:(\\d+)$"_s).match(QString::fromUtf8(line));
    ASSERT_TRUE(match.hasMatch()) << line.constData();
    const QString port = match.captured(1);

    HttpClient client;
    const auto result = client.fetch("GET", QUrl(u"http://127.0.0.1:"_s + port + u"/health"_s));
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(process.state(), QProcess::Running); // keeps serving until killed

    process.terminate();
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_TRUE(process.readAllStandardError().contains("GET /health -> 200"));
}

TEST(TestServerProgram, RefusesABadPort)
{
    QProcess process;
    process.start(serverProgram(), {u"--port"_s, u"70000"_s});
    ASSERT_TRUE(process.waitForFinished(20000));
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_TRUE(process.readAllStandardError().contains("--port"));
}

} // namespace
