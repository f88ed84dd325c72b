#include "shell/deeplinking/applinkchannel.h"

#include <QCoreApplication>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

const char *const childChannelVariable = "KV_TEST_LINK_CHANNEL";

QString uniqueChannelName()
{
    return u"kelvaro-test-"_s + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

// Runs in the second process only: hands the link and the push to the first, as a second start of the app does.
TEST(AppLinkChannelSecondProcess, HandsOverItsLinkAndPush)
{
    const QString name = qEnvironmentVariable(childChannelVariable);
    if (name.isEmpty())
        GTEST_SKIP() << "started by the two-process test";
    AppLinkChannel second(name);
    ASSERT_FALSE(second.listen()) << "the first process holds the channel";
    ASSERT_TRUE(AppLinkChannel::sendUrl(name, QUrl(u"kelvaro://deepLinking?action_type=Schedule_Modified"_s)));
    ASSERT_TRUE(AppLinkChannel::sendPush(
        name, {{u"action_type"_s, u"New_Message"_s}, {u"long_action_id"_s, 41}, {u"secondary_action_id"_s, u"2"_s}}));
    ASSERT_TRUE(AppLinkChannel::sendActivity(name, u"Open_PTO_Request"_s));
}

TEST(AppLinkChannel, ASecondProcessHandsItsLinkToTheRunningOne)
{
    const QString name = uniqueChannelName();
    AppLinkChannel first(name);
    ASSERT_TRUE(first.listen());
    QSignalSpy urls(&first, &AppLinkChannel::urlReceived);
    QSignalSpy pushes(&first, &AppLinkChannel::pushReceived);
    QSignalSpy activities(&first, &AppLinkChannel::activityReceived);

    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childChannelVariable), name);
    second.setProcessEnvironment(environment);
    second.setProcessChannelMode(QProcess::ForwardedChannels);
    second.start(QCoreApplication::applicationFilePath(),
        {u"--gtest_filter=AppLinkChannelSecondProcess.HandsOverItsLinkAndPush"_s});
    ASSERT_TRUE(second.waitForStarted(10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 60000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return urls.size() == 1 && pushes.size() == 1 && activities.size() == 1; }, 5000));
    EXPECT_EQ(activities.first().first().toString(), u"Open_PTO_Request"_s);

    EXPECT_EQ(urls.first().first().toUrl(), QUrl(u"kelvaro://deepLinking?action_type=Schedule_Modified"_s));
    const QVariantMap push = pushes.first().first().toMap();
    EXPECT_EQ(push.value(u"action_type"_s).toString(), u"New_Message"_s);
    EXPECT_EQ(push.value(u"long_action_id"_s).toInt(), 41);
    EXPECT_EQ(push.value(u"secondary_action_id"_s).toString(), u"2"_s);
}

TEST(AppLinkChannel, BadMessagesAreDroppedAndTheChannelKeepsWorking)
{
    const QString name = uniqueChannelName();
    AppLinkChannel first(name);
    ASSERT_TRUE(first.listen());
    QSignalSpy urls(&first, &AppLinkChannel::urlReceived);
    QSignalSpy pushes(&first, &AppLinkChannel::pushReceived);

    const auto sendRaw = [&](const QByteArray &bytes) {
        QLocalSocket socket;
        socket.connectToServer(name);
        ASSERT_TRUE(socket.waitForConnected(3000));
        socket.write(bytes);
        // The channel may hang up on an oversized message before all of it is written.
        socket.waitForBytesWritten(3000);
        socket.disconnectFromServer();
    };
    sendRaw("not json\n");
    sendRaw("[1,2]\n{\"url\": 5}\n{\"push\": \"text\"}\n{\"other\": {}}\n");
    sendRaw("{\"url\": \"http://[bad\"}\n");
    sendRaw(QByteArray(AppLinkChannel::maxMessageBytes + 10, 'x') + '\n');
    sendRaw(
        "{\"url\": \"kelvaro://deepLinking?action_type=ToDo_Overdue\"}\n{\"push\": {\"action_type\": \"Overtime\"}}");
    ASSERT_TRUE(QTest::qWaitFor([&] { return urls.size() == 1 && pushes.size() == 1; }, 5000))
        << "a last message without a line end is still read when the sender hangs up";
    QTest::qWait(50);
    EXPECT_EQ(urls.size(), 1);
    EXPECT_EQ(urls.first().first().toUrl(), QUrl(u"kelvaro://deepLinking?action_type=ToDo_Overdue"_s));
    EXPECT_EQ(pushes.first().first().toMap(), (QVariantMap{{u"action_type"_s, u"Overtime"_s}}));

    EXPECT_FALSE(AppLinkChannel::sendUrl(uniqueChannelName(), QUrl(u"kelvaro://x"_s), 200))
        << "with nobody listening the link is not handed over";
}

} // namespace
} // namespace kv
