/*
 * Exercises the per-user link channel from both ends, within one process and across real ones. A
 * listening channel emits signals for what it receives, spies count them, and the senders are the
 * class's own calls, raw sockets or a second run of this same test executable. Environment
 * variables tell such a run which channel names to use, and without them its tests skip
 * themselves. Signals arrive while the event loop runs, so spies are set up before the wait that
 * delivers them. Later tests cover the runtime folder's checks and peers that belong to another
 * user.
 */
#include "shell/deeplinking/applinkchannel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// Carries the channel name from the two-process test to its child. It is unset in an ordinary run,
// which is how the child's test knows to skip itself.
const char *const childChannelVariable = "KV_TEST_LINK_CHANNEL";
// The other user's side of the two-user test: the channel it tries to take, the shared folder it
// listens in, and the file that tells it the test is over.
const char *const strangerPrivateVariable = "KV_TEST_STRANGER_PRIVATE";
const char *const strangerSharedVariable = "KV_TEST_STRANGER_SHARED";
const char *const strangerDoneVariable = "KV_TEST_STRANGER_DONE";
// Serves as both user and group id: setpriv starts the second process under it, and chown gives it
// a folder that must be refused.
constexpr uint strangerUid = 65534;

// A fresh name for each call keeps tests, and test runs going on side by side, from meeting on one
// socket. Id128 is 32 hex digits without braces or dashes, and the first 12 of them are kept.
QString uniqueChannelName()
{
    return u"kelvaro-test-"_s + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

const QUrl approvalLink(u"kelvaro://deeplinking?action_type=TimeOff_Approved&long_action_id=4711"_s);

// Puts the runtime folder where a test wants it, and back.
class RuntimeFolderScope {
public:
    // The earlier value is read in the initializer list, before the body overwrites the variable.
    explicit RuntimeFolderScope(const QString &folder) : m_earlier(qgetenv("XDG_RUNTIME_DIR"))
    {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
    }
    ~RuntimeFolderScope()
    {
        // A null value means the variable was not set at all, so it is removed again instead of
        // being left behind as an empty string.
        if (m_earlier.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", m_earlier);
    }
    // A copy would restore the variable a second time, possibly after another scope had already
    // changed it.
    RuntimeFolderScope(const RuntimeFolderScope &) = delete;
    RuntimeFolderScope &operator=(const RuntimeFolderScope &) = delete;

private:
    QByteArray m_earlier;
};

// Runs in the second process only: a plain start, then the link, the push and the activity, as later starts
// of the app hand them to the first.
TEST(AppLinkChannelSecondProcess, HandsOverItsLinkAndPush)
{
    const QString name = qEnvironmentVariable(childChannelVariable);
    if (name.isEmpty())
        GTEST_SKIP() << "started by the two-process test";
    // The first process is already listening on this name, so opening has to end in handedOver. If
    // it ended in listening, the sends below would reach this object and not the parent.
    AppLinkChannel second(name);
    ASSERT_EQ(second.openOrHandOver(AppLinkChannel::showMessage()), AppLinkChannel::Opening::handedOver)
        << second.errorString().toStdString();
    ASSERT_FALSE(second.isListening());
    ASSERT_TRUE(AppLinkChannel::sendUrl(name, QUrl(u"kelvaro://deepLinking?action_type=Schedule_Modified"_s)));
    ASSERT_TRUE(AppLinkChannel::sendPush(
        name, {{u"action_type"_s, u"New_Message"_s}, {u"long_action_id"_s, 41}, {u"secondary_action_id"_s, u"2"_s}}));
    ASSERT_TRUE(AppLinkChannel::sendActivity(name, u"Open_PTO_Request"_s));
}

// Starts this executable again with a filter for the single test above, then checks that its four
// messages each arrive once.
TEST(AppLinkChannel, ASecondProcessHandsItsLinkToTheRunningOne)
{
    const QString name = uniqueChannelName();
    AppLinkChannel first(name);
    // The first channel must be listening before the child starts, or the child would find nobody
    // and open the channel itself.
    ASSERT_EQ(first.openOrHandOver(AppLinkChannel::showMessage()), AppLinkChannel::Opening::listening);
    QSignalSpy urls(&first, &AppLinkChannel::urlReceived);
    QSignalSpy pushes(&first, &AppLinkChannel::pushReceived);
    QSignalSpy activities(&first, &AppLinkChannel::activityReceived);
    QSignalSpy shows(&first, &AppLinkChannel::showRequested);

    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childChannelVariable), name);
    second.setProcessEnvironment(environment);
    second.setProcessChannelMode(QProcess::ForwardedChannels);
    second.start(QCoreApplication::applicationFilePath(),
        {u"--gtest_filter=AppLinkChannelSecondProcess.HandsOverItsLinkAndPush"_s});
    ASSERT_TRUE(second.waitForStarted(10000));
    // The first channel lives on this thread and needs its event loop to accept and read. A
    // blocking waitForFinished would stop it while the child is still sending, so the wait spins
    // the loop until the child has ended.
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 60000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    // A failed assertion in the child gives a non-zero exit code, but a skipped test exits with 0
    // as well. The message counts below are what prove that the child really sent something.
    EXPECT_EQ(second.exitCode(), 0);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return shows.size() == 1 && urls.size() == 1 && pushes.size() == 1 && activities.size() == 1; }, 5000));
    EXPECT_EQ(activities.first().first().toString(), u"Open_PTO_Request"_s);

    EXPECT_EQ(urls.first().first().toUrl(), QUrl(u"kelvaro://deepLinking?action_type=Schedule_Modified"_s));
    const QVariantMap push = pushes.first().first().toMap();
    EXPECT_EQ(push.value(u"action_type"_s).toString(), u"New_Message"_s);
    // The id went out as the integer 41 and has passed through JSON, so it is read by value and
    // not by its stored type.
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
    QSignalSpy shows(&first, &AppLinkChannel::showRequested);

    // Writes bytes straight to the socket, past the class's own senders, which could not produce
    // malformed input. Each call is a connection of its own, so one that the channel closes does
    // not affect the next.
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
    // Five lines of valid JSON with the wrong shape: an array, a url that is a number, a push that
    // is text, an unknown key, and a show whose value is 1. The last must not count as a show
    // request, which the check for zero shows confirms.
    sendRaw("[1,2]\n{\"url\": 5}\n{\"push\": \"text\"}\n{\"other\": {}}\n{\"show\": 1}\n");
    // Well-formed JSON around a broken URL: the bracket in the host is not closed, so QUrl cannot
    // parse it.
    sendRaw("{\"url\": \"http://[bad\"}\n");
    // The text goes 10 bytes over the limit before its line end comes.
    sendRaw(QByteArray(AppLinkChannel::maxMessageBytes + 10, 'x') + '\n');
    // One write holds two messages. The line end closes the first, and the second is ended by the
    // disconnect alone.
    sendRaw(
        "{\"url\": \"kelvaro://deepLinking?action_type=ToDo_Overdue\"}\n{\"push\": {\"action_type\": \"Overtime\"}}");
    ASSERT_TRUE(QTest::qWaitFor([&] { return urls.size() == 1 && pushes.size() == 1; }, 5000))
        << "a last message without a line end is still read when the sender hangs up";
    // The wait above returns as soon as both counts reach 1. These 50 ms give a wrongly accepted
    // message time to show up before the exact counts are checked.
    QTest::qWait(50);
    EXPECT_EQ(urls.size(), 1);
    EXPECT_EQ(shows.size(), 0);
    EXPECT_EQ(urls.first().first().toUrl(), QUrl(u"kelvaro://deepLinking?action_type=ToDo_Overdue"_s));
    EXPECT_EQ(pushes.first().first().toMap(), (QVariantMap{{u"action_type"_s, u"Overtime"_s}}));

    EXPECT_FALSE(AppLinkChannel::sendUrl(uniqueChannelName(), QUrl(u"kelvaro://x"_s), {200, std::nullopt}))
        << "with nobody listening the link is not handed over";
}

