// The crash log of the known navigation-bar failure, through the whole app against the demo store: with the
// settings module open, the log pictures the window's screens and lists every navigation stack on screen.
#include "demoappscreentest.h"

#include "shell/analytics/crashreporting.h"
#include "shell/launch/shellservices.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// These ids go to `openFromSideMenu`, which taps the row named after the id (15 gives
// `sideMenuRow_15`) and waits until the menu reports the same id as selected.
constexpr int settingsModule = 15;
constexpr int crashLogScheduleModule = 42;

// The tests drive the running app and then read the report file back from disk, so they check what
// was stored rather than what was passed to the client.
class CrashLogRoad : public test::DemoAppScreenTest {
protected:
    // The tag is joined with the layout's name, so the phone and tablet runs start the app under
    // different tags. A fatal failure in here keeps the test body from running.
    void SetUp() override { startApp(u"crashlog"_s, false); }

    // The crash-report client's entries of one type, as it keeps them.
    [[nodiscard]] static QList<QJsonObject> crashEntries(const QString &type)
    {
        QFile file(
            QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(u"crashreports.jsonl"_s));
        QList<QJsonObject> entries;
        // A file that can't be opened reads as no entries, which lets a caller poll before the
        // first report is written.
        if (!file.open(QIODevice::ReadOnly))
            return entries;
        // The file holds one JSON object per line. The empty piece after a final newline, or a
        // line that does not parse, becomes an empty object and matches no type.
        for (const QByteArray &row : file.readAll().split('\n')) {
            const QJsonObject entry = QJsonDocument::fromJson(row).object();
            if (entry.value(u"type"_s) == type)
                entries << entry;
        }
        return entries;
    }

    // The crash log's lines as the crash-report client keeps them.
    [[nodiscard]] static QStringList crashLogLines()
    {
        QStringList lines;
        const QList<QJsonObject> entries = crashEntries(u"log"_s);
        // File order is kept, because the first test splits the log by position.
        for (const QJsonObject &entry : entries)
            lines << entry.value(u"line"_s).toString();
        return lines;
    }
};

TEST_P(CrashLogRoad, TheLogPicturesTheOpenScreensAndEveryStack)
{
    ASSERT_TRUE(signIn()) << graph->alertPresenter().message().toStdString();
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(settingsModule));
    ASSERT_TRUE(shows(u"settingsPrimaryStack"_s));
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    // The exception is handed to the handler, not thrown, so the test goes on. The file is read
    // right afterwards without waiting, so the handler must have written the log by the time it
    // returns.
    graph->shellServices().crashReporting().handleUncaughtException({u"NSInternalInconsistencyException"_s,
        u"Layout requested for visible navigation bar, <UINavigationBar: 0x7fa1c2d0>"_s, {u"0 kelvaro"_s}});

    const QStringList lines = crashLogLines();
    const qsizetype census = lines.indexOf(u"=== All Navigation Controllers in App ==="_s);
    ASSERT_GT(census, 0) << lines.join(u'\n').toStdString();
    const QStringList hierarchy = lines.mid(0, census);
    const QStringList stacks = lines.mid(census + 1);

    EXPECT_TRUE(std::ranges::any_of(hierarchy, [](const QString &l) { return l.startsWith(u"VC[0]: "_s); }))
        << "the window's content heads the hierarchy\n"
        << lines.join(u'\n').toStdString();
    EXPECT_TRUE(std::ranges::any_of(hierarchy,
        [](const QString &l) {
            return l.contains(u"]: NavigationStackView (0x"_s) && l.contains(u" | Stack Count: 1"_s);
        }))
        << "the settings menu's stack is in the hierarchy\n"
        << lines.join(u'\n').toStdString();
    const auto navControllers
        = std::ranges::count_if(stacks, [](const QString &l) { return l.startsWith(u"NavController["_s); });
    EXPECT_GE(navControllers, 2) << "the app's scenes and the settings menu each have a stack";
    EXPECT_TRUE(std::ranges::any_of(stacks, [](const QString &l) {
        return l.startsWith(u"NavController["_s) && l.contains(u"]: NavigationStackView (0x"_s)
            && l.contains(u" | Stack: [0:"_s);
    })) << lines.join(u'\n').toStdString();
    // `constLast` must not be called on an empty list.
    ASSERT_FALSE(stacks.isEmpty());
    // The total has to be the very last line and agree with the lines counted above: two
    // `NavController[` lines need a total of 2.
    EXPECT_EQ(stacks.constLast(), u"Total Navigation Controllers Found: "_s + QString::number(navControllers));
}

// An answer of the server that does not read as its records is reported to the crash-report client, with the
// request's path and server address; the user's screen goes on.
TEST_P(CrashLogRoad, AnAnswerThatDoesNotDecodeIsReportedWithItsPathAndServer)
{
    // The route is set before sign-in, so it is in place before the schedule asks for it. The
    // answer is valid JSON, but its id is text.
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/timeoff/range/by-employee"_s,
        [](const testserver::Request &) { return testserver::Response::rawJson(R"([{"id":"not a number"}])"); },
        testserver::TestServer::Access::Protected);
    ASSERT_TRUE(signIn()) << graph->alertPresenter().message().toStdString();
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(crashLogScheduleModule));

    // Each call reads the file afresh and passes over non-fatal reports of other requests. The
    // reported path has no leading slash, unlike the route's.
    const auto reportOfTheRange = [] {
        const QList<QJsonObject> reports = crashEntries(u"nonFatal"_s);
        for (const QJsonObject &report : reports)
            if (report.value(u"userInfo"_s).toObject().value(u"path"_s) == u"kv/rest/timeoff/range/by-employee"_s)
                return std::optional<QJsonObject>(report);
        return std::optional<QJsonObject>();
    };
    // The report follows a network answer, so it is polled for, unlike the crash log above.
    ASSERT_TRUE(QTest::qWaitFor([&] { return reportOfTheRange().has_value(); }, 20000))
        << "no non-fatal report of the approved time off's answer";
    const QJsonObject userInfo = reportOfTheRange()->value(u"userInfo"_s).toObject();
    EXPECT_EQ(userInfo.value(u"baseURL"_s).toString(), server.baseUrl().toString());
    // Only the presence of a description is checked, not its wording.
    EXPECT_FALSE(userInfo.value(u"NSLocalizedDescription"_s).toString().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, CrashLogRoad, testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);

} // namespace
} // namespace kv
