// The replay over real HTTP against the test server: the answer table (409, 500, bodiless 2xx, 401, 5xx,
// other 4xx), order and one write at a time, the current token instead of the stored one, back-off, the
// keep period, a stop between writes and stored photo uploads.

#include "offlinetestsupport.h"

#include "networktestsupport.h"
#include "offline/appsynchronizer.h"
#include "offline/appsynchronizerenvironment.h"
#include "support/testenv.h"
#include "testserver/routes/routes.h"
#include "testserver/routes/tasklistwrites.h"
#include "testserver/handlers.h"
#include "testserver/testserver.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>

#include <gtest/gtest.h>

using namespace kv;
using namespace kv::offlinetest;
using testserver::TaskListWrites;
using testserver::TestServer;

namespace {

/** The replay's clock, which a test sets, and the logouts it asked for. */
class RecordingReplayEnvironment final : public AppSynchronizerEnvironment {
public:
    // The synchronizer reads its time here, so a test moves `now` forward instead of waiting for a
    // back-off to pass.
    [[nodiscard]] QDateTime clock() const override { return now; }
    void logoutRequested() override { ++logouts; }

    // A fixed start time. Rows are dated relative to it, which lets the tests compare ages and
    // retry times exactly.
    QDateTime now = QDateTime::fromString(QStringLiteral("2026-03-09T15:00:00Z"), Qt::ISODate);
    int logouts = 0;
};

// Gives each test its own server, session and queue store. Synchronizers built by replay() share
// that store, so a later run meets the rows an earlier one left behind.
class ReplayTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Listening comes first because the base URL is read from the running server. A fatal
        // failure here makes GoogleTest skip the test body.
        ASSERT_TRUE(server.listen());
        testserver::registerTaskListWriteRoutes(server);
        base = server.baseUrl().toString();
        token = server.tokens().issueToken(QStringLiteral("jane"), std::chrono::hours(1));
        // These are the headers of the session as it is now. Tests compare them with what arrives
        // at the server, to show that a replayed row goes out with the current token.
        session->headers
            = {{QStringLiteral("Authorization"), token}, {QStringLiteral("Client-Pod"), QStringLiteral("pod-7")}};
        store = std::make_shared<RequestQueueStore>(
            test::makeTempDir(QString::fromUtf8(testing::UnitTest::GetInstance()->current_test_info()->name()))
            + QStringLiteral("/q.sqlite"));
    }

    // Builds a new synchronizer on each call. A test that checks behaviour across runs, such as
    // the back-off, keeps one and runs it again.
    std::shared_ptr<AppSynchronizer> replay(int daysToKeep = 5)
    {
        AppSynchronizer::Settings settings;
        settings.environment = NetworkEnvironment(&manager, nullptr);
        settings.session = session;
        settings.store = store;
        settings.filter = taskListFilter(base);
        settings.daysToKeepRequest = daysToKeep;
        return std::make_shared<AppSynchronizer>(std::move(settings), environment);
    }

    SyncResult run(const std::shared_ptr<AppSynchronizer> &synchronizer)
    {
        return test::await(AppSynchronizer::run(synchronizer));
    }

    // Row i gets the id op-i, the body [i] and a creation time 600 - 60 * i seconds ago. With
    // three rows these are 540, 480 and 420 seconds, so op-1 is the oldest. From the tenth row on,
    // the time would no longer lie in the past.
    void storeRows(int count)
    {
        for (int i = 1; i <= count; ++i) {
            store->add(storedWrite(base, QStringLiteral("op-%1").arg(i), QByteArray("[") + QByteArray::number(i) + "]",
                now.addSecs(-600 + 60 * i)));
        }
    }

    // Lists the bodies of the writes the server took, in the order it recorded them. Writes
    // answered with an error such as 503 do not appear. The cast is there because this method is
    // const while the lookup is given a mutable server.
    QStringList acceptedBodies() const
    {
        QStringList bodies;
        for (const auto &write : TaskListWrites::of(const_cast<TestServer &>(server))->accepted())
            bodies << QString::fromUtf8(write.body);
        return bodies;
    }

    TestServer server;
    QString base;
    QString token;
    QNetworkAccessManager manager;
    std::shared_ptr<test::RecordingSession> session = std::make_shared<test::RecordingSession>();
    std::shared_ptr<RequestQueueStore> store;
    std::shared_ptr<RecordingReplayEnvironment> environment = std::make_shared<RecordingReplayEnvironment>();
    // This reference and the next point into `environment`, which must stay declared above them
    // because members are initialised in declaration order. Assigning to `now` therefore changes
    // the time the synchronizer sees.
    QDateTime &now = environment->now;
    int &logouts = environment->logouts;
};

