// The three executables as processes of their own: what they link, and, inside a D-Bus session with a
// keychain (CTest runs this suite through the session tests' script), the widget, the intents on the
// command line and the bus, and the answer card after the fixture employee signs in, with their pictures
// under screenshots/extensions/.
#include "extensionharness.h"

#include "core/intentanswer.h"
#include "mobilecore/session/qtkeychainbackend.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusPendingCall>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// The paths come from macros the build must define as string literals, because QStringLiteral
// accepts nothing else. Each test starts the built executables through these three constants.
const QString widgetExe = QStringLiteral(KV_WIDGET_EXE);
const QString intentExe = QStringLiteral(KV_INTENT_EXE);
const QString intentUiExe = QStringLiteral(KV_INTENT_UI_EXE);

// The root is KV_BINARY_DIR from the environment, or the current directory when that variable is
// unset. mkpath creates missing parents and succeeds when the folder already exists, so tests may
// call this in any order.
QString extensionScreenshotDir()
{
    const QString dir = qEnvironmentVariable("KV_BINARY_DIR", QDir::currentPath()) + u"/screenshots/extensions"_s;
    QDir().mkpath(dir);
    return dir;
}

// The -1 stands for a process that never started, crashed or was killed. A normal exit on Unix
// reports 0 to 255, so a check for 0, 2 or 3 cannot pass by mistake.
struct ProcessRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs one program to its end and collects its output. Failures come back as exit code -1 instead
// of ending the test, so callers must check exitCode before they trust out or err.
ProcessRun runExtension(const QString &program, const QStringList &arguments, const QByteArray &input = {})
{
    QProcess process;
    // Starting from the test's own environment passes the D-Bus session address on to the child,
    // which it needs to reach the same bus and keychain as the test.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the executables draw their pictures on a machine without a
    // display.
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    // Pictures at twice the size, as a phone draws them.
    env.insert(u"QT_SCALE_FACTOR"_s, u"2"_s);
    // What the processes keep for their life in system libraries (Qt's scene graph after a grab among them).
    env.insert(u"LSAN_OPTIONS"_s,
        u"suppressions="_s + qEnvironmentVariable("KV_SOURCE_DIR")
            + u"/tests/extensions/processes-lsan.supp:print_suppressions=0"_s);
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    if (!process.waitForStarted(30000))
        return {};
    // The default argument is a null QByteArray, so nothing is written for it.
    if (!input.isNull())
        process.write(input);
    // Closing the channel gives the child its end of input, even when nothing was written. A
    // program that reads its answer from standard input up to the end would otherwise wait until
    // the two minutes run out.
    process.closeWriteChannel();
    // The loopback server answers on this thread: wait with its event loop running.
    if (!test::spinUntil([&process] { return process.state() == QProcess::NotRunning; }, std::chrono::minutes(2))) {
        // A process still running after two minutes is killed and reaped here, so it is not left
        // behind. Its exit status is then a crash, which the return below turns into -1.
        process.kill();
        process.waitForFinished();
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
        process.readAllStandardError()};
}

TEST(ExtensionExecutables, LinkNoAppOrSharedKitLibrary)
{
    for (const QString &exe : {widgetExe, intentExe, intentUiExe}) {
        // ldd goes through the same helper, with the executable as its argument, and its listing
        // arrives in out. A shared kit library would appear there as a name with "libkv_" in it.
        const ProcessRun ldd = runExtension(u"ldd"_s, {exe});
        ASSERT_EQ(ldd.exitCode, 0) << exe.toStdString();
        EXPECT_FALSE(ldd.out.contains("libkv_")) << exe.toStdString() << "\n" << ldd.out.toStdString();
        // ldd can exit with 0 while it reports a library it could not resolve, so the exit code
        // alone does not prove that the executable can load.
        EXPECT_FALSE(ldd.out.contains("not found")) << ldd.out.toStdString();
        // The kit is inside: the keychain and the JSON parser come with it.
        EXPECT_TRUE(exe == intentUiExe || ldd.out.contains("libqt6keychain")) << exe.toStdString();
    }
}