TEST(AppLinkChannel, TheChannelLivesInTheUsersOwnRuntimeFolderNamedByTheUid)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString own = root.filePath(u"own"_s);
    const QString open = root.filePath(u"open"_s);
    const QString file = root.filePath(u"file"_s);
    const QString link = root.filePath(u"link"_s);
    // Access for the owner alone, which is the one arrangement the cases below accept.
    ASSERT_TRUE(QDir().mkdir(own, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ASSERT_TRUE(QDir().mkdir(open,
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup
            | QFile::ExeGroup));
    {
        QFile plain(file);
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    }
    // The link points to the folder that is accepted under its own path, so a refusal can come
    // only from its being a link.
    ASSERT_TRUE(QFile::link(own, link));

    struct FolderCase {
        const char *name;
        QString folder;
        /** Part of the refusal's reason; empty: the folder is taken. */
        QString problem;
    };
    const FolderCase cases[] = {
        {"own folder", own, {}},
        {"open to others", open, u"open to other users"_s},
        {"a file", file, u"not a folder"_s},
        {"a link to a folder", link, u"not a folder"_s},
    };
    // Each pass sets the runtime folder for itself, and the scope puts the earlier value back
    // before the next case.
    for (const FolderCase &c : cases) {
        const RuntimeFolderScope scope(c.folder);
        QString problem;
        const auto name = AppLinkChannel::defaultServerName(&problem);
        if (c.problem.isEmpty()) {
            ASSERT_TRUE(name) << c.name << ": " << problem.toStdString();
            // The name is a full path ending in the user id: for uid 1000 it is the folder
            // followed by /kelvaro-links-1000.
            EXPECT_EQ(*name, own + u"/kelvaro-links-"_s + QString::number(::getuid())) << c.name;
        } else {
            EXPECT_FALSE(name) << c.name;
            EXPECT_TRUE(problem.contains(c.problem)) << c.name << ": " << problem.toStdString();
        }
    }

    // Someone else's folder, where the test can hand one over.
    if (::getuid() == 0) {
        const QString theirs = root.filePath(u"theirs"_s);
        // The mode is the accepted one, so the owner is all that is wrong and the reason must name
        // another user and not open access.
        ASSERT_TRUE(QDir().mkdir(theirs, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), strangerUid, strangerUid), 0);
        const RuntimeFolderScope scope(theirs);
        QString problem;
        EXPECT_FALSE(AppLinkChannel::defaultServerName(&problem));
        EXPECT_TRUE(problem.contains(u"another user"_s)) << problem.toStdString();
    }

    // The socket itself: made in the folder, only for its user.
    const RuntimeFolderScope scope(own);
    const auto name = AppLinkChannel::defaultServerName();
    ASSERT_TRUE(name);
    AppLinkChannel channel(*name);
    ASSERT_TRUE(channel.listen()) << channel.errorString().toStdString();
    // Masks out the owner's bits: a socket with mode 0700 leaves nothing here, while 0755 would
    // leave read and execute for group and others.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(*name) & others, QFile::Permissions()) << std::hex << QFile::permissions(*name);
}

