// Starts of the built app and the user's link channel: a later start hands what it carries to the running
// one, which comes to the front, and a start that cannot open the channel says so.
#include "main/laterstarts.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QQmlApplicationEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <unistd.h>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QFile::Permissions others
    = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

class AppStartTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(runtime.isValid()); }

    void start(QProcess &app, const QStringList &arguments,
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment()) const
    {
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        environment.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
        // The app's own leaks are the app tests' business, not this one's.
        environment.insert(u"ASAN_OPTIONS"_s, u"detect_leaks=0"_s);
        app.setProcessEnvironment(environment);
        app.start(QString::fromUtf8(KV_APP_EXE), QStringList{u"--in-memory-keychain"_s} + arguments);
    }

    /** The home and XDG folders of the start, made in `home` as the user's alone, named in `environment`. */
    static void pointStateFoldersInto(const QTemporaryDir &home, QProcessEnvironment &environment)
    {
        for (const auto &[variable, folder] : {std::pair{"HOME", "home"}, std::pair{"XDG_CONFIG_HOME", "config"},
                 std::pair{"XDG_DATA_HOME", "data"}, std::pair{"XDG_CACHE_HOME", "cache"}}) {
            const QString path = home.filePath(QString::fromLatin1(folder));
            ASSERT_TRUE(QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            environment.insert(QString::fromLatin1(variable), path);
        }
    }

    [[nodiscard]] QString channel() const
    {
        return runtime.filePath(u"kelvaro-links-"_s + QString::number(::getuid()));
    }

    QTemporaryDir runtime;
};

TEST_F(AppStartTest, AStartThatCannotOwnTheChannelSaysSoAndRuns)
{
    ASSERT_TRUE(QFile::setPermissions(
        runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    QProcess app;
    start(app, {u"--quit-after-first-frame"_s});
    ASSERT_TRUE(app.waitForFinished(120000));
    const QByteArray errors = app.readAllStandardError();
    EXPECT_EQ(app.exitCode(), 0) << errors.toStdString();
    EXPECT_TRUE(errors.contains("links from the desktop cannot reach this instance: the runtime folder"))
        << errors.toStdString();
    EXPECT_FALSE(QFile::exists(channel()));
}

// Settings, caches and whatever else a start writes are the user's alone, folders included.
TEST_F(AppStartTest, EveryFileAStartWritesIsTheUsersAlone)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    ASSERT_NO_FATAL_FAILURE(pointStateFoldersInto(home, environment));
    QProcess app;
    start(app, {u"--quit-after-first-frame"_s}, environment);
    ASSERT_TRUE(app.waitForFinished(120000));
    ASSERT_EQ(app.exitCode(), 0) << app.readAllStandardError().toStdString();

    QStringList written;
    QDirIterator each(home.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
        QDirIterator::Subdirectories);
    while (each.hasNext()) {
        const QFileInfo entry(each.next());
        if (entry.isSymLink())
            continue;
        written << entry.absoluteFilePath();
        EXPECT_EQ(entry.permissions() & others, QFile::Permissions())
            << entry.absoluteFilePath().toStdString() << " is open to others";
    }
    EXPECT_TRUE(written.contains(home.filePath(u"config/Kelvaro/kelvaro/defaults.ini"_s)))
        << written.join(u'\n').toStdString();
}

// An older version made its folders 0755 and its files 0644: a start closes every one the app keeps to other
// users (settings, data, the offline queue, the calendar file, caches, the folder shared with the extensions),
// and leaves a link there and what it points to as they were.
TEST_F(AppStartTest, AStartClosesTheFilesOfAnOlderVersionToOtherUsers)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    ASSERT_NO_FATAL_FAILURE(pointStateFoldersInto(home, environment));
    environment.remove(u"KELVARO_GROUP_DIR"_s);
    const QFile::Permissions openFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
        | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    const QFile::Permissions openFile = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    const QStringList folders{u"config/Kelvaro/kelvaro"_s, u"data/Kelvaro/kelvaro"_s, u"data/Kelvaro/kelvaro/offline"_s,
        u"cache/Kelvaro/kelvaro"_s, u"cache/Kelvaro/kelvaro/Photos"_s, u"data/group.com.kelvaro.kelvaro"_s};
    const QStringList files{u"config/Kelvaro/kelvaro/defaults.ini"_s, u"data/Kelvaro/kelvaro/shifts.ics"_s,
        u"data/Kelvaro/kelvaro/analytics.jsonl"_s, u"data/Kelvaro/kelvaro/offline/default.sqlite"_s,
        u"cache/Kelvaro/kelvaro/Photos/4021.jpg"_s, u"data/group.com.kelvaro.kelvaro/shared.ini"_s};
    for (const QString &folder : folders) {
        ASSERT_TRUE(QDir().mkpath(home.filePath(folder)));
        ASSERT_TRUE(QFile::setPermissions(home.filePath(folder), openFolder));
    }
    for (const QString &name : files) {
        QFile file(home.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.setPermissions(openFile));
    }
    // Not the app's: a file elsewhere that a link in its folder points to.
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(u"notes.txt"_s);
    {
        QFile file(outside);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.setPermissions(openFile));
    }
    ASSERT_TRUE(QFile::link(outside, home.filePath(u"data/Kelvaro/kelvaro/notes.txt"_s)));

    QProcess app;
    start(app, {u"--quit-after-first-frame"_s}, environment);
    ASSERT_TRUE(app.waitForFinished(120000));
    ASSERT_EQ(app.exitCode(), 0) << app.readAllStandardError().toStdString();

    for (const QString &name : folders + files)
        EXPECT_EQ(QFileInfo(home.filePath(name)).permissions() & others, QFile::Permissions())
            << name.toStdString() << " is still open to others";
    EXPECT_EQ(QFileInfo(home.filePath(u"data/Kelvaro/kelvaro/shifts.ics"_s)).permissions() & QFile::ReadOwner,
        QFile::ReadOwner)
        << "the user can still read the calendar file";
    EXPECT_EQ(
        QFileInfo(outside).permissions() & (others | QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner), openFile)
        << "a file outside the app's folders was changed";
}

