// The data manager with the app's synchronizer factory: the offline queue's file is opened when the first
// synchronizer for a signed-in user is made, not when the manager is (the launch makes the manager before
// its window, usually with nobody signed in yet), and the kept rows of an earlier run, one of them still
// being sent when that run ended, are all there and go out in the order they were made.

#include "offlinetestsupport.h"

#include "datacache/kvdatacache.h"
#include "datacache/kvdatacacheenvironment.h"
#include "datacache/kvdatamanager.h"
#include "datacache/kvdatamanagerenvironment.h"
#include "networktestsupport.h"
#include "offline/tasklistofflineenvironment.h"
#include "offline/tasklistsynchronizer.h"
#include "offline/tasklistsynchronizeradapter.h"
#include "reachability/manualpathsource.h"
#include "reachability/reachabilitybridge.h"
#include "support/pinnedmoment.h"
#include "support/scopeddevicezone.h"
#include "support/testenv.h"
#include "testserver/routes/routes.h"
#include "testserver/routes/tasklistwrites.h"
#include "testserver/testserver.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTimeZone>
#include <QNetworkAccessManager>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace kv;
using namespace kv::offlinetest;
using testserver::TaskListWrites;

namespace {

// KVDataManager names a module by a plain int in saveModule() and syncronizerForModule(), so the
// enum's raw value is cast once here and the same number serves both calls.
constexpr int taskListModule = static_cast<int>(appModuleRawValue(AppModule::taskList));

// The two paths differ in their status alone. Switching the fixture's source from this one to
// networkPath therefore changes reachability and nothing else about the connection.
const NetworkPath noNetworkPath{NetworkPath::Status::unsatisfied, false, false};
const NetworkPath networkPath{NetworkPath::Status::satisfied, false, false};

/** Whoever is signed in (nobody until signIn()), as both the manager and the synchronizers read it. */
struct SignedInScope {
    // Default-built until signInAndSave() assigns it. Both environments below hold the same
    // SignedInScope through a pointer to const and copy this member out on each call, so a later
    // sign-in is seen without building them again.
    TaskListSynchronizerScope scope;
};

class ScopeDataManagerEnvironment final : public KVDataManagerEnvironment {
public:
    explicit ScopeDataManagerEnvironment(std::shared_ptr<const SignedInScope> signedIn)
        : m_signedIn(std::move(signedIn))
    {
    }
    [[nodiscard]] bool isModuleEnabled(AppModule module) override { return module == AppModule::taskList; }
    // Stays true even while the fixture's path source reads offline, so what the manager hears
    // here is independent of `path`.
    [[nodiscard]] bool isReachable() override { return true; }
    [[nodiscard]] TaskListSynchronizerScope synchronizerScope() override { return m_signedIn->scope; }

private:
    std::shared_ptr<const SignedInScope> m_signedIn;
};

class ScopeOfflineEnvironment final : public TaskListOfflineEnvironment {
public:
    ScopeOfflineEnvironment(std::shared_ptr<const SignedInScope> signedIn, std::shared_ptr<AuthSession> session)
        : m_signedIn(std::move(signedIn)), m_session(std::move(session))
    {
    }
    [[nodiscard]] std::shared_ptr<AuthSession> session() override { return m_session; }
    [[nodiscard]] TaskListSynchronizerScope currentScope() override { return m_signedIn->scope; }
    [[nodiscard]] AppModule selectedModule() override { return AppModule::taskList; }
    [[nodiscard]] QString storeTimeZoneName() override { return storeZone; }
    // List 12 is the one with a name, which the message test expects at the start of its text. Any
    // other id gives no name.
    [[nodiscard]] std::optional<QString> taskListName(std::int64_t taskListId) override
    {
        return taskListId == 12 ? std::optional<QString>(QStringLiteral("Opening checks")) : std::nullopt;
    }