TEST(ExtensionExecutables, BadInputGivesAClearErrorAndNoPicture)
{
    const QString picture = QDir::tempPath() + u"/kv-card-bad.png"_s;
    // A picture left by an earlier run would make the checks that no file was written fail, so it
    // is removed first.
    QFile::remove(picture);
    // This JSON names an intent but has no code, so it is rejected as bad input: exit code 2, a
    // message on standard error and no picture.
    const ProcessRun bad = runExtension(intentUiExe, {u"--render"_s, picture}, "{\"intent\":\"upcoming-shift\"}");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(bad.err.contains("intent and a code")) << bad.err.toStdString();
    EXPECT_FALSE(QFile::exists(picture));

    // This input is well formed, but the card does not show a time-off answer with code 2. Exit
    // code 3 keeps that apart from the 2 for bad input, and again no file may appear.
    const ProcessRun declined
        = runExtension(intentUiExe, {u"--render"_s, picture}, R"({"intent":"time-off-request","code":2})");
    EXPECT_EQ(declined.exitCode, 3);
    EXPECT_FALSE(QFile::exists(picture));

    // Bad arguments end with 2 as well: a family the widget does not know, and a plain http
    // address of a remote host given as the server.
    EXPECT_EQ(runExtension(widgetExe, {u"--family"_s, u"huge"_s}).exitCode, 2);
    EXPECT_EQ(runExtension(intentExe, {u"--server"_s, u"http://example.com"_s, u"upcoming-shift"_s}).exitCode, 2);
}

TEST(ExtensionExecutables, TheWidgetTellsItsNameAndWhatItShows)
{
    const ProcessRun help = runExtension(widgetExe, {u"--help"_s});
    ASSERT_EQ(help.exitCode, 0) << help.err.toStdString();
    EXPECT_TRUE(help.out.contains("Upcoming Shifts")) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("Quickly see your next few shifts")) << help.out.toStdString();
}

TEST(ExtensionExecutables, SampleWidgetAndCardsInEveryFamily)
{
    const QString dir = extensionScreenshotDir();
    for (const char *family : {"small", "medium", "large", "accessory"}) {
        const QString picture = dir + u"/widget-sample-"_s + QLatin1String(family) + u".png"_s;
        // No server is passed: the placeholder run draws sample shifts, so this test needs neither
        // a sign-in nor the loopback server.
        const ProcessRun run = runExtension(
            widgetExe, {u"--placeholder"_s, u"--family"_s, QLatin1String(family), u"--render"_s, picture});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_FALSE(QImage(picture).isNull()) << family;
    }

    // The card's sizes: 150 without coworkers, 472 for two coworkers and three employees off.
    KVUpcomingShiftIntentResponse crew
        = KVUpcomingShiftIntentResponse::success(u"9:00 AM"_s, u"5:00 PM"_s, u"Cook"_s, u"2 hrs 15 mins"_s);
    crew.location = u"Kitchen"_s;
    crew.workingThisShift
        = std::vector<KVWorkingShiftInfo>{{u"workingShiftInfo"_s, u"Working Shift Info"_s, {}, {}, u"Bea Ortiz"_s, 83,
                                              u"8:00 AM"_s, u"2:00 PM"_s, u"Front"_s, u"Cashier"_s},
            {u"workingShiftInfo"_s, u"Working Shift Info"_s, {}, {}, u"Carl Dunn"_s, 84, u"11:00 AM"_s, u"4:00 PM"_s,
                u"Kitchen"_s, u"Cook"_s}};
    crew.nonWorkingThisShift = std::vector<KVNonWorkingEmployee>{
        {u"nonWorkingThisShift"_s, u"Non Working this Shift"_s, {}, u"Dana Fox"_s, 81},
        {u"nonWorkingThisShift"_s, u"Non Working this Shift"_s, {}, u"Eli Park"_s, 85},
        {u"nonWorkingThisShift"_s, u"Non Working this Shift"_s, {}, u"Fay Lim"_s, 86}};
    // The height is the card's own, before the picture's border and scale are added.
    struct CardCase {
        const char *name;
        IntentAnswer answer;
        int height;
    };
    const CardCase cards[]
        = {{"card-crew", crew, 472}, {"card-no-shifts", KVUpcomingShiftIntentResponse(100, std::nullopt), 150},
            {"card-log-in", KVUpcomingShiftIntentResponse(101, std::nullopt), 150},
            {"card-failure", KVUpcomingShiftIntentResponse(5, std::nullopt), 150}};
    for (const CardCase &c : cards) {
        const QString picture = dir + u'/' + QLatin1String(c.name) + u".png"_s;
        // The answer travels as it does between the real programs: encoded to JSON here and read
        // by the card executable from its standard input.
        const ProcessRun run = runExtension(intentUiExe, {u"--render"_s, picture}, encodeIntentAnswer(c.answer));
        ASSERT_EQ(run.exitCode, 0) << c.name << run.err.toStdString();
        const QImage image(picture);
        ASSERT_FALSE(image.isNull()) << c.name;
        // The picture is 24 taller than the card, and QT_SCALE_FACTOR from runExtension doubles
        // the sum. The crew card gives 2 * (472 + 24) = 992 pixels, the others 2 * (150 + 24) =
        // 348.
        EXPECT_EQ(image.height(), 2 * (c.height + 24)) << c.name; // drawn at twice the size
    }
}