// The folder a user starts the app from is not where its libraries come from: files there named like them (a
// downloads folder, a shared one) are neither loaded nor in the way.
TEST_F(AppStartTest, FilesNamedLikeItsLibrariesInTheStartFolderAreNotLoaded)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const char *name : {"libQt6Core.so.6", "libsimdjson.so.14", "libsqlite3.so.0", "libc.so.6"}) {
        QFile planted(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
        planted.write("not a library\n");
    }
    QProcess app;
    app.setWorkingDirectory(folder.path());
    start(app, {u"--quit-after-first-frame"_s});
    ASSERT_TRUE(app.waitForFinished(120000));
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app.exitCode(), 0) << app.readAllStandardError().toStdString();
}

TEST_F(AppStartTest, ALaterStartHandsItsLinkOverAPlainOneAsksForTheWindowAndARefusalIsSaid)
{
    QProcess first;
    start(first, {});
    ASSERT_TRUE(first.waitForStarted(30000));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QFile::exists(channel()) || first.state() == QProcess::NotRunning; }, 120000));
    ASSERT_EQ(first.state(), QProcess::Running) << first.readAllStandardError().toStdString();

    QByteArray firstErrors;
    const auto later = [&](const QStringList &arguments, const QByteArray &answer) {
        QProcess second;
        start(second, arguments);
        ASSERT_TRUE(second.waitForFinished(120000));
        const QByteArray errors = second.readAllStandardError();
        EXPECT_EQ(second.exitCode(), 0) << errors.toStdString();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                firstErrors += first.readAllStandardError();
                return firstErrors.contains(answer);
            },
            30000))
            << firstErrors.toStdString();
    };
    later({u"kelvaro://deeplinking?action_type=TimeOff_Approved&long_action_id=4711"_s}, "link channel: link received");
    later({}, "link channel: a later start asked for the window");

    // What the running instance cannot take (a link over the channel's limit) is said, not dropped in silence.
    QProcess refused;
    start(refused,
        {u"kelvaro://deeplinking?action_type=Schedule_Modified&note="_s + QString(qsizetype{66} * 1024, u'x')});
    ASSERT_TRUE(refused.waitForFinished(120000));
    EXPECT_EQ(refused.exitCode(), 1);
    const QByteArray refusal = refused.readAllStandardError();
    EXPECT_TRUE(refusal.contains("Kelvaro is running but did not answer")) << refusal.toStdString();

    first.terminate();
    if (!first.waitForFinished(30000))
        first.kill();
    first.waitForFinished(30000);
}

// The running instance's side: a later start of the app, plain or with a link, brings its minimised window
// to the front; a push handed over leaves it where it is.
TEST_F(AppStartTest, ALaterStartBringsTheRunningWindowToTheFrontAndAPushDoesNot)
{
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\nWindow { width: 320; height: 200; visible: true }");
    ASSERT_EQ(engine.rootObjects().size(), 1);
    auto *window = qobject_cast<QWindow *>(engine.rootObjects().constFirst());
    ASSERT_TRUE(window);
    const auto putAway = [window] {
        window->setWindowStates(Qt::WindowMinimized);
        window->setVisible(false);
    };
    const auto inFront = [window] { return window->isVisible() && !(window->windowStates() & Qt::WindowMinimized); };

    kv::AppLinkChannel links(channel());
    ASSERT_TRUE(links.listen()) << links.errorString().toStdString();
    kv::raiseOnLaterStarts(links, engine);
    QSignalSpy urls(&links, &kv::AppLinkChannel::urlReceived);
    QSignalSpy pushes(&links, &kv::AppLinkChannel::pushReceived);

    putAway();
    ASSERT_TRUE(kv::AppLinkChannel::sendPush(channel(), {{u"action_type"_s, u"Overtime"_s}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return pushes.size() == 1; }, 10000));
    QTest::qWait(50);
    EXPECT_FALSE(inFront()) << "a push stays in the background";

    struct LaterStart {
        const char *name;
        QStringList arguments;
    };
    const LaterStart starts[] = {
        {"a plain start", {}},
        {"a start with a link", {u"kelvaro://deeplinking?action_type=TimeOff_Approved&long_action_id=4711"_s}},
    };
    for (const LaterStart &s : starts) {
        putAway();
        ASSERT_FALSE(inFront()) << s.name;
        QProcess later;
        start(later, s.arguments);
        ASSERT_TRUE(QTest::qWaitFor([&] { return later.state() == QProcess::NotRunning; }, 120000)) << s.name;
        EXPECT_EQ(later.exitCode(), 0) << s.name << ": " << later.readAllStandardError().toStdString();
        EXPECT_TRUE(QTest::qWaitFor(inFront, 10000)) << s.name;
    }
    ASSERT_EQ(urls.size(), 1);
    EXPECT_EQ(urls.constFirst().constFirst().toUrl().query(), u"action_type=TimeOff_Approved&long_action_id=4711"_s);
}

} // namespace