// `statuses` are the server's next answers in order, and `outcomes` holds one entry for each row
// the run reports. Both can be shorter than `rows`: after a 503 for the first of two rows, the
// second is never sent and has no outcome.
struct AnswerCase {
    const char *name;
    int rows;
    QList<int> statuses;
    std::vector<SyncOutcome> outcomes;
    int pendingAfter;
    int refusedAfter;
    bool completed;
    int logouts;
};

class ReplayAnswers : public ReplayTest, public testing::WithParamInterface<AnswerCase> {};

// Stores the rows, scripts the answers, runs once, then compares the report with what is left in
// the store. Both sides matter, since a row could be reported correctly and still remain queued.
TEST_P(ReplayAnswers, EachAnswerDecidesTheRowAndTheRunReportsIt)
{
    const AnswerCase &c = GetParam();
    storeRows(c.rows);
    TaskListWrites::of(server)->answerNext(c.statuses);
    const SyncResult result = run(replay());

    std::vector<SyncOutcome> outcomes;
    for (const auto &row : result.rows)
        outcomes.push_back(row.outcome);
    EXPECT_EQ(outcomes, c.outcomes);
    // The pending count leaves out refused rows: in the 404 case it is 0 while the refused list
    // holds one row.
    EXPECT_EQ(store->count(taskListFilter(base)), c.pendingAfter);
    EXPECT_EQ(int(store->refused(taskListFilter(base)).size()), c.refusedAfter);
    EXPECT_EQ(result.completed(), c.completed);
    EXPECT_EQ(logouts, c.logouts);
    // Only writes the server took are named in the sync message.
    QStringList expectedMessages;
    // Position i stands for op-(i + 1) because rows go out oldest first. For 409, 500, 200 only i
    // = 2 is sent, so the one expected message names op-3.
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        if (outcomes[i] == SyncOutcome::sent)
            expectedMessages << QStringLiteral("Opening checks op-%1").arg(i + 1);
    }
    EXPECT_EQ(result.successMessages(), expectedMessages);
}