    // Null unless a test sets it. It is read on each storeTimeZoneName() call, so a test may set
    // it at any moment before the write whose date matters.
    QString storeZone;
    // The callback is dropped, neither kept nor called, so a test must not wait for anything that
    // would follow from closing this alert.
    void showSyncCompletedAlert(const QString &, const QString &, std::function<void()>) override {}
    void showFollowUpAlert(const QString &, const QString &) override {}

private:
    std::shared_ptr<const SignedInScope> m_signedIn;
    std::shared_ptr<AuthSession> m_session;
};

class QuietDataCacheEnvironment final : public KVDataCacheEnvironment {
public:
    void showAlert(const QString &, const QString &) override {}
    void track(const QString &, const QVariantMap &) override {}
    [[nodiscard]] bool isReachable() override { return true; }
    void purgeMyScheduleCache() override {}
};

// The members depend on their order of declaration: `path` is made before the bridge that takes it
// over, and `signedIn` and `session` before `offline`, which copies both pointers. Moving one of
// them below its user would hand over an uninitialised value.
class SynchronizerAdapterTest : public testing::Test {
protected:
    void SetUp() override
    {
        testserver::registerTaskListWriteRoutes(server);
        // A failed ASSERT leaves SetUp() at once and the test body is not run, so `base` and
        // `shared` below are filled only from a server that is listening.
        ASSERT_TRUE(server.listen());
        base = server.baseUrl().toString();
        shared = std::make_shared<test::FixedSharedData>(server.baseUrl());
        // The token is issued by the same server that the requests go to and lasts an hour, far
        // longer than a test runs.
        session->headers = {{QStringLiteral("Authorization"),
                                server.tokens().issueToken(QStringLiteral("jane"), std::chrono::hours(1))},
            {QStringLiteral("Client-Pod"), QStringLiteral("pod-7")}};
        // Only the folder is made here, named after the running test; the file itself is not. That
        // is what lets a test take the file's existence as proof that the queue was opened.
        queuePath = test::makeTempDir(QString::fromUtf8(testing::UnitTest::GetInstance()->current_test_info()->name()))
            + QStringLiteral("/queue.sqlite");
        // The source starts with noNetworkPath, and the replay test is the one that changes it
        // later.
        bridge.startMonitoring();
    }

    // Not part of SetUp(), because some tests must prepare things first: a folder in the file's
    // place, the store's zone, or rows kept by an earlier run.
    void makeManager()
    {
        TaskListSynchronizerWiring wiring;
        wiring.environment = NetworkEnvironment(&network, shared, &bridge);
        // The factory gets the path, not an open store, so building the manager leaves the disk
        // alone.
        wiring.queuePath = queuePath;
        KVDataManager::Dependencies deps;
        // A bare pointer to the fixture's member: the cache has to outlive the manager.
        deps.dataCache = &cache;
        deps.makeSynchronizer = makeTaskListSynchronizerFactory(std::move(wiring), offline);
        manager
            = std::make_unique<KVDataManager>(std::move(deps), std::make_shared<ScopeDataManagerEnvironment>(signedIn));
    }

    /** User 33 of store 4 signs in; the task lists' next save makes their synchronizer. */
    void signInAndSave()
    {
        // The scope has to be set before the save, since the save is what makes the synchronizer
        // and a save without a signed-in user makes none. `base` is also what the replay test
        // stores its rows under.
        signedIn->scope = TaskListSynchronizerScope{base, QStringLiteral("33"), QStringLiteral("4")};
        manager->saveModule(taskListModule);
    }

    // Null in two cases: the manager has no synchronizer for the module yet, or it has one of
    // another type. dynamic_cast passes a null pointer through as null, so one check covers both.
    [[nodiscard]] TaskListSynchronizer *synchronizer() const
    {
        auto *adapter = dynamic_cast<TaskListSynchronizerAdapter *>(manager->syncronizerForModule(taskListModule));
        return adapter ? adapter->synchronizer() : nullptr;
    }

