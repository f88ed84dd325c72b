// The graph gives the data manager its task-list synchronizer: a write the server could not take waits on
// the device, the manager reports unsaved data (the no-network banner), and the write goes out, marked as
// replayed, once the server takes writes again.
#include "main/appgraph.h"

#include "datacache/kvdatacache.h"
#include "datacache/kvdatamanager.h"
#include "datacache/kvqtldatacache.h"
#include "offline/tasklistitems.h"
#include "shell/user/kvusermanager.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/util/notificationcenter.h"
#include "networktestsupport.h"
#include "offline/tasklistsynchronizer.h"
#include "offline/tasklistsynchronizeradapter.h"
#include "app/support/launchedgraph.h"
#include "support/testenv.h"
#include "testserver/routes/routes.h"
#include "testserver/routes/tasklistwrites.h"
#include "testserver/testserver.h"

#include <QJsonArray>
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
        testserver::registerAuthRoutes(server);
        testserver::registerClientRoutes(server);
        testserver::registerEmployeeRoutes(server);
        testserver::registerOlderAuthRoutes(server);
        testserver::registerLogBookRoutes(server);
        testserver::registerDataCacheRoutes(server);
        testserver::registerFollowUpWriteRoutes(server);
        ASSERT_TRUE(server.listen());
        ASSERT_TRUE(app.launch(server, u"graph-offline"_s));
    }

    /** Signs in through the session alone, as the launch's restored session does. */
    void signInThroughSession() { ASSERT_TRUE(app.signIn(u"omar.idle"_s, u"Quay-1981"_s)); }

    /** Signs in as the login screen does, through the session facade. */
    void signInThroughFacade() { ASSERT_TRUE(app.signInThroughFacade(u"omar.idle"_s, u"Quay-1981"_s)); }

    /** The synchronizer behind module 17, as the task-list screens reach it. */
    TaskListSynchronizer *taskListSynchronizer()
    {
        auto *adapter = dynamic_cast<TaskListSynchronizerAdapter *>(graph->dataManager()->syncronizerForModule(17));
        return adapter ? adapter->synchronizer() : nullptr;
    }

    void TearDown() override
    {
        app.shutDown();
        qputenv("HOME", home);
    }

    QByteArray home;
    testserver::TestServer server;
    test::LaunchedGraph app;
    std::unique_ptr<AppGraph> &graph = app.graph;
};

TEST_F(OfflineGraph, AWriteTheServerCouldNotTakeIsReportedAndSentWhenItCan)
{
    signInThroughSession();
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

TEST_F(OfflineGraph, ASignInGivesTheTaskListsTheUsersSynchronizerAndItsFollowUpsReachTheCachedList)
{
    KVDataManager *manager = graph->dataManager();
    ASSERT_TRUE(manager);

    // The sign-in alone makes the user's synchronizer: nothing has to ask it to synchronize first.
    signInThroughFacade();
    ASSERT_TRUE(QTest::qWaitFor([&] { return taskListSynchronizer() != nullptr; }, 10000));
    TaskListSynchronizer *synchronizer = taskListSynchronizer();
    EXPECT_EQ(synchronizer->filter().employeeId, 81);
    EXPECT_EQ(synchronizer->filter().companyId, 4021);

    // The graph gives the follow-up writes the log-book cache: a creation names itself in the cached
    // task list's row.
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/qtl/tasklist/{id}"_s,
        [](const testserver::Request &) {
            return testserver::Response::rawJson(
                R"({"id": 12, "rows": [{"taskRow": {"id": 7, "taskId": 34}}], "taskMeta": []})");
        },
        testserver::TestServer::Access::Protected);
    KVQTLDataCache &qtl = graph->dataCache()->qtlDataCache();
    ASSERT_TRUE(test::await(qtl.taskList(12, KVDataCacheRefreshPolicy::always)));
    auto followUp = std::make_shared<TaskListFollowUp>();
    followUp->taskListID = 12;
    followUp->taskID = 34;
    followUp->createdBy = 81;
    followUp->subject = u"Fridge seal"_s;
    testserver::TaskListWrites::of(server)->answerNext({201});
    ASSERT_TRUE(test::await(synchronizer->create(followUp)));
    ASSERT_EQ(followUp->followUpID, 501);
    const QJsonArray metas = qtl.taskListWithID().at(12).toObject().value(u"taskMeta"_s).toArray();
    ASSERT_EQ(metas.size(), 1);
    EXPECT_EQ(metas[0].toObject(),
        (QJsonObject{{u"id"_s, 34}, {u"followupId"_s, 501}, {u"followupStatus"_s, u"NotComplete"_s}}));

    // Signing in again as the same user keeps the synchronizer; a purge of everything (a store change,
    // a logout) makes a new one.
    signInThroughFacade();
    EXPECT_EQ(taskListSynchronizer(), synchronizer);
    graph->dataCache()->purgeCachedData(DataCacheKey::all);
    EXPECT_TRUE(taskListSynchronizer());
    EXPECT_FALSE(qtl.taskListWithID().count(12)) << "the purge of everything empties the log-book cache";
}

/** How the app empties both caches: a purge of everything (a store change) or a logout. */
struct CleanWay {
    const char *name;
    void (*clean)(AppGraph &graph);
};

class CleanGraph : public OfflineGraph, public testing::WithParamInterface<CleanWay> {};

TEST_P(CleanGraph, LeavesNoAreaOfEitherCacheBehindAndSaysSoWithTheCache)
{
    signInThroughSession();
    KVDataCache &cache = *graph->dataCache();
    KVQTLDataCache &qtl = cache.qtlDataCache();
    ASSERT_EQ(test::await(cache.contactsLoadData()).response, KVDataCacheLoadResponse::loaded);
    ASSERT_EQ(test::await(cache.authLoadPreferences()).response, KVDataCacheLoadResponse::loaded);
    ASSERT_TRUE(test::await(qtl.taskListFollowUps(KVDataCacheRefreshPolicy::always)));
    ASSERT_TRUE(test::await(qtl.taskList(12, KVDataCacheRefreshPolicy::always)));
    ASSERT_TRUE(cache.holdsResult(DataCacheKey::contacts));

    std::vector<Notification> cleaned;
    NotificationCenter::defaultCenter().observe(u"KVAppDidCleanCachedData"_s, graph.get(),
        [&](const Notification &notification) { cleaned.push_back(notification); });
    GetParam().clean(*graph);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !cleaned.empty(); }, 15000));
    EXPECT_EQ(cleaned.front().object, &cache);
    for (int shift = 0; shift < 64; ++shift) {
        const std::uint64_t bit = std::uint64_t{1} << shift;
        SCOPED_TRACE(testing::Message() << "bit " << shift);
        EXPECT_FALSE(cache.holdsResult(bit));
        EXPECT_FALSE(cache.lastRefresh(bit));
        EXPECT_FALSE(qtl.lastRefresh(bit));
    }
    EXPECT_FALSE(qtl.followUpsList());
    EXPECT_TRUE(qtl.taskListWithID().empty());
    EXPECT_FALSE(qtl.taskListLists());
}

INSTANTIATE_TEST_SUITE_P(Ways, CleanGraph,
    testing::Values(
        CleanWay{"purgeOfEverything", [](AppGraph &graph) { graph.dataCache()->purgeCachedData(DataCacheKey::all); }},
        CleanWay{"logout", [](AppGraph &graph) { graph.userManager().logoutWithCompletion([] {}); }}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kv
