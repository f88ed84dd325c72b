/*
 * Checks the data manager that sits above the data cache: it loads modules, refreshes task lists,
 * runs the task-list synchronizer and tracks the banner for a missing connection. The fixture
 * gives it a real cache on a test server, but a recording synchronizer and a session whose module
 * switch, user and network state the tests can change at any time. Results are read from three
 * places: the requests the server got, the notifications collected in posted, and the synchronizer
 * log. Some tests call from a worker thread and then run the event loop, since part of the work is
 * done on the main thread.
 */
#include "datacacheharness.h"

#include "datacache/kvdatamanager.h"
#include "datacache/kvdatamanagerenvironment.h"

#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::test;

namespace {

using Policy = KVDataCacheRefreshPolicy;

// The manager's methods take modules as plain ints, so the enum values are converted once here.
constexpr int staffModule = static_cast<int>(appModuleRawValue(AppModule::staff));
constexpr int taskListModule = static_cast<int>(appModuleRawValue(AppModule::taskList));

/** What the data manager did with its synchronizers. */
struct SynchronizerLog {
    // One scope for each synchronizer the factory made, in order, so the size also tells how often
    // it was remade.
    std::vector<TaskListSynchronizerScope> made;
    int synchronized = 0;
    int stopped = 0;
    // Set by the tests and read live by hasUnsavedData(), so it also steers a synchronizer that
    // already exists.
    bool unsaved = false;
};

class RecordingSynchronizer final : public TaskListSynchronizing {
public:
    explicit RecordingSynchronizer(std::shared_ptr<SynchronizerLog> log) : m_log(std::move(log)) {}
    [[nodiscard]] bool hasUnsavedData() const override { return m_log->unsaved; }
    void synchronize() override { ++m_log->synchronized; }
    void stopSynchronization() override { ++m_log->stopped; }

private:
    // Shared with the fixture because the manager destroys its synchronizers when it remakes them,
    // while their counts are still needed afterwards.
    std::shared_ptr<SynchronizerLog> m_log;
};

/** The session as the manager's tests set it up: the task-list module on or off, the network path, the user signed in. */
class RecordingDataManagerEnvironment final : public KVDataManagerEnvironment {
public:
    // Keeps a reference, not a copy, so a test that flips the harness's flag changes the answer at
    // once. The flag must outlive this object.
    explicit RecordingDataManagerEnvironment(const bool &reachable) : m_reachable(reachable) {}

    [[nodiscard]] bool isModuleEnabled(AppModule module) override
    {
        // Any module other than the task list counts as disabled, whatever the switch says.
        return module == AppModule::taskList && taskListEnabled;
    }
    [[nodiscard]] bool isReachable() override { return m_reachable; }
    [[nodiscard]] TaskListSynchronizerScope synchronizerScope() override
    {
        // Put together on each call, so a new synchronizer gets the user of that moment rather
        // than the one at construction.
        return TaskListSynchronizerScope{u"https://store.example"_s, user, u"4711"_s};
    }

    bool taskListEnabled = true;
    QString user = u"17"_s;

private:
    const bool &m_reachable;
};

class KVDataManagerTest : public testing::Test {
protected:
    KVDataManagerTest()
    {
        h.signIn();
        for (const char *name : {"KVDataManagerDataLoadComplete", "KVDataManagerRefreshModuleNotification",
                 "KVDataManagerSaveModuleNotification", "KVDataShowNetworkConnectionBannerChangedNotification"}) {
            // Subscribed before the manager exists, so nothing it posts while being built is
            // missed.
            h.center.observe(
                QString::fromLatin1(name), &h.center, [this](const Notification &n) { posted.push_back(n); });
        }
        // Has to be set before the manager is made: it creates its first synchronizer while being
        // constructed and shows the banner at once if there is unsaved data.
        log->unsaved = true;
        KVDataManager::Dependencies deps;
        deps.dataCache = h.cache.get();
        deps.center = &h.center;
        // The log pointer is copied into the factory, which the manager keeps and calls again
        // whenever it remakes its synchronizer.
        deps.makeSynchronizer = [log = log](const TaskListSynchronizerScope &scope, KVDataManager &) {
            log->made.push_back(scope);
            return std::make_unique<RecordingSynchronizer>(log);
        };
        manager = std::make_unique<KVDataManager>(std::move(deps), environment);
    }

    // Returns copies in the order they were posted, so a result stays valid after posted is
    // cleared.
    [[nodiscard]] std::vector<Notification> postedNamed(const QString &name) const
    {
        std::vector<Notification> found;
        for (const auto &n : posted)
            if (n.name == name)
                found.push_back(n);
        return found;
    }

