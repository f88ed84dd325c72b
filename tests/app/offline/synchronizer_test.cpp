// The task-list synchronizer end to end over real HTTP: writes made while the server cannot be reached are
// kept (without the token) and replayed in order once the path source reports the network back; the
// newest write of a control wins; a 409 is not kept and a 500 is; a synchronizer without its queue says so;
// the operation id and row body of a control write.

#include "offlinetestsupport.h"
#include "recordingtasklistsynchronizerenvironment.h"

#include "mobilecore/network/kvbasicerror.h"
#include "models/tasklistinputcontrols.h"
#include "networktestsupport.h"
#include "offline/tasklistsynchronizer.h"
#include "reachability/manualpathsource.h"
#include "reachability/reachabilitybridge.h"
#include "support/testenv.h"
#include "testserver/routes/routes.h"
#include "testserver/routes/tasklistwrites.h"
#include "testserver/testserver.h"

#include <QNetworkAccessManager>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <optional>

using namespace kv;
using namespace kv::offlinetest;
using testserver::TaskListWrites;
using testserver::TestServer;

namespace {

// Both paths leave the two flags false, so the status alone moves the tests between offline and
// online.
const NetworkPath offlinePath{NetworkPath::Status::unsatisfied, false, false};
const NetworkPath onlinePath{NetworkPath::Status::satisfied, false, false};

// Makes a control whose value id and text a test chooses, while its list, row and column stay
// fixed. The value id is therefore what tells two controls apart: ids 5 and 6 give two stored
// writes, while 5 used twice gives one.
std::shared_ptr<older::TaskListTextControlDTO> textControl(std::int64_t valueId, const QString &text)
{
    auto control = std::make_shared<older::TaskListTextControlDTO>();
    using older::JSONObject;
    // The value goes in through the JSON reader, nested under its kind, so the control holds it as
    // one read from a server answer would.
    control->initWithDictionary(JSONObject{{QStringLiteral("value"),
        JSONObject{{QStringLiteral("textValue"),
            JSONObject{{QStringLiteral("id"), valueId}, {QStringLiteral("text"), text}}}}}});
    // The JSON above carries no place. These three fields supply it, and controlOperationId writes
    // them out as ListId, TaskId and ColumnNumber.
    control->taskListId = 12;
    control->taskRowId = 7;
    control->columnNumber = 2;
    return control;
}

// Keeps two things apart that a test moves separately: whether the server answers (server.reset()
// and bringServerUp()) and what the path source reports (path->setPath()). A synchronizer is given
// the addresses of manager and bridge, so the tests hold it in a local that is gone before these
// members are.
class SynchronizerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Has to come first: the port, the base URL and the shared data are all read from a
        // running server.
        bringServerUp();
        // The first listen gets port 0 and ends up on a free one. Keeping that number lets a later
        // bringServerUp() return at the same address, which base and the stored writes still name.
        port = server->port();
        base = server->baseUrl().toString();
        shared = std::make_shared<test::FixedSharedData>(server->baseUrl());
        // The directory is named after the running test, which keeps one test's queue out of
        // another's.
        store = std::make_shared<RequestQueueStore>(
            test::makeTempDir(QString::fromUtf8(testing::UnitTest::GetInstance()->current_test_info()->name()))
            + QStringLiteral("/q.sqlite"));
        bridge.startMonitoring();
    }

    // Runs from SetUp and again in the middle of a test, after server.reset(), to play a server
    // that comes back.
    void bringServerUp()
    {
        // Replaces the whole server object, so routes, tokens and recorded requests start anew,
        // and the routes must be registered again below.
        server.emplace();
        ASSERT_TRUE(server->listen(port));
        testserver::registerTaskListWriteRoutes(*server);
        // A new server knows none of the old tokens: the session holds the one it issues now.
        session->headers = {{QStringLiteral("Authorization"),
                                server->tokens().issueToken(QStringLiteral("jane"), std::chrono::hours(1))},
            {QStringLiteral("Client-Pod"), QStringLiteral("pod-7")}};
    }

    // With withQueue false the store is null and everything else stays the same, which stands for
    // a queue that could not be opened. The session and the store are shared with the fixture, so
    // a test can look at the rows directly.
    std::unique_ptr<TaskListSynchronizer> synchronizer(bool withQueue = true)
    {
        TaskListSynchronizer::Settings settings;
        settings.environment = NetworkEnvironment(&manager, shared, &bridge);
        settings.session = session;
        settings.store = withQueue ? store : nullptr;
        settings.baseURL = base;
        settings.employeeId = 33;
        settings.storeId = 4;
        settings.reachability = &bridge;
        auto environment = std::make_shared<test::RecordingTaskListSynchronizerEnvironment>();
        environment->namesLists = true;
        environment->front = AppModule::mySchedule;
        return std::make_unique<TaskListSynchronizer>(std::move(settings), std::move(environment));
    }

    // Reads the server now running, so it must not be called between server.reset() and
    // bringServerUp().
    QList<testserver::TaskListWrite> accepted() { return TaskListWrites::of(*server)->accepted(); }

    quint16 port = 0;
    QString base;
    std::optional<TestServer> server;
    QNetworkAccessManager manager;
    std::shared_ptr<const test::FixedSharedData> shared;
    std::shared_ptr<test::RecordingSession> session = std::make_shared<test::RecordingSession>();
    std::shared_ptr<RequestQueueStore> store;
    // Kept as a raw pointer so that tests can change the path after ownership has passed on. It
    // must stay declared before bridge, whose initializer reads it, as members are initialized in
    // order of declaration.
    ManualPathSource *path = new ManualPathSource(offlinePath); // owned by the bridge
    ReachabilityBridge bridge{std::unique_ptr<NetworkPathSource>(path)};
};