    testserver::TestServer server;
    QString base;
    QString queuePath;
    QNetworkAccessManager network;
    std::shared_ptr<test::RecordingSession> session = std::make_shared<test::RecordingSession>();
    std::shared_ptr<const test::FixedSharedData> shared;
    // The bare pointer is kept so that a test can change the path after the bridge has taken
    // ownership. It is valid as long as the bridge is, and must not be deleted here.
    ManualPathSource *path = new ManualPathSource(noNetworkPath); // owned by the bridge
    ReachabilityBridge bridge{std::unique_ptr<NetworkPathSource>(path)};
    std::shared_ptr<SignedInScope> signedIn = std::make_shared<SignedInScope>();
    KVDataCache cache{KVDataCache::Dependencies{}, std::make_shared<QuietDataCacheEnvironment>()};
    std::shared_ptr<ScopeOfflineEnvironment> offline = std::make_shared<ScopeOfflineEnvironment>(signedIn, session);
    // Null until makeManager(). Being declared last, it is destroyed first, while the cache,
    // network, bridge and environments it was built with are still alive.
    std::unique_ptr<KVDataManager> manager;
};

TEST_F(SynchronizerAdapterTest, TheQueueIsOpenedByTheFirstSignedInSynchronizerNotByTheManager)
{
    makeManager();
    EXPECT_FALSE(QFileInfo::exists(queuePath)) << "nobody is signed in: nothing can be kept yet";
    EXPECT_FALSE(manager->showNoNetworkConnectionBanner());
    // A save with nobody signed in makes no synchronizer, so it needs no queue either.
    manager->saveModule(taskListModule);
    EXPECT_FALSE(QFileInfo::exists(queuePath));
    EXPECT_EQ(synchronizer(), nullptr);

    // The same save as above; the only difference is the scope, so the file that appears now is
    // due to the sign-in.
    signInAndSave();
    ASSERT_NE(synchronizer(), nullptr);
    EXPECT_TRUE(QFileInfo::exists(queuePath));
    EXPECT_TRUE(synchronizer()->canWorkOffline());
}

TEST_F(SynchronizerAdapterTest, AQueueThatCannotBeOpenedIsLoggedWithTheFreeSpaceAndWritesGoOutUnkept)
{
    // SQLite cannot open a directory as a database, so this makes the opening fail on any platform
    // without touching permissions.
    ASSERT_TRUE(QDir().mkpath(queuePath)) << "a folder where the file belongs";
    makeManager();
    // Has to exist before signInAndSave(), because the queue is opened, and the failure logged,
    // during that call.
    const OfflineLogRecorder recorder;
    signInAndSave();
    ASSERT_NE(synchronizer(), nullptr);
    EXPECT_FALSE(synchronizer()->canWorkOffline());
    EXPECT_FALSE(synchronizer()->hasUnsavedData());
    QStringList opened;
    for (const QString &line : recorder.lines())
        if (line.startsWith(u"The offline queue could not be opened"))
            opened << line;
    // Exactly one line: none would hide the failure, and two would mean it was logged twice. On a
    // mismatch all recorded lines are printed.
    ASSERT_EQ(opened.size(), 1) << recorder.lines().join(u'\n').toStdString();
    // The number is formatted for a locale, so the class admits a comma, a dot and two kinds of
    // no-break space as separators: "1,234.5" and "1 234" with a narrow no-break space both match.
    // The closing $ makes the free space the end of the line.
    static const QRegularExpression freeSpace(QStringLiteral("Free space: [0-9,.\u00a0\u202f]+ MB$"));
    EXPECT_TRUE(freeSpace.match(opened.front()).hasMatch()) << opened.front().toStdString();
}

// A kept write is reported by its list's name and today's date at the store, whatever day the device reads.
TEST_F(SynchronizerAdapterTest, AKeptWritesMessageNamesTodayAtTheStore)
{
    const test::ScopedDeviceZone device(QStringLiteral("America/Los_Angeles"));
    // 10:05 UTC: the 10th already in the store, still the 9th on the device.
    const test::PinnedMoment moment(QDateTime(QDate(2026, 3, 9), QTime(10, 5), QTimeZone::utc()));
    // This zone is 14 hours ahead of UTC, so 10:05 on the 9th is 00:05 on the 10th there. The
    // device, seven hours behind UTC in daylight time, reads 03:05 on the 9th, so a message built
    // from the device's day would carry the wrong date.
    offline->storeZone = QStringLiteral("Pacific/Kiritimati");
    makeManager();
    signInAndSave();
    ASSERT_NE(synchronizer(), nullptr);
    // Queued before the write, so that the direct attempt is the request that gets the 503.
    TaskListWrites::of(server)->answerNext({503});
    EXPECT_ANY_THROW(
        test::await(synchronizer()->addComments(12, {{QStringLiteral("Fridge checked"), test::testNow()}})));
    // The caller hears the failure, yet the write is kept. The count is awaited rather than read
    // at once, so the test does not depend on the row being stored before the exception arrives.
    ASSERT_TRUE(spinUntil([&] { return synchronizer()->pendingCount() == 1; }));
    // A second store on the same file reads the row back, so the check covers what was written to
    // disk and not what the synchronizer holds in memory.
    const auto rows = RequestQueueStore(queuePath).rows(synchronizer()->filter());
    ASSERT_EQ(rows.size(), 1u);
    // The expected date goes through the default locale's short format as well, so the test holds
    // whatever locale it runs under.
    EXPECT_EQ(rows.front().outgoingCompletionMessage,
        QStringLiteral("Opening checks ") + QLocale().toString(QDate(2026, 3, 10), QLocale::ShortFormat));
}

TEST_F(SynchronizerAdapterTest, RowsKeptByAnEndedRunAreFoundAndReplayedInTheirOrder)
{
    {
        // The earlier run kept two writes and was ended while it sent a third one directly.
        RequestQueueStore earlier(queuePath);
        const QDateTime now = test::testNow(); // the run's pinned moment, which the queue ages its rows by
        // Added as b, a, c but made 120, 180 and 60 seconds ago. By age the order is a, b, c, so
        // the bodies must arrive as [1], [2], [3]; a replay in order of insertion would give [2],
        // [1], [3]. The block's end closes this store before the manager's synchronizer opens the
        // same file.
        earlier.add(storedWrite(base, QStringLiteral("b"), "[2]", now.addSecs(-120)));
        earlier.add(storedWrite(base, QStringLiteral("a"), "[1]", now.addSecs(-180)));
        earlier.add(storedWrite(base, QStringLiteral("c"), "[3]", now.addSecs(-60)), true);
    }
    makeManager();
    // Three rows are on disk already, but without a signed-in user nothing has read them, so there
    // is nothing to show a banner for.
    EXPECT_FALSE(manager->showNoNetworkConnectionBanner());

    signInAndSave();
    ASSERT_NE(synchronizer(), nullptr);
    // Three, not two: the row that was being sent when the earlier run ended counts as pending
    // again.
    EXPECT_EQ(synchronizer()->pendingCount(), 3);
    EXPECT_TRUE(manager->showNoNetworkConnectionBanner());
    EXPECT_EQ(server.requestCount(), 0) << "the path reads offline: nothing is sent yet";

    path->setPath(networkPath);
    // A pending count of zero comes before the bodies are read, so accepted() is complete by then.
    // Comparing whole lists checks the order as well as the content.
    ASSERT_TRUE(spinUntil([&] { return synchronizer()->pendingCount() == 0; }));
    QStringList bodies;
    for (const auto &write : TaskListWrites::of(server)->accepted())
        bodies << QString::fromUtf8(write.body);
    EXPECT_EQ(bodies, (QStringList{QStringLiteral("[1]"), QStringLiteral("[2]"), QStringLiteral("[3]")}));
    EXPECT_FALSE(manager->showNoNetworkConnectionBanner());
}

} // namespace