    DataCacheHarness h;
    std::shared_ptr<SynchronizerLog> log = std::make_shared<SynchronizerLog>();
    std::shared_ptr<RecordingDataManagerEnvironment> environment
        = std::make_shared<RecordingDataManagerEnvironment>(h.reachable);
    // Shortcuts to the environment's own fields; assigning to them changes what the manager is
    // told on its next question.
    bool &taskListEnabled = environment->taskListEnabled;
    QString &user = environment->user;
    std::vector<Notification> posted;
    // Declared last so that it is destroyed first: it holds plain pointers to the harness's cache
    // and notification center.
    std::unique_ptr<KVDataManager> manager;
};

TEST_F(KVDataManagerTest, ModulesLoadFromTheLastAndAnnounceWhatGotNewData)
{
    const DataManagerLoadRun run = await(manager->loadDataForModules({taskListModule, staffModule}));
    // Both modules were asked for, but only staff brought new data. The task list is neither
    // listed as loaded nor counted as a failure.
    EXPECT_EQ(run.loadedModules, std::vector<int>{staffModule});
    EXPECT_FALSE(run.failedModule);
    EXPECT_EQ(h.countAt(u"/kv/rest/contacts/getAllContactsBySchedule/"_s), 1);
    auto complete = postedNamed(u"KVDataManagerDataLoadComplete"_s);
    ASSERT_EQ(complete.size(), 1u);
    EXPECT_EQ(complete[0].userInfo[u"modules"_s].toList(), QVariantList{staffModule});
    EXPECT_EQ(complete[0].object, manager.get());

    // A store change with fresh contacts loads nothing and announces nothing.
    posted.clear();
    h.server.clearRequests();
    h.center.post(u"KVRevealFrontDidStoreChangedNotification"_s);
    QCoreApplication::processEvents();
    // Waits up to 300 ms for a request that should not come; false means that the time ran out
    // without one.
    EXPECT_TRUE(h.server.waitForRequests(1, std::chrono::milliseconds(300)) == false);
    EXPECT_TRUE(postedNamed(u"KVDataManagerDataLoadComplete"_s).empty());
}

TEST_F(KVDataManagerTest, AFailedModuleEndsTheRunAndIsReportedOnce)
{
    h.server.addRoute(
        testserver::Method::Get, u"/kv/rest/contacts/getAllContactsBySchedule/"_s,
        [](const testserver::Request &) { return testserver::Response::error(500, u"DOWN"_s, u"down"_s); },
        testserver::TestServer::Access::Protected);
    const DataManagerLoadRun run = await(manager->loadDataForModules({staffModule, taskListModule, staffModule}));
    EXPECT_EQ(run.failedModule, staffModule);
    EXPECT_TRUE(run.error);
    EXPECT_TRUE(run.loadedModules.empty());
    // The run starts at the end of the list, so the last staff entry fails, and the task list and
    // the first staff entry are never tried.
    EXPECT_EQ(h.countAt(u"/kv/rest/contacts/getAllContactsBySchedule/"_s), 1) << "the rest of the run is skipped";
    EXPECT_EQ(h.shownAlerts.size(), 1u) << "one alert for the one failure";
    EXPECT_TRUE(postedNamed(u"KVDataManagerDataLoadComplete"_s).empty());
    // Module 7 has no data to load, so even Policy::always gives unchanged and not an error.
    EXPECT_EQ(await(manager->loadDataForModule(7, Policy::always)).response, KVDataCacheLoadResponse::unchanged);
}

TEST_F(KVDataManagerTest, TaskListRefreshesEndWithOneNotification)
{
    // The paths are the requests expected in exactly this order; setsDate tells whether the
    // refresh date is recorded afterwards.
    struct Case {
        const char *name;
        std::optional<DataManagerModuleInfo> info;
        bool reachable;
        bool followUpsFail;
        bool success;
        bool setsDate;
        QStringList paths;
    };
    const QString lists = u"/kv/rest/qtl/tasklist/view"_s;
    const QString employees = u"/kv/rest/qtl/tasklist/employee"_s;
    const QString followUps = u"/kv/rest/qtl/tasklist/followup/view"_s;
    const std::vector<Case> cases{
        {"lists of today", DataManagerModuleInfo{}, true, false, true, true, {lists, employees}},
        {"one task list", DataManagerModuleInfo{TaskListSubModule::taskList, std::nullopt, 5}, true, false, true, true,
            {lists, employees, u"/kv/rest/qtl/tasklist/5"_s, u"/kv/rest/qtl/tasklist/5/supplement"_s, followUps}},
        {"follow-ups failing", DataManagerModuleInfo{TaskListSubModule::followUp, std::nullopt, std::nullopt}, true,
            true, false, false, {followUps}},
        {"offline", DataManagerModuleInfo{}, false, false, false, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty log-book cache and no refresh date.
        h.cache->qtlDataCache().purgeCachedData(QTLDataCacheKey::all);
        // The first two cases leave a refresh date behind and the last two expect none, so the
        // date has to be dropped between cases as well as the lists.
        h.center.post(u"KVAppDidCleanCachedData"_s, h.cache.get());
        h.server.clearRequests();
        posted.clear();
        h.reachable = c.reachable;
        if (c.followUpsFail) {
            // This route stays broken for the rest of the test. That does no harm to the offline
            // case after it, which sends nothing; a case that needs the follow-ups has to come
            // earlier.
            h.server.addRoute(
                testserver::Method::Get, followUps,
                [](const testserver::Request &) { return testserver::Response::error(500, u"DOWN"_s, u"down"_s); },
                testserver::TestServer::Access::Protected);
        }
        await(manager->refreshModule(taskListModule, c.info, true));
        QStringList paths;
        for (const auto &request : h.server.requests())
            paths.append(request.path);
        EXPECT_EQ(paths, c.paths);
        const auto done = postedNamed(u"KVDataManagerRefreshModuleNotification"_s);
        // One notification ends a refresh of any kind, even the offline one that never reached the
        // server.
        ASSERT_EQ(done.size(), 1u);
        EXPECT_EQ(done[0].userInfo[u"success"_s].toBool(), c.success);
        EXPECT_EQ(done[0].userInfo[u"moduleID"_s].toInt(), taskListModule);
        // Failed follow-ups and a missing network are reported by success alone; an error is
        // attached when loading the lists fails, as the next test shows.
        EXPECT_FALSE(done[0].userInfo.contains(u"error"_s));
        EXPECT_EQ(manager->dateOfRefreshForModule(taskListModule).has_value(), c.setsDate);
        EXPECT_FALSE(manager->isTaskListRefreshInProgress());
    }

    // Other modules have nothing to refresh or save.
    h.server.clearRequests();
    posted.clear();
    await(manager->refreshModule(7, DataManagerModuleInfo{}, false));
    manager->saveModule(7);
    EXPECT_EQ(h.server.requestCount(), 0);
    EXPECT_TRUE(posted.empty());
    // Neither the refreshes above nor saving another module starts the synchronizer; saving the
    // task-list module does.
    EXPECT_EQ(log->synchronized, 0);
    manager->saveModule(taskListModule);
    EXPECT_EQ(log->synchronized, 1);
}

TEST_F(KVDataManagerTest, AFailedListLoadCarriesItsError)
{
    h.server.addRoute(
        testserver::Method::Get, u"/kv/rest/qtl/tasklist/view"_s,
        [](const testserver::Request &) { return testserver::Response::error(500, u"DOWN"_s, u"down"_s); },
        testserver::TestServer::Access::Protected);
    await(manager->refreshModule(taskListModule, DataManagerModuleInfo{}, false));
    const auto done = postedNamed(u"KVDataManagerRefreshModuleNotification"_s);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_FALSE(done[0].userInfo[u"success"_s].toBool());
    EXPECT_TRUE(done[0].userInfo.contains(u"error"_s));
    // Default module info stands for the task lists, and the notification names that part so that
    // listeners can tell what failed.
    EXPECT_EQ(done[0].userInfo[u"subModule"_s], u"TaskList"_s);
}

TEST_F(KVDataManagerTest, TheSynchronizerFollowsTheSessionAndIsRemadeAfterAPurge)
{
    ASSERT_EQ(log->made.size(), 1u);
    EXPECT_EQ(log->made[0].employeeId, u"17"_s);
    EXPECT_EQ(log->made[0].module, AppModule::taskList);
    EXPECT_TRUE(manager->showNoNetworkConnectionBanner()) << "unsaved data shows the banner from the start";
    TaskListSynchronizing *first = manager->syncronizerForModule(taskListModule);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(manager->syncronizerForModule(staffModule), nullptr);
    // The switch is looked at on each call, so the synchronizer is withheld as soon as the module
    // is off and given out again when it is back on.
    taskListEnabled = false;
    EXPECT_EQ(manager->syncronizerForModule(taskListModule), nullptr) << "module 17 not enabled";
    taskListEnabled = true;

    KVDataManager::setSharedInstance(manager.get());
    // User and unsaved flag change before the purge, because the replacement synchronizer is made
    // during it and the banner is worked out anew from it. The pointer in first is not used after
    // this point.
    user = u"18"_s;
    log->unsaved = false;
    h.cache->purgeCachedData(DataCacheKey::all);
    EXPECT_EQ(&KVDataManager::sharedInstance(), manager.get()) << "the shared manager stays";
    ASSERT_EQ(log->made.size(), 2u);
    EXPECT_EQ(log->made[1].employeeId, u"18"_s) << "made for the user of that moment";
    EXPECT_EQ(log->stopped, 1);
    EXPECT_FALSE(manager->showNoNetworkConnectionBanner());
    // The shared instance is a bare pointer to the fixture's manager, so it has to be withdrawn
    // before the manager is destroyed.
    KVDataManager::clearSharedInstance(manager.get());
    EXPECT_THROW((void)KVDataManager::sharedInstance(), std::logic_error);
}

TEST_F(KVDataManagerTest, TheBannerFlagPostsEveryChangeFromAnyThread)
{
    posted.clear();
    // The flag starts as true. Setting false is a change, false again is none, and true is a
    // change: two notifications for three calls.
    QThread *worker = QThread::create([this] {
        manager->setShowNoNetworkConnectionBanner(false);
        manager->setShowNoNetworkConnectionBanner(false);
        manager->setShowNoNetworkConnectionBanner(true);
    });
    worker->start();
    // The main thread is blocked here, so the setter must not wait for it, or the test would hang.
    worker->wait();
    delete worker;
    // Runs what the worker's calls left for the main thread, so that the notifications have
    // arrived before they are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(postedNamed(u"KVDataShowNetworkConnectionBannerChangedNotification"_s).size(), 2u);
    EXPECT_TRUE(manager->showNoNetworkConnectionBanner());
}

TEST_F(KVDataManagerTest, TheSharedManagerIsFoundFromAnyThreadAlsoAcrossAPurgeOfEverything)
{
    KVDataManager::setSharedInstance(manager.get());
    std::vector<KVDataManager *> seen;
    QThread *worker = QThread::create([this, &seen] {
        seen.push_back(&KVDataManager::sharedInstance());
        // The purge runs on the worker while the main thread waits, so the second lookup happens
        // before the manager has handled it.
        h.cache->purgeCachedData(DataCacheKey::all);
        seen.push_back(&KVDataManager::sharedInstance());
    });
    worker->start();
    worker->wait();
    delete worker;
    EXPECT_EQ(seen, (std::vector<KVDataManager *>{manager.get(), manager.get()}));
    // The purge reaches the manager on the main thread, which remakes its synchronizer there.
    QElapsedTimer waited;
    waited.start();
    // Runs the event loop in slices of at most 50 ms until the second synchronizer is made. The
    // limit of 30 seconds turns a lost purge into a failed check instead of an endless loop.
    while (log->made.size() < 2 && waited.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(log->made.size(), 2u);
    EXPECT_EQ(&KVDataManager::sharedInstance(), manager.get());
    KVDataManager::clearSharedInstance(manager.get());
}

TEST_F(KVDataManagerTest, ACachedRefreshWithoutCachedListsSendsNothing)
{
    // Lists 5 and 7 are not in the cache, and a cached refresh only renews what is there, so it
    // must end without a request.
    await(manager->refreshCachedTaskList({5, 7}));
    EXPECT_EQ(h.server.requestCount(), 0);
    EXPECT_FALSE(manager->isTaskListRefreshInProgress());

    // Puts list 5 into the cache. The requests this takes are cleared next, so the counts below
    // belong to the refresh alone.
    ASSERT_TRUE(await(h.cache->qtlDataCache().taskList(5, Policy::always)));
    h.server.clearRequests();
    await(manager->refreshCachedTaskList({5}));
    EXPECT_EQ(h.countAt(u"/kv/rest/qtl/tasklist/5"_s), 1);
    EXPECT_EQ(h.countAt(u"/kv/rest/qtl/tasklist/5/supplement"_s), 1);

    manager->purgeOfflineRequestCache();
    // Clearing the offline data stops the synchronizer and empties the cached task lists.
    EXPECT_EQ(log->stopped, 1);
    EXPECT_TRUE(h.cache->qtlDataCache().taskListWithID().empty());
    EXPECT_TRUE(h.cleanedNotifications.empty()) << "the module data cache itself is not purged";
}

} // namespace