TEST_F(SynchronizerTest, WritesMadeOfflineWaitAndGoOutInOrderWhenTheNetworkReturns)
{
    const auto sync = synchronizer();
    // Both spies are attached before start(), so no signal can be missed.
    QSignalSpy finished(sync.get(), &TaskListSynchronizer::syncFinished);
    QSignalSpy alert(sync.get(), &TaskListSynchronizer::syncCompletedAlertRequested);
    sync->start();
    server.reset();

    // The caller still gets the failure although the write is kept: storing it does not turn the
    // call into a success.
    EXPECT_ANY_THROW(test::await(sync->update(12, 7, textControl(5, QStringLiteral("first")), std::nullopt)));
    EXPECT_ANY_THROW(
        test::await(sync->addComments(12, {{QStringLiteral("Fridge checked"), QDateTime::fromMSecsSinceEpoch(1000)}})));
    EXPECT_ANY_THROW(test::await(sync->update(12, 8, textControl(6, QStringLiteral("second")), std::nullopt)));
    // The count is waited for, since the row need not be in the queue yet when the call throws.
    ASSERT_TRUE(spinUntil([&] { return sync->pendingCount() == 3; }));
    EXPECT_TRUE(sync->showNoNetworkConnectionBanner());
    // The stored header bytes are searched for the scheme as well as the header name, so a token
    // kept under another name would show too.
    for (const NetworkQueue &row : store->rows(sync->filter()))
        EXPECT_FALSE(row.httpHeaders->contains("Bearer") || row.httpHeaders->contains("Authorization"));

    // The server must answer before the path turns online, because that change sets off the
    // replay, which would otherwise meet a closed port.
    bringServerUp();
    path->setPath(onlinePath);
    // An empty queue alone is not enough: takeFirst() below needs the finished signal to have
    // arrived.
    ASSERT_TRUE(spinUntil([&] { return sync->pendingCount() == 0 && !finished.isEmpty(); }));
    const auto writes = accepted();
    ASSERT_EQ(writes.size(), 3);
    EXPECT_TRUE(writes[0].body.contains("first"));
    EXPECT_EQ(writes[1].path, QStringLiteral("/kv/rest/qtl/tasklist/12/comments"));
    EXPECT_TRUE(writes[2].body.contains("second"));
    // The flag tells a replayed write from one sent directly, which the next test expects to be
    // false.
    for (const auto &write : writes)
        EXPECT_TRUE(write.offline);
    EXPECT_FALSE(sync->showNoNetworkConnectionBanner());
    const auto result = finished.takeFirst().at(0).value<SyncResult>();
    EXPECT_EQ(result.count(SyncOutcome::sent), 3);
    // Waited for on its own, as the alert may follow the finished signal later.
    ASSERT_TRUE(spinUntil([&] { return !alert.isEmpty(); }));
    EXPECT_EQ(alert.at(0).at(0).toString(), QStringLiteral("Task List Data Sync Completed"));
    EXPECT_TRUE(alert.at(0).at(1).toString().startsWith(
        QStringLiteral("Your offline Task List data has synced successfully.\nList 12 ")));
}

