#include "app/support/runningapp.h"

#include "main/appgraph.h"
#include "support/testenv.h"
#include "testserver/testserver.h"
#include "uicore/reveal/revealfrontviewcontroller.h"
#include "mobilecore/util/defaultsstore.h"
#include "mobilecore/util/userdefaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>

using namespace Qt::StringLiterals;

namespace kv::test {

namespace {
/**
 * The folder of that name, emptied when a test case other than the one that last took it asks: a restart within
 * one case finds what the app wrote, the next case starts from nothing (an offline queue a case left unsent would
 * be replayed as the next one starts).
 */
QString folderOfThisCase(const QString &name)
{
    static QHash<QString, std::string> lastCase;
    const testing::TestInfo *info = testing::UnitTest::GetInstance()->current_test_info();
    const std::string current = info ? std::string(info->test_suite_name()) + '.' + info->name() : std::string();
    const QString path = makeTempDir(name);
    const auto last = lastCase.constFind(name);
    if (last != lastCase.cend() && *last != current) {
        QDir(path).removeRecursively();
        QDir().mkpath(path);
    }
    lastCase.insert(name, current);
    return path;
}
} // namespace

RunningApp::~RunningApp()
{
    stop();
}

testing::AssertionResult RunningApp::start(const testserver::TestServer &server, const QString &tag,
    UserInterfaceIdiom idiom, const std::function<void(AppOptions &)> &configure)
{
    qputenv("KELVARO_GROUP_DIR", folderOfThisCase(tag + u"-group"_s).toUtf8());
    m_home = qgetenv("HOME");
    m_dataHome = qgetenv("XDG_DATA_HOME");
    m_homeReplaced = true;
    qputenv("HOME", folderOfThisCase(tag + u"-home"_s).toUtf8());
    // The app's own data (the offline queue) as well.
    qputenv("XDG_DATA_HOME", folderOfThisCase(tag + u"-data"_s).toUtf8());
    QQuickStyle::setStyle(u"Basic"_s);
    // Not the tablet's very first run, when the first front opens the menu by itself: here the menu
    // opens by its button.
    UserDefaults::standard().setValue(RevealFrontViewController::didRunPadAppBeforeKey(), true);

    AppOptions options;
    m_serverAddress = server.baseUrl().toString();
    if (m_serverAddress.endsWith(u'/'))
        m_serverAddress.chop(1);
    options.serverAddress = m_serverAddress;
    options.idiom = idiom;
    options.inMemoryKeychain = true;
    // The screen tests of the modules start past the launch pop-ups; their own tests turn them on.
    options.launchPopUps = false;
    options.startUpPrompts = false;
    if (configure)
        configure(options);
    m_graph = std::make_unique<AppGraph>(options);
    bool ready = false;
    m_graph->start(m_engine, [this, &ready](bool ok) {
        m_loaded = ok;
        ready = true;
    });
    if (!QTest::qWaitFor([&] { return ready; }, 10000))
        return testing::AssertionFailure() << "the app did not report its start";
    m_window = qobject_cast<QQuickWindow *>(m_engine.rootObjects().value(0));
    if (!m_window)
        return testing::AssertionFailure() << "the app has no root window";
    if (!QTest::qWaitForWindowExposed(m_window))
        return testing::AssertionFailure() << "the root window was never shown";
    return testing::AssertionSuccess();
}

void RunningApp::stop()
{
    const QList<QObject *> roots = m_engine.rootObjects();
    for (QObject *root : roots)
        delete root;
    m_window = nullptr;
    // The screens' controllers that the window handed to a later deletion go now, while the graph they reach
    // still stands: a load the graph drops as it goes would otherwise wake them after it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_engine.clearComponentCache();
    m_graph.reset();
    // The controllers the graph's fronts kept go first (the graph handed them to a later deletion), so a load
    // it dropped wakes none that reaches what the graph freed. Then what it posted as it went runs now; left for
    // the process's exit it would never run, and what it frees would count as leaked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (m_homeReplaced) {
        qputenv("HOME", m_home);
        qputenv("XDG_DATA_HOME", m_dataHome);
        m_homeReplaced = false;
    }
}

testing::AssertionResult RunningApp::saveScreenshot(const QString &folder, const QString &name) const
{
    if (!m_window)
        return testing::AssertionFailure() << "no window to picture";
    QTest::qWait(350); // let running animations settle
    const QImage image = m_window->grabWindow();
    if (image.isNull())
        return testing::AssertionFailure() << "the window gave no picture";
    QString dir = qEnvironmentVariable("KV_BINARY_DIR", QDir::currentPath()) + u"/screenshots"_s;
    if (!folder.isEmpty())
        dir += u'/' + folder;
    QDir().mkpath(dir);
    const QString path = dir + u'/' + name + u".png"_s;
    if (!image.save(path))
        return testing::AssertionFailure() << "could not write " << path.toStdString();
    return testing::AssertionSuccess();
}

} // namespace kv::test