// The peers' user is checked on both ends. A channel told that its user is another one sees this
// process as the stranger, so both refusals show without a second account.
TEST(AppLinkChannel, EachEndRefusesAPeerOfAnotherUser)
{
    // Any id other than the real one will do: a process running as 1000 is compared with 1001.
    const uint stranger = AppLinkChannel::currentUid() + 1;

    // A listener for another user drops this process's link unread.
    const QString theirs = uniqueChannelName();
    AppLinkChannel strict(theirs, stranger);
    ASSERT_TRUE(strict.listen());
    QSignalSpy strictUrls(&strict, &AppLinkChannel::urlReceived);
    {
        QLocalSocket socket;
        socket.connectToServer(theirs);
        ASSERT_TRUE(socket.waitForConnected(3000));
        // urlMessage gives the message without its line end, so the raw sender adds it.
        socket.write(AppLinkChannel::urlMessage(approvalLink) + '\n');
        socket.waitForBytesWritten(3000);
        // The socket does not disconnect by itself, so reaching the unconnected state shows that
        // the listener closed it. The wait also runs the event loop in which the listener accepts
        // the connection and checks the peer.
        ASSERT_TRUE(QTest::qWaitFor([&] { return socket.state() == QLocalSocket::UnconnectedState; }, 5000))
            << "the listener hangs up on a stranger";
    }

    // A sender hands nothing to a listener of another user, and a start does not take its socket over.
    const QString ours = uniqueChannelName();
    AppLinkChannel running(ours);
    ASSERT_TRUE(running.listen());
    QSignalSpy urls(&running, &AppLinkChannel::urlReceived);
    // The second option is the user the listener must belong to. The listener runs as this
    // process's user, so the send gives up and returns false.
    EXPECT_FALSE(AppLinkChannel::sendUrl(ours, approvalLink, {3000, stranger}));
    AppLinkChannel later(ours, stranger);
    // The result has to be unavailable and not listening: a socket held by a live listener of the
    // wrong user must be neither handed the link nor replaced.
    EXPECT_EQ(later.openOrHandOver(AppLinkChannel::urlMessage(approvalLink)), AppLinkChannel::Opening::unavailable);
    EXPECT_TRUE(later.errorString().contains(u"another user"_s)) << later.errorString().toStdString();
    EXPECT_FALSE(later.isListening());

    // Leaves time for a message that should not have gone through, so that the zero counts mean
    // something.
    QTest::qWait(100);
    EXPECT_EQ(strictUrls.size(), 0);
    EXPECT_EQ(urls.size(), 0);
    EXPECT_TRUE(running.isListening()) << "the running instance keeps its channel";
}