class ExtensionProcesses : public testing::Test {
protected:
    void SetUp() override
    {
        // The app's side signs in with the platform keychain, which the executables read too.
        appKeychain = std::make_shared<KeychainGateway>(std::make_shared<QtKeychainBackend>());
        appSession = std::make_shared<AuthCacheLayer>(
            std::make_shared<AuthCacheService>(h.network), appKeychain, h.network, h.sharedData);
        server = h.server.baseUrl().toString();
        // The address is handed to the executables without a trailing slash.
        if (server.endsWith(u'/'))
            server.chop(1);
    }

    // Signs in through appSession, so that the session lands in the platform keychain where the
    // executables look. h.signIn() goes through the harness's own login instead and is not used
    // here.
    void signIn()
    {
        const test::LoginOutcome outcome = h.awaitLogin([this](AuthCacheLayer::LoginCompletion done) {
            appSession->authorize(u"ann.ng"_s, u"Harbour-42"_s, 4021, std::move(done));
        });
        ASSERT_TRUE(outcome.success);
    }

    // Members are destroyed in reverse order, so h must stay first: appSession is built on its
    // network and shared data and has to go before them.
    test::ExtensionHarness h;
    std::shared_ptr<KeychainGateway> appKeychain;
    std::shared_ptr<AuthCacheLayer> appSession;
    QString server;
};