// A run counts as completed when no row is kept, even if every row was dropped or refused. A kept
// row ends the run, and only the 401 also asks for a logout. The case names become test names, so
// they are limited to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, ReplayAnswers,
    testing::Values(
        AnswerCase{"conflict_and_server_error_leave_the_queue", 3, {409, 500, 200},
            {SyncOutcome::conflictDropped, SyncOutcome::serverErrorDropped, SyncOutcome::sent}, 0, 0, true, 0},
        AnswerCase{"only_dropped_rows_still_complete", 2, {409, 500},
            {SyncOutcome::conflictDropped, SyncOutcome::serverErrorDropped}, 0, 0, true, 0},
        AnswerCase{"bodiless_2xx_is_accepted", 1, {204}, {SyncOutcome::sent}, 0, 0, true, 0},
        AnswerCase{"unavailable_keeps_the_row_and_holds_back_the_rest", 2, {503}, {SyncOutcome::kept}, 2, 0, false, 0},
        AnswerCase{"unauthorized_keeps_the_row_and_asks_for_logout", 2, {401}, {SyncOutcome::kept}, 2, 0, false, 1},
        AnswerCase{"refused_for_good_is_set_aside_and_the_queue_moves_on", 2, {404, 200},
            {SyncOutcome::refused, SyncOutcome::sent}, 0, 1, true, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ReplayTest, RowsGoOutOldestFirstWithTheCurrentTokenAndTheOfflineMarker)
{
    // The rows are added in the order 3, 1, 2, so sending them by insertion order would fail the
    // check for 1, 2, 3.
    store->add(storedWrite(base, QStringLiteral("c"), "[3]", now.addSecs(-60)));
    store->add(storedWrite(base, QStringLiteral("a"), "[1]", now.addSecs(-180)));
    store->add(storedWrite(base, QStringLiteral("b"), "[2]", now.addSecs(-120)));
    const SyncResult result = run(replay());
    EXPECT_TRUE(result.completed());
    EXPECT_EQ(acceptedBodies(), (QStringList{QStringLiteral("[1]"), QStringLiteral("[2]"), QStringLiteral("[3]")}));
    for (const auto &request : server.requests()) {
        EXPECT_EQ(request.header("Authorization"), token.toUtf8());
        EXPECT_EQ(request.header("Client-Pod"), QByteArray("pod-7"));
        EXPECT_EQ(request.header("OfflineData"), QByteArray("true"));
    }
    EXPECT_EQ(store->count(taskListFilter(base)), 0);
}

// Three runs of one synchronizer: the first gets a 503, the second comes too early and sends
// nothing, the third comes after the retry time and empties the queue in order.
TEST_F(ReplayTest, AKeptRowBacksOffAndTheRowsBehindItWait)
{
    storeRows(2);
    TaskListWrites::of(server)->answerNext({503});
    const auto synchronizer = replay();
    const SyncResult first = run(synchronizer);
    ASSERT_TRUE(first.retryAt);
    // Exact equality works because the clock stands still during the run.
    EXPECT_EQ(*first.retryAt, now.addSecs(2));

    // Forgets the first attempt, so that a count of 0 proves the early run sent nothing.
    server.clearRequests();
    const SyncResult early = run(synchronizer);
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_FALSE(early.completed());

    // Three seconds is past the two-second back-off. The single scripted 503 is used up by now, so
    // both writes are accepted.
    now = now.addSecs(3);
    const SyncResult later = run(synchronizer);
    EXPECT_TRUE(later.completed());
    EXPECT_EQ(acceptedBodies(), (QStringList{QStringLiteral("[1]"), QStringLiteral("[2]")}));
}

// Tests the edge of the five-day period: a row exactly 5 days old has expired, one of 4 days is
// still sent.
TEST_F(ReplayTest, RowsOutsideTheKeepPeriodAreDroppedUnsent)
{
    store->add(storedWrite(base, QStringLiteral("old"), "[0]", now.addDays(-5)));
    store->add(storedWrite(base, QStringLiteral("recent"), "[1]", now.addDays(-4)));
    const SyncResult result = run(replay());
    // The expired row is reported as well, although it never reached the server.
    ASSERT_EQ(result.rows.size(), 2u);
    EXPECT_EQ(result.rows[0].outcome, SyncOutcome::expired);
    EXPECT_EQ(acceptedBodies(), QStringList{QStringLiteral("[1]")});

    store->add(storedWrite(base, QStringLiteral("ancient"), "[9]", now.addDays(-40)));
    // The first run emptied the queue, so the one sent row can only be the 40-day-old one.
    EXPECT_EQ(run(replay(0)).count(SyncOutcome::sent), 1) << "a keep period of 0 keeps rows for ever";
}

TEST_F(ReplayTest, AStopTakesEffectBeforeTheNextRow)
{
    storeRows(3);
    const auto synchronizer = replay();
    int seen = 0;
    // The handler holds references to `seen` and `synchronizer`, so both must live until the run
    // is over.
    server.addRoute(
        testserver::Method::Put, QStringLiteral("/kv/rest/qtl/tasklist/{id}/task"),
        [&](const testserver::Request &) {
            // The stop arrives while the second write is still being answered. That write finishes
            // and leaves the queue, and the third is not started, so one of three rows remains.
            if (++seen == 2)
                synchronizer->stop();
            return testserver::Response::empty();
        },
        TestServer::Access::Protected);
    const SyncResult result = run(synchronizer);
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(store->count(taskListFilter(base)), 1);
}

// Sends two uploads: the first is answered with 409 and dropped, the second is accepted. A
// conflict therefore does not hold up the uploads behind it.
TEST_F(ReplayTest, AStoredPhotoUploadGoesOutWithTheSessionHeadersAndCountsAConflictAsDone)
{
    NetworkQueue upload = storedWrite(base, QStringLiteral("photo"), {});
    upload.urlString = base + QStringLiteral("/kv/rest/qtl/tasklist/12/task/7/attachment");
    upload.httpMethod = QStringLiteral("POST");
    upload.multipartsData = {NetworkMultipart::make("1700", QStringLiteral("timestamp"), {}, {}),
        NetworkMultipart::make(
            "jpeg-bytes", QStringLiteral("file"), QStringLiteral("a.jpg"), QStringLiteral("image/jpeg"))};
    store->add(upload);
    // The second upload is a copy of the first, so the operation and its parts get new ids to make
    // it a separate row.
    upload.operationId = QStringLiteral("photo-2");
    for (auto &part : upload.multipartsData)
        part.id = newOperationUuid();
    // One second later puts the copy behind the first upload, which fixes which of the two
    // receives the 409.
    upload.created = upload.created.addSecs(1);
    store->add(upload);
    TaskListWrites::of(server)->answerNext({409});

    const SyncResult result = run(replay());
    ASSERT_EQ(result.rows.size(), 2u);
    EXPECT_EQ(result.rows[0].outcome, SyncOutcome::conflictDropped) << result.rows[0].detail.toStdString();
    EXPECT_EQ(result.rows[1].outcome, SyncOutcome::sent);
    // This is the second, accepted upload.
    const auto request = server.lastRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->header("Authorization"), token.toUtf8());
    // Plain writes carry this marker, stored uploads do not.
    EXPECT_FALSE(request->hasHeader("OfflineData"));
    EXPECT_TRUE(request->body.contains("jpeg-bytes"));
    EXPECT_EQ(store->count(taskListFilter(base)), 0);
}