// Runs as the other user only (started by the two-user test): tries to take this user's channel, and
// listens in a shared folder under a name a start of the app might be pointed at.
TEST(AppLinkChannelStranger, TriesToTakeTheChannel)
{
    const QString privateName = qEnvironmentVariable(strangerPrivateVariable);
    const QString sharedName = qEnvironmentVariable(strangerSharedVariable);
    const QString done = qEnvironmentVariable(strangerDoneVariable);
    if (privateName.isEmpty())
        GTEST_SKIP() << "started by the two-user test";
    AppLinkChannel taker(privateName);
    // The parent reads these lines from standard output and stops waiting once it sees
    // sharedListen=, so the private result has to be printed first.
    std::printf("privateListen=%d\n", taker.listen() ? 1 : 0);
    AppLinkChannel bait(sharedName);
    std::printf("sharedListen=%d\n", bait.listen() ? 1 : 0);
    // Standard output is a pipe here and therefore buffered. Without the flush the parent would
    // wait for lines that stay in this process, while this process waits for the parent's file.
    std::fflush(stdout);
    int received = 0;
    // Connecting after listen loses nothing, because messages are handled in the event loop, which
    // first runs in the wait below.
    for (AppLinkChannel *channel : {&taker, &bait}) {
        QObject::connect(channel, &AppLinkChannel::urlReceived, [&received] { ++received; });
        QObject::connect(channel, &AppLinkChannel::showRequested, [&received] { ++received; });
    }
    (void)QTest::qWaitFor([&] { return QFile::exists(done); }, 60000);
    std::printf("received=%d\n", received);
    std::fflush(stdout);
}