TEST_F(ExtensionProcesses, AfterSignInTheWidgetAndTheIntentsShowTheNextShift)
{
    const QString dir = extensionScreenshotDir();
    // Nobody signed in yet.
    const ProcessRun out = runExtension(widgetExe,
        {u"--server"_s, server, u"--family"_s, u"small"_s, u"--render"_s, dir + u"/widget-logged-out.png"_s});
    ASSERT_EQ(out.exitCode, 0) << out.err.toStdString();
    const ProcessRun noSession = runExtension(intentExe, {u"--server"_s, server, u"--json"_s, u"upcoming-shift"_s});
    ASSERT_EQ(noSession.exitCode, 0) << noSession.err.toStdString();
    EXPECT_EQ(noSession.out.trimmed(), R"({"code":101,"intent":"upcoming-shift"})");

    signIn();
    for (const char *family : {"small", "medium", "large", "accessory"}) {
        const QString picture = dir + u"/widget-signed-in-"_s + QLatin1String(family) + u".png"_s;
        const ProcessRun run = runExtension(
            widgetExe, {u"--server"_s, server, u"--family"_s, QLatin1String(family), u"--render"_s, picture});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_FALSE(QImage(picture).isNull());
    }
    // Each family ran in a process of its own and had to fetch the shifts itself, so four runs
    // make at least four requests. It is a lower bound, as a run may ask more than once.
    EXPECT_GE(h.requestsTo(u"/kv/rest/shifts/posted"_s), 4);

    const ProcessRun next = runExtension(intentExe, {u"--server"_s, server, u"--json"_s, u"upcoming-shift"_s});
    ASSERT_EQ(next.exitCode, 0) << next.err.toStdString();
    const auto answer = decodeIntentAnswer(next.out);
    ASSERT_TRUE(answer) << next.out.toStdString();
    const auto &shift = std::get<KVUpcomingShiftIntentResponse>(*answer);
    EXPECT_EQ(shift.code(), intentcode::success);
    EXPECT_TRUE(shift.shiftStart && shift.shiftEnd);

    // The bytes the intent printed go to the card unchanged, which checks that both executables
    // agree on the format.
    const ProcessRun card = runExtension(intentUiExe, {u"--render"_s, dir + u"/card-signed-in.png"_s}, next.out);
    EXPECT_EQ(card.exitCode, 0) << card.err.toStdString();

    // Signing in does not change this answer: time off still gives 101, while the shift intent
    // above now succeeds.
    const ProcessRun timeOff = runExtension(intentExe, {u"--server"_s, server, u"--json"_s, u"time-off-request"_s});
    EXPECT_EQ(timeOff.out.trimmed(), R"({"code":101,"intent":"time-off-request"})");
    EXPECT_EQ(runExtension(intentExe, {u"--server"_s, server, u"book-a-table"_s}).exitCode, 2);

    // The same answers over the session bus, each call with a fresh session.
    QProcess service;
    // Unlike the runs above, this process stays alive while the test talks to it. If an assertion
    // ends the test early, the QProcess destructor kills it.
    service.start(intentExe, {u"--server"_s, server, u"--serve"_s});
    ASSERT_TRUE(service.waitForStarted(30000));
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected());
    // A started process has not necessarily claimed its bus name yet. The calls below need the
    // name, so the test waits for its registration first.
    ASSERT_TRUE(test::spinUntil(
        [&bus] { return bus.interface()->isServiceRegistered(u"com.kelvaro.kelvaro.ShiftQueryIntent"_s).value(); },
        std::chrono::seconds(60)));
    QDBusInterface intents(u"com.kelvaro.kelvaro.ShiftQueryIntent"_s, u"/com/kelvaro/ShiftQueryIntent"_s,
        u"com.kelvaro.ShiftQueryIntent"_s, bus);
    // The limit is in milliseconds and matches the minute that ask waits.
    intents.setTimeout(60000);
    // Asked without blocking: the service's requests need this thread's server.
    const auto ask = [&intents](const QString &intent) {
        QDBusPendingCall pending = intents.asyncCall(u"Handle"_s, intent);
        test::spinUntil([&pending] { return pending.isFinished(); }, std::chrono::minutes(1));
        return QDBusReply<QString>(pending.reply());
    };
    const QDBusReply<QString> viaBus = ask(u"upcoming-shift"_s);
    ASSERT_TRUE(viaBus.isValid()) << viaBus.error().message().toStdString();
    const auto busAnswer = decodeIntentAnswer(viaBus.value().toUtf8());
    ASSERT_TRUE(busAnswer);
    EXPECT_EQ(std::get<KVUpcomingShiftIntentResponse>(*busAnswer).code(), intentcode::success);
    // An unknown intent comes back as a D-Bus error, not as an answer with a failure code, so the
    // reply is invalid.
    const QDBusReply<QString> unknown = ask(u"book-a-table"_s);
    EXPECT_FALSE(unknown.isValid());
    // The service is asked to quit and gets 30 seconds, with the event loop running. After that it
    // is killed, so its bus name is not held beyond the test.
    service.terminate();
    if (!test::spinUntil([&service] { return service.state() == QProcess::NotRunning; }, std::chrono::seconds(30))) {
        service.kill();
        service.waitForFinished();
    }
}

} // namespace
} // namespace kv