TEST_F(SynchronizerTest, TheNewestWriteOfAControlWins)
{
    const auto sync = synchronizer();
    sync->start();
    server.reset();
    EXPECT_ANY_THROW(test::await(sync->update(12, 7, textControl(5, QStringLiteral("old")), std::nullopt)));
    EXPECT_ANY_THROW(test::await(sync->update(12, 7, textControl(5, QStringLiteral("older")), std::nullopt)));
    // Two failed writes but one row: both have value id 5 in the same column, row and list, so the
    // later one takes the earlier one's place.
    ASSERT_TRUE(spinUntil([&] { return sync->pendingCount() == 1; }));

    // Still unreachable by the path, but the server answers: the write goes out at once.
    bringServerUp();
    test::await(sync->update(12, 7, textControl(5, QStringLiteral("newest")), std::nullopt));
    // The direct success must also remove the kept "older", or the replay would put it over
    // "newest" on the server.
    ASSERT_TRUE(spinUntil([&] { return sync->pendingCount() == 0; }));
    path->setPath(onlinePath);
    // The condition is never true, so this runs the event loop for the full 300 ms and gives a
    // wrong replay time to reach the server.
    spinUntil([] { return false; }, std::chrono::milliseconds(300));
    const auto writes = accepted();
    ASSERT_EQ(writes.size(), 1);
    EXPECT_TRUE(writes[0].body.contains("newest"));
    EXPECT_FALSE(writes[0].offline);
}

TEST_F(SynchronizerTest, AConflictIsNotKeptAndAServerErrorIs)
{
    const auto sync = synchronizer();
    sync->start();
    // Answers are used up in order: the removal of photo 99 gets the 409 and that of photo 100 the
    // 500. Both calls throw, but only the second leaves a row.
    TaskListWrites::of(*server)->answerNext({409, 500});
    EXPECT_THROW(test::await(sync->deleteTaskRowPhoto(12, 7, 99)), KVBasicError);
    EXPECT_THROW(test::await(sync->deleteTaskRowPhoto(12, 7, 100)), KVBasicError);
    ASSERT_TRUE(spinUntil([&] { return sync->pendingCount() == 1; }));
    const auto rows = store->rows(sync->filter());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].urlString.endsWith(QStringLiteral("/attachment/100")));
    EXPECT_EQ(rows[0].assosiatedObjectId, QStringLiteral("12"));
    // Each write has a key of its own, and the kept one replays under the key its first send had.
    QList<QByteArray> keys;
    // The server's record is in order of arrival, so keys[0] belongs to photo 99 and keys[1] to
    // photo 100, the one whose row was kept.
    for (const auto &request : server->requests()) {
        if (request.path.contains(QStringLiteral("/attachment/")))
            keys << request.header("Idempotency-Key");
    }
    ASSERT_EQ(keys.size(), 2);
    EXPECT_FALSE(keys[0].isEmpty());
    EXPECT_NE(keys[0], keys[1]);
    EXPECT_EQ(idempotencyKeyOf(rows[0]).toUtf8(), keys[1]);
}

TEST_F(SynchronizerTest, WithoutItsQueueAFailedWriteAsksForTheOfflineAlert)
{
    const auto sync = synchronizer(false);
    QSignalSpy broken(sync.get(), &TaskListSynchronizer::offlineBrokenAlertRequested);
    sync->start();
    EXPECT_FALSE(sync->canWorkOffline());
    server.reset();
    EXPECT_ANY_THROW(
        test::await(sync->addTaskRowComments(12, 7, {{QStringLiteral("x"), QDateTime::currentDateTimeUtc()}})));
    // The alert is asked for by the failed write, not by start(), which only leaves
    // canWorkOffline() false.
    ASSERT_TRUE(spinUntil([&] { return !broken.isEmpty(); }));
    EXPECT_EQ(sync->pendingCount(), 0);
}