// One row and one answer, with the exact console text expected for it.
struct ConsoleCase {
    const char *name;
    bool multipart;
    int status;
    const char *line; ///< empty: the answer writes no line
};

class ReplayConsole : public ReplayTest, public testing::WithParamInterface<ConsoleCase> {};

// What became of a replayed row is written to the console in the queue's own words, one line per answer.
TEST_P(ReplayConsole, TheConsoleSaysWhatBecameOfEachRow)
{
    const ConsoleCase &c = GetParam();
    NetworkQueue row = storedWrite(base, QStringLiteral("row"), "[1]", now.addSecs(-60));
    if (c.multipart) {
        row.urlString = base + QStringLiteral("/kv/rest/qtl/tasklist/12/task/7/attachment");
        row.httpMethod = QStringLiteral("POST");
        // Removes the plain body, so the row carries its content in the parts alone.
        row.requestData.reset();
        row.multipartsData = {NetworkMultipart::make("1700", QStringLiteral("timestamp"), {}, {}),
            NetworkMultipart::make(
                "jpeg-bytes", QStringLiteral("file"), QStringLiteral("a.jpg"), QStringLiteral("image/jpeg"))};
    }
    store->add(row);
    TaskListWrites::of(server)->answerNext({c.status});
    // Has to exist before the run starts, to catch the lines written during it.
    const OfflineLogRecorder recorder;
    (void)run(replay());
    // No lines join to an empty string, which matches the empty expectation. An unexpected second
    // line would show up after a `|` and fail the comparison.
    EXPECT_EQ(recorder.lines().join(u'|').toStdString(), std::string(c.line));
}

// The texts are compared character by character, including line breaks, double spaces and
// spelling. The same status reads differently for plain and multipart rows, and an accepted plain
// write is silent while an accepted upload writes a line.
INSTANTIATE_TEST_SUITE_P(Table, ReplayConsole,
    testing::Values(ConsoleCase{"plain_2xx", false, 200, ""},
        ConsoleCase{"plain_401", false, 401,
            "AppSynchronizer will reschedule request because\nit has problem with authorization"},
        ConsoleCase{"plain_409", false, 409, "AppSynchronizer failed because of conflict! We will delete current one"},
        ConsoleCase{"plain_500", false, 500,
            "AppSynchronizer 500 status code. Please check your payload.\nThis Reuqest will be deleted to unblock a "
            "queue if you not in DEBUG mode."},
        ConsoleCase{"plain_503", false, 503,
            "AppSynchronizer - will reschedule\nbecause server has some problems in 500th range"},
        ConsoleCase{"plain_404", false, 404, "AppSynchronizer - request\nfailed with statusCode: 404"},
        ConsoleCase{"multipart_2xx", true, 200, "AppSynchronizer multipart upload task finished with success"},
        ConsoleCase{
            "multipart_409", true, 409, "Multipart upload task failed because of conflict! We will delete current one"},
        ConsoleCase{"multipart_500", true, 500,
            "AppSynchronizer 500 status code. Please check your payload. This Reuqest will be deleted to unblock a "
            "queue if you not in DEBUG mode."},
        ConsoleCase{"multipart_401", true, 401,
            "AppSynchronizer multipart upload task will reschedule because have problem with authorization"},
        ConsoleCase{"multipart_503", true, 503,
            "AppSynchronizer multipart upload task  - will reschedule because server has some problems in 500th "
            "range"},
        ConsoleCase{
            "multipart_404", true, 404, "AppSynchronizer multipart upload task - request failed with statusCode: 404"}),
    [](const auto &info) { return std::string(info.param.name); });