// Plays both users against each other: the stranger tries this user's private channel and listens
// in a shared folder, then this user starts normally and is pointed at the stranger's socket.
// Control passes through the stranger's printed lines one way and the done file the other.
TEST(AppLinkChannel, AnotherLocalUserCannotTakeTheChannelNorReceiveALink)
{
    const QString setpriv = QStandardPaths::findExecutable(u"setpriv"_s);
    if (::getuid() != 0 || setpriv.isEmpty())
        GTEST_SKIP() << "needs to run as root with setpriv to start a second user";
    // The other user must be able to run this executable from where it was built.
    QTemporaryDir runtime;
    QTemporaryDir shared;
    ASSERT_TRUE(runtime.isValid() && shared.isValid());
    // A QTemporaryDir belongs to its creator alone, so the stranger could not enter it. The bits
    // for others are what apply to the stranger, whose group differs too.
    ASSERT_TRUE(QFile::setPermissions(shared.path(),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::WriteOther
            | QFile::ExeOther));
    const RuntimeFolderScope scope(runtime.path());
    const auto privateName = AppLinkChannel::defaultServerName();
    ASSERT_TRUE(privateName);
    const QString sharedName = shared.filePath(u"kelvaro-links"_s);
    const QString done = shared.filePath(u"done"_s);

    QProcess stranger;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(strangerPrivateVariable), *privateName);
    environment.insert(QString::fromLatin1(strangerSharedVariable), sharedName);
    environment.insert(QString::fromLatin1(strangerDoneVariable), done);
    environment.insert(u"ASAN_OPTIONS"_s, u"detect_leaks=0"_s);
    stranger.setProcessEnvironment(environment);
    // Keeps the result lines on standard output apart from error text, which the skip message
    // below shows separately.
    stranger.setProcessChannelMode(QProcess::SeparateChannels);
    // Changing the ids alone would leave root's supplementary groups in place, so they are cleared
    // too. The bare -- ends setpriv's options, so the filter goes to the test executable.
    stranger.start(setpriv,
        {u"--reuid=%1"_s.arg(strangerUid), u"--regid=%1"_s.arg(strangerUid), u"--clear-groups"_s, u"--"_s,
            QCoreApplication::applicationFilePath(), u"--gtest_filter=AppLinkChannelStranger.TriesToTakeTheChannel"_s});
    ASSERT_TRUE(stranger.waitForStarted(10000));
    QByteArray seen;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Output can arrive in pieces, so it is collected across calls. A stranger that could
            // not be run ends the wait through its process state.
            seen += stranger.readAllStandardOutput();
            return seen.contains("sharedListen=") || stranger.state() == QProcess::NotRunning;
        },
        60000));
    // Without a working listener on the stranger's side the later refusals would prove nothing, so
    // the test is skipped and does not fail.
    if (!seen.contains("sharedListen=1")) {
        stranger.waitForFinished(10000);
        GTEST_SKIP() << "the other user cannot run this executable here: " << seen.toStdString()
                     << stranger.readAllStandardError().toStdString();
    }
    EXPECT_TRUE(seen.contains("privateListen=0")) << "the other user cannot listen in this user's runtime folder";

    // This user's start owns its channel; pointed at the other user's socket, it hands nothing over.
    AppLinkChannel ours(*privateName);
    // The stranger's attempt on this name must have left nothing in the way: the start becomes the
    // listener and does not find a channel to hand over to.
    EXPECT_EQ(ours.openOrHandOver(AppLinkChannel::urlMessage(approvalLink)), AppLinkChannel::Opening::listening)
        << ours.errorString().toStdString();
    // No user is given here, unlike in the test above, so the refusal comes from the default
    // check.
    EXPECT_FALSE(AppLinkChannel::sendUrl(sharedName, approvalLink));
    AppLinkChannel pointedAtTheirs(sharedName);
    EXPECT_EQ(pointedAtTheirs.openOrHandOver(AppLinkChannel::showMessage()), AppLinkChannel::Opening::unavailable);
    EXPECT_TRUE(pointedAtTheirs.errorString().contains(u"another user"_s))
        << pointedAtTheirs.errorString().toStdString();

    {
        // Creating the file ends the stranger's wait. It comes after the last attempt because the
        // stranger prints its count once and then exits.
        QFile mark(done);
        ASSERT_TRUE(mark.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(stranger.waitForFinished(60000));
    seen += stranger.readAllStandardOutput();
    EXPECT_TRUE(seen.contains("received=0")) << seen.toStdString();
}

} // namespace
} // namespace kv