TEST_F(SynchronizerTest, AnUnsentFollowUpOrPhotoIsForgottenWithItsParts)
{
    const auto sync = synchronizer();
    // The suffix is list, row and follow-up id, the last being 0 while the server has given none.
    NetworkQueue creation
        = storedWrite(base, TaskListSynchronizer::followUpCreationOperationId(12, 34, QStringLiteral("12,34,0")), {});
    // Label, method, path and suffix are joined without separators, so "/v2" and "12,34,0" run
    // together as "/v212,34,0".
    EXPECT_EQ(creation.operationId,
        QStringLiteral("TLFollowUpCreateV2POST/kv/rest/qtl/tasklist/12/task/34/followup/v212,34,0"));
    creation.multipartsData = {NetworkMultipart::make("{}", QStringLiteral("followup"), {}, {}),
        NetworkMultipart::make("1", QStringLiteral("timestamp"), {}, {}),
        NetworkMultipart::make("jpeg", QStringLiteral("file"), QStringLiteral("a.jpg"), QStringLiteral("image/jpeg"))};
    store->add(creation);
    NetworkQueue photo = storedWrite(base, QStringLiteral("photo"), {});
    photo.multipartsData = {NetworkMultipart::make("jpeg", QStringLiteral("file"), QStringLiteral("b.jpg"), {})};
    store->add(photo);

    // A photo id other than 0 is refused even though the part id matches a stored row. With 0 the
    // row is found through that part id.
    EXPECT_FALSE(sync->forgetUnsentPhoto(55, {photo.multipartsData[0].id})) << "a photo on the server stays";
    EXPECT_TRUE(sync->forgetUnsentPhoto(0, {photo.multipartsData[0].id}));
    EXPECT_TRUE(sync->forgetUnsentFollowUp(12, 34, QStringLiteral("12,34,0")));
    // The second call finds nothing left and says so by returning false.
    EXPECT_FALSE(sync->forgetUnsentFollowUp(12, 34, QStringLiteral("12,34,0")));
    EXPECT_EQ(store->count(sync->filter()), 0);
}

TEST(OfflineBrokenAlert, StorageFullBelowFiveHundredMegabytes)
{
    // The limit is counted in decimal megabytes and is exclusive: 499,999,999 free bytes count as
    // full, 500,000,000 do not.
    for (const auto &[free, title] : {std::pair{qint64(499'999'999), "Storage Full"},
             std::pair{qint64(500'000'000), "Failed to load offline module"}}) {
        auto environment = std::make_shared<test::RecordingTaskListSynchronizerEnvironment>();
        environment->freeBytes = free;
        const TaskListSynchronizer sync({}, environment);
        EXPECT_EQ(sync.offlineBrokenAlert().title, QString::fromUtf8(title)) << free;
    }
}

TEST(ControlWrite, OperationIdNamesTheControlUserStoreAndServerOnEightLines)
{
    auto control = textControl(5, QStringLiteral("x"));
    // The name in the id comes from this number and not from the value, which is still a text
    // value here.
    control->controlType = 10;
    // The line breaks and indents belong to the id. A missing server is written as nil, a given
    // one as Optional with the address in quotes.
    EXPECT_EQ(controlOperationId(*control, 33, 4, std::nullopt),
        QStringLiteral("TemperatureControl:\n    ValueId=5:\n    ColumnNumber=(2):\n    ListId=12:\n    TaskId=7:\n    "
                       "UserId=33:\n    ClientId=4:\n    nil"));
    EXPECT_TRUE(controlOperationId(*control, 33, 4, QStringLiteral("https://a.example"))
                    .endsWith(QStringLiteral("\n    Optional(\"https://a.example\")")));
    // An unknown type keeps its number in the name, so two unknown types do not share an id.
    control->controlType = 99;
    EXPECT_TRUE(controlOperationId(*control, 33, 4, std::nullopt).startsWith(QStringLiteral("UnknownControl99:")));

    const auto row = controlSynchronizableJSON(*control, 7, QDateTime::fromMSecsSinceEpoch(250));
    EXPECT_EQ(row.find(QStringLiteral("completionDate"))->toUnsigned(), 250u);
    EXPECT_EQ(row.find(QStringLiteral("id"))->toInteger(), 7);
    // Without a date the key is left out altogether, not written as null.
    EXPECT_FALSE(controlSynchronizableJSON(*control, 7, std::nullopt).contains(QStringLiteral("completionDate")));
}

} // namespace
