// The graph gives the data manager its task-list synchronizer: a write the server could not take waits on
// the device, the manager reports unsaved data (the no-network banner), and the write goes out, marked as
// replayed, once the server takes writes again.
#include "main/appgraph.h"

#include "datacache/kvdatamanager.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/util/notificationcenter.h"
#include "networktestsupport.h"
#include "offline/tasklistsynchronizer.h"
#include "offline/tasklistsynchronizeradapter.h"
#include "support/testenv.h"
#include "testserver/routes/routes.h"
#include "testserver/routes/tasklistwrites.h"
#include "testserver/testserver.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// The app launched against the loopback server, signed in as a user whose store enables task lists.
class OfflineGraph : public testing::Test {
protected:
    void SetUp() override
    {
        // The queue lives in the app's data folder: this run's own.
        home = qgetenv("HOME");
        qputenv("HOME", test::makeTempDir(u"graph-offline-home"_s).toUtf8());
        qputenv("KELVARO_GROUP_DIR", test::makeTempDir(u"graph-offline"_s).toUtf8());
        testserver::registerAuthRoutes(server);
        testserver::registerClientRoutes(server);
        testserver::registerEmployeeRoutes(server);
        testserver::registerOlderAuthRoutes(server);
        testserver::registerLogBookRoutes(server);
        testserver::registerDataCacheRoutes(server);
        testserver::registerTaskListWriteRoutes(server);
        ASSERT_TRUE(server.listen());
        QString base = server.baseUrl().toString();
        if (base.endsWith(u'/'))
            base.chop(1);

        AppOptions options;
        options.serverAddress = base;
        options.inMemoryKeychain = true;
        graph = std::make_unique<AppGraph>(options);
        bool launched = false;
        graph->start(engine, [&](bool) { launched = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return launched; }, 10000));
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
        ASSERT_TRUE(window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

        std::optional<bool> signedIn;
        graph->session()->authorize(u"omar.idle"_s, u"Quay-1981"_s, std::nullopt,
            [&](bool success, std::exception_ptr, std::optional<QString>, auto) { signedIn = success; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return signedIn.has_value(); }, 10000));
        ASSERT_TRUE(*signedIn);
    }

    void TearDown() override
    {
        const QList<QObject *> roots = engine.rootObjects();
        for (QObject *root : roots)
            delete root;
        engine.clearComponentCache();
        graph.reset();
        qputenv("HOME", home);
    }

    QByteArray home;
    testserver::TestServer server;
    QQmlApplicationEngine engine;
    std::unique_ptr<AppGraph> graph;
};

TEST_F(OfflineGraph, AWriteTheServerCouldNotTakeIsReportedAndSentWhenItCan)
{
    KVDataManager *manager = graph->dataManager();
    ASSERT_TRUE(manager);
    TaskListSynchronizing *synchronizing = manager->syncronizerForModule(17);
    ASSERT_TRUE(synchronizing) << "the store enables task lists";
    // The manager made it before anyone signed in; it takes the signed-in user at the first call.
    synchronizing->synchronize();
    auto *adapter = dynamic_cast<TaskListSynchronizerAdapter *>(synchronizing);
    ASSERT_TRUE(adapter);
    TaskListSynchronizer *synchronizer = adapter->synchronizer();
    ASSERT_TRUE(synchronizer);
    EXPECT_FALSE(manager->showNoNetworkConnectionBanner());

    int bannerChanges = 0;
    NotificationCenter::defaultCenter().observe(u"KVDataShowNetworkConnectionBannerChangedNotification"_s, graph.get(),
        [&](const Notification &) { ++bannerChanges; });
    // The server takes no writes for now: the write and the first replay of it are refused with 503.
    auto *writes = testserver::TaskListWrites::of(server);
    writes->answerNext({503, 503});
    EXPECT_ANY_THROW(
        test::await(synchronizer->addComments(12, {{u"Fridge at 4 degrees"_s, QDateTime::currentDateTimeUtc()}})));
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager->showNoNetworkConnectionBanner(); }, 10000));
    EXPECT_TRUE(synchronizing->hasUnsavedData());

    // Back: the kept write goes out by itself, with the signed-in user's token, marked as replayed.
    manager->saveModule(17);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !synchronizing->hasUnsavedData(); }, 60000));
    EXPECT_FALSE(manager->showNoNetworkConnectionBanner());
    EXPECT_GE(bannerChanges, 2);
    const auto accepted = writes->accepted();
    ASSERT_EQ(accepted.size(), 1);
    EXPECT_EQ(accepted[0].path, u"/kv/rest/qtl/tasklist/12/comments"_s);
    EXPECT_TRUE(accepted[0].user.startsWith(u"omar.idle"_s)) << accepted[0].user.toStdString();
    EXPECT_TRUE(accepted[0].offline);
}

} // namespace
} // namespace kv