// A replayed write whose whole transfer runs past the time-out stays for the next run, and the console says why.
TEST_F(ReplayTest, AWriteThatTimesOutStaysAndTheConsoleSaysSo)
{
    using namespace std::chrono_literals;
    store->add(storedWrite(base, QStringLiteral("slow"), "[1]", now.addSecs(-60)));
    // The answer takes 3 seconds against a time-out of 300 milliseconds, so the time-out comes
    // first by a wide margin.
    server.addAsyncRoute(testserver::Method::Put, QStringLiteral("/kv/rest/qtl/tasklist/{id}/task"),
        testserver::delayed(3s, [](const testserver::Request &) { return testserver::Response::empty(); }),
        TestServer::Access::Protected);
    // Built by hand because replay() offers no way to set the time-out. The keep period stays at
    // its default here.
    AppSynchronizer::Settings settings;
    settings.environment = NetworkEnvironment(&manager, nullptr);
    settings.session = session;
    settings.store = store;
    settings.filter = taskListFilter(base);
    settings.requestTimeout = 300ms;
    const auto synchronizer = std::make_shared<AppSynchronizer>(std::move(settings), environment);
    const OfflineLogRecorder recorder;
    const SyncResult result = run(synchronizer);
    ASSERT_EQ(result.rows.size(), 1u);
    EXPECT_EQ(result.rows[0].outcome, SyncOutcome::kept);
    EXPECT_EQ(store->count(taskListFilter(base)), 1);
    EXPECT_EQ(recorder.lines(),
        (QStringList{
            QStringLiteral("    Are you using `network link conditioner` for testing?\n    I know, you do:) Nice "
                           "try but... not this time.\n    Request will reschedule")}));
}

// Checks the `Idempotency-Key` header over three runs: a stored key is sent unchanged on each
// attempt, a row without one gets a key made from its operation id and sequence number, and a
// repeated key is not taken twice.
TEST_F(ReplayTest, EveryAttemptOfAStoredWriteNamesItAlikeAndTheServerTakesARepeatOnce)
{
    // The direct send stored its key with the headers; a row stored before keys has none.
    NetworkQueue keyed = storedWrite(base, QStringLiteral("keyed"), "[1]", now.addSecs(-120));
    // Adds the key to the headers already stored with the row, leaving the others as they are.
    QJsonObject headers = QJsonDocument::fromJson(*keyed.httpHeaders).object();
    headers.insert(QStringLiteral("Idempotency-Key"), QStringLiteral("key-of-the-first-send"));
    keyed.httpHeaders = QJsonDocument(headers).toJson(QJsonDocument::Compact);
    store->add(keyed);
    const std::int64_t plainSequence = store->add(storedWrite(base, QStringLiteral("plain"), "[2]", now.addSecs(-60)));

    // The keyed row is older and so meets the 503. It goes out in both runs, the plain row only in
    // the second, which gives the three keys expected below.
    TaskListWrites::of(server)->answerNext({503});
    const auto synchronizer = replay();
    ASSERT_FALSE(run(synchronizer).completed());
    now = now.addSecs(3);
    ASSERT_TRUE(run(synchronizer).completed());
    QList<QByteArray> keys;
    for (const auto &request : server.requests())
        keys << request.header("Idempotency-Key");
    // With sequence number 2, for example, the key would be `plain.2`.
    const QByteArray plainKey = "plain." + QByteArray::number(plainSequence);
    EXPECT_EQ(keys, (QList<QByteArray>{"key-of-the-first-send", "key-of-the-first-send", plainKey}));

    // The delete of a taken write was lost: its copy goes out again and the server does not take it twice.
    store->add(keyed);
    // Clears only the request log. The record of accepted writes stays, and the last check of the
    // bodies relies on that.
    server.clearRequests();
    const SyncResult again = run(synchronizer);
    ASSERT_EQ(again.rows.size(), 1u);
    // The server's answer to the repeat counts as success, so the copy leaves the queue while the
    // list of accepted bodies does not grow.
    EXPECT_EQ(again.rows[0].outcome, SyncOutcome::sent);
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_EQ(acceptedBodies(), (QStringList{QStringLiteral("[1]"), QStringLiteral("[2]")}));
    EXPECT_EQ(store->count(taskListFilter(base)), 0);
}

} // namespace
